#pragma once
// The host's main window, the launcher of the back office: the five screens
// of the module as large buttons and as menu entries with their keys, the
// language of the session in a menu (applied at once), and the database,
// user and company in the status bar.
#include <QMainWindow>
#include <QTranslator>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QToolButton;

namespace rg::host {

class ModuleLoader;

struct SessionInfo {
    QString database;
    QString user;
    QString company;   // "5 - Loja Centro Ltda" (empty: unknown)
    int language = 1;
};

class HostMainWindow : public QMainWindow {
    Q_OBJECT
public:
    HostMainWindow(ModuleLoader& module, const SessionInfo& session, QWidget* parent = nullptr);
    ~HostMainWindow() override;
    bool modal() const;
    QAction* modalAction() const { return modal_; }
    int language() const { return session_.language; }

    // Hands a new language to the module (re-attaching it); set by the
    // program. False when the module cannot take it now.
    std::function<bool(int language)> ModuleLanguage;
    // Switches the window and the module to a language (1 pt, 2 es, 3 en).
    void setLanguage(int language);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void open(int screen);

    ModuleLoader& module_;
    SessionInfo session_;
    std::unique_ptr<QTranslator> translator_;
    QMenu* pdv_ = nullptr;
    QMenu* idioma_ = nullptr;
    QAction* modal_ = nullptr;
    QAction* quit_ = nullptr;
    std::vector<QAction*> screens_;
    std::vector<QToolButton*> buttons_;
    std::vector<QAction*> languages_;
    QLabel* title_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* database_ = nullptr;
    QLabel* user_ = nullptr;
    QLabel* company_ = nullptr;
};

// The launcher's captions of the five screens, in the menu's order.
const char* screenCaption(int screen);

} // namespace rg::host
