#pragma once
// Joins PDF files into one.
#include "office/error.h"

#include <QString>
#include <QStringList>

namespace rg::office {

// Writes to `output` every page of `inputs`, in list order (a file listed twice
// contributes its pages twice). The output is replaced only when the whole merge
// succeeds, so it may also be one of the inputs. Error for an empty list, a
// missing or unreadable input (the message names the file) or an output that
// cannot be written.
void mergePdfs(const QStringList& inputs, const QString& output);

} // namespace rg::office
