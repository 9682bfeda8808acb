#pragma once
// The Windows-1252 code page (Western European, the 8-bit text of many
// Windows services): bytes to text and back, one byte per character.
#include <QByteArray>
#include <QString>

namespace rg::net {

// Every byte becomes one character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of
// the same number, as Windows reads them.
QString fromWindows1252(const QByteArray& bytes);

// Every character becomes one byte; a character the code page cannot hold
// becomes '?'.
QByteArray toWindows1252(const QString& text);

} // namespace rg::net
