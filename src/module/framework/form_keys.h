#pragma once
// The Enter rule of the module's windows: Enter moves to the next control in
// tab order; in a plain grid it moves to the next column, wrapping from the
// last to the first; memos may keep Enter to break the line.
class QKeyEvent;
class QWidget;

namespace rg::framework {

// Handles Enter for a window with key preview. Returns true when the key was
// used (the caller then drops it).
bool enterMovesFocus(QWidget* window, QKeyEvent* event, bool memosKeepEnter);

} // namespace rg::framework
