#pragma once
// A window standing in for a screen this version of the module does not
// have: it carries the screen's class name and caption and says plainly that
// the screen is not available.
#include <QDialog>

namespace rg::module {

class PlaceholderScreen : public QDialog {
    Q_OBJECT
public:
    PlaceholderScreen(const QString& className, const QString& caption, QWidget* owner);
    static QString notAvailableText();
};

} // namespace rg::module
