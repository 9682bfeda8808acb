#pragma once
// The host's main window: a menu that opens each screen of the module,
// modally or not.
#include <QMainWindow>

class QAction;

namespace rg::host {

class ModuleLoader;

struct SessionInfo {
    QString database;
    QString user;
    int language = 1;
};

class HostMainWindow : public QMainWindow {
    Q_OBJECT
public:
    HostMainWindow(ModuleLoader& module, const SessionInfo& session, QWidget* parent = nullptr);
    bool modal() const;
    QAction* modalAction() const { return modal_; }

private:
    ModuleLoader& module_;
    QAction* modal_ = nullptr;
};

} // namespace rg::host
