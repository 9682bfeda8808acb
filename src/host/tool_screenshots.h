#pragma once
#include <QStringList>

namespace rg::host {

// retaguarda-tool screenshots --out DIR --db FILE [--lang pt|es|en] [--user NAME]:
// a PNG of every window of the module and of the preview window, drawn on
// the given database (the host hands over a copy). A QApplication must exist.
int toolScreenshots(const QStringList& args);

} // namespace rg::host
