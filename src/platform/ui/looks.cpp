#include "looks.h"

#include <QPalette>
#include <QWidget>

namespace rg::ui {

void setBackground(QWidget* widget, const QColor& colour)
{
    QPalette p = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(group, QPalette::Base, colour);
    widget->setPalette(p);
}

} // namespace rg::ui
