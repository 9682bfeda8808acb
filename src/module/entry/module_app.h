#pragma once
// The module's application object: the global objects that live from the
// first call to LibExit, the attachment to the host's connection, the opening
// of the screens and the module-wide error handler.
#include <QDateTime>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>


namespace rg::sql { class Connection; }

namespace rg::module {

class TDataModule_Library;

// The screens the exports open, and how each is made. A screen is a window
// created owned by the module's hidden main window.
struct ScreenInfo {
    QString className;   // "TF_FormaPagamentoPDV"
    QString caption;     // "Forma de Pagamento"
    std::function<QDialog*(QWidget* owner)> create;
};

// Clocks read by the server-clock check of the screen exports.
struct Clocks {
    std::function<QDateTime()> server;  // default: DataHoraServidor()
    std::function<QDateTime()> local;   // default: the workstation's clock
};

// Receives every error that escapes an event handler or an export.
using ErrorHandler = std::function<void(std::exception_ptr)>;

class ModuleApplication : public QObject {
    Q_OBJECT
public:
    // The one application object; created on first use (see ModuleInit).
    static ModuleApplication& instance();
    // Destroys the application object with everything it owns (modeless
    // screens included). Called when the library is unloaded.
    static void destroyInstance();
    // Lets go of the application object without destroying it (when the
    // process ends after the GUI is gone, its windows can no longer be freed).
    static void abandonInstance();
    static bool exists();

    ~ModuleApplication() override;

    // Start-up: creates the global objects in their fixed order and fixes the
    // short date format. Does nothing when they already exist.
    void ModuleInit();
    bool initialised() const { return bool(dataModule_); }

    // Attachment to the host (see DBSync in exports.h). params: name=value lines.
    void DBSync(rg::sql::Connection* connection, const QStringList& params);
    // Frees the global objects in their fixed order; the host's connection
    // stays open.
    void LibExit();

    // Opens a screen: modal (clock check first) or modeless.
    void openScreen(const QString& className, bool modal);

    // Module-wide reference of each screen class (null when none is open).
    QWidget* screenReference(const QString& className) const;

    TDataModule_Library* dataModule() const { return dataModule_.get(); }
    QWidget* mainWindow() const { return mainWindow_; }
    // Class names of the live global objects, in creation order.
    QStringList globalObjectNames() const;
    QString shortDateFormat() const { return shortDateFormat_; }

    // Screens: the five of the exports by default; later screens register
    // their real factories here.
    const std::vector<ScreenInfo>& screens() const { return screens_; }
    // A window the screenshot command also shows (never opened by an export).
    void addScreenshotTarget(ScreenInfo info) { screens_.push_back(std::move(info)); }
    void setScreenFactory(const QString& className, std::function<QDialog*(QWidget* owner)> create);
    const ScreenInfo* screen(const QString& className) const;

    void setClocks(Clocks clocks);
    void resetClocks();

    // The handler of unhandled errors (installed by DBSync).
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    bool hasErrorHandler() const { return bool(errorHandler_); }
    void handleError(std::exception_ptr error);

    // The warning of the server-clock check.
    static QString clockWarning();
    // True when the clocks differ by more than three hours (0.125 day).
    static bool clocksDiffer(const QDateTime& server, const QDateTime& local);

private:
    ModuleApplication();
    QDialog* createScreen(const ScreenInfo& info);

    QPointer<QWidget> mainWindow_;
    // the global objects, in creation order
    QPointer<QDialog> pesquisaGlobal_;
    QPointer<QDialog> pesquisaGlobal2_;
    QPointer<QDialog> pesquisaGlobal5_;
    QPointer<QDialog> erro_;
    std::unique_ptr<TDataModule_Library> dataModule_;

    std::vector<ScreenInfo> screens_;
    std::vector<std::pair<QString, QPointer<QWidget>>> references_;
    Clocks clocks_;
    ErrorHandler errorHandler_;
    QString shortDateFormat_;
};

// The default handler of unhandled errors: the error's text in an error
// message dialog of the dialog service (EAbort passes silently).
void showErrorDialog(std::exception_ptr error);
// The screens written so far and the extra screenshot windows.
void registerModuleScreens(ModuleApplication& app);
// The text shown for an error.
QString errorText(std::exception_ptr error);

// Runs an event handler's body; an escaping error goes to the module's handler.
void runGuarded(const std::function<void()>& body);

// Parses the host's parameter text (see exports.h).
QStringList parseParameterText(const char* utf8);

} // namespace rg::module
