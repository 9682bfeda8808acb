#pragma once
// Where screen modules make their windows known: the screens that the
// module's exports open, and the extra windows that the screenshot command
// pictures. Each screen module has one registration function,
// rg_register_<module>_screens(ScreenRegistry&), which the module's start-up
// calls (the build lists them; see rg_add_screen_module).
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace rg::framework {

// A window and how it is made: created owned by the given window.
struct ScreenInfo {
    QString className;   // "TF_FormaPagamentoPDV"
    QString caption;     // "Forma de Pagamento"
    std::function<QDialog*(QWidget* owner)> create;
};

class ScreenRegistry {
public:
    virtual ~ScreenRegistry() = default;
    // The real screen of a class that an export opens (replaces whatever
    // stood for it until then).
    virtual void setScreenFactory(const QString& className, std::function<QDialog*(QWidget* owner)> create) = 0;
    // A window the screenshot command also shows (never opened by an export).
    virtual void addScreenshotTarget(ScreenInfo info) = 0;
};

// The framework's own windows for the screenshots: the error dialog, the
// search and filter dialogs and the example card-network screen.
void registerFrameworkScreens(ScreenRegistry& registry);

} // namespace rg::framework
