#pragma once
// OLE2 compound file (structured storage, version 3, 512-byte sectors) holding
// one stream in its root storage: the container of .xls workbooks.
#include <QByteArray>
#include <QString>

class QIODevice;

namespace rg::office {

// Writes a compound file whose root holds the single stream `name` with
// `data`. Streams under 4096 bytes go to the mini stream, as the format
// requires; the FAT grows into DIFAT sectors when it needs more than the 109
// sectors the header can list. Returns false when the device refuses a write.
bool writeCompoundFile(QIODevice& device, const QString& name, const QByteArray& data);

} // namespace rg::office
