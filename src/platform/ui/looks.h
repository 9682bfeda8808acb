#pragma once
// Colours of editable and read-only fields: read-only fields and grids in the
// disabled style are painted in the grey of the system's scroll bars.
#include <QColor>

class QWidget;

namespace rg::ui {

inline QColor readOnlyBackground() { return QColor(200, 200, 200); }   // scroll-bar grey
inline QColor editableBackground() { return QColor(Qt::white); }

// Paints a control's background (its Base colour) in the given colour.
void setBackground(QWidget* widget, const QColor& colour);

} // namespace rg::ui
