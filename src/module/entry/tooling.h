#pragma once
// What the back office's own tools and tests ask of the module besides the
// screens: pictures of its windows and its state as text. Not part of the
// module's binary interface; the tool program links the module's code.
#include <QString>
#include <QStringList>

namespace rg::module {

// The class names of every screen and dialog that can be pictured.
QStringList screenshotTargets();
// Creates the named window on the attached database, lays it out offscreen,
// writes it as PNG and destroys it. False with the reason otherwise.
bool screenshot(const QString& target, const QString& pngPath, QString* why = nullptr);
// The module's state as text; what is one of
//   "params"         the module database's parameter lines ("\n"-joined,
//                    the value of PASSWORD shown as "***")
//   "language"       the active language number
//   "date-format"    the short date format in use
//   "globals"        class names of the live global objects, in creation order
//   "open-datasets"  number of open datasets of the module's database
//   "connected"      "1" when attached to a connection, else "0"
//   "open-probe"     opens one query of the module's database on the
//                    attached connection and answers the open-dataset count
// Unknown requests answer an empty text.
QString diagnostics(const QString& what);

} // namespace rg::module
