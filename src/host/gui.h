#pragma once
// Commands of the host program that load the module.
#include <QStringList>

namespace rg::host {

// True when a window can be shown: an X11 or Wayland display, or a Qt
// platform chosen explicitly that needs none (offscreen, minimal, ...).
bool hasDisplay();
// What the program says when there is no display.
QString noDisplayMessage();

// The back office: opens the database, loads the module, shows the main
// window. A QApplication must exist.
int cmdRun(const QStringList& args);
// Writes a PNG of every screen and dialog of the module, and of the main
// window, into --out DIR. Runs offscreen; a QApplication must exist.
int cmdScreenshots(const QStringList& args);

} // namespace rg::host
