#pragma once
// Where windows open and how small they may get.
class QWidget;

namespace rg::ui {

// A window just shown beside others of its own class: while it sits exactly
// where one of them sits, it moves down and right by one step (back to the
// top left of the screen's free area when it would leave it), so that a
// second window of a screen is seen as a second window.
void cascadeOverSameKind(QWidget* window, int step = 28);

// Centres a window on its owner (the window of its parent), or on the
// screen when it has none. Call before showing it.
void centreOnOwner(QWidget* window);

// The smallest size at which nothing of the window is cut or crushed: what
// its layout asks for (never less than given). Sets it as the window's
// minimum size and grows the window to it when smaller.
void fitMinimumSize(QWidget* window, int minWidth = 0, int minHeight = 0);

} // namespace rg::ui
