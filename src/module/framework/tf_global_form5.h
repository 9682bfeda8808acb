#pragma once
// The module's plain toolbar windows: TF_Global_Form5 (a titled window with a
// toolbar panel) and TF_Single_Form5 (adds the "&Sair" button, Esc to close
// and the Enter rule).
#include <QDialog>

class QFrame;
class QMenu;
class QToolBar;
class QToolButton;
class QAction;

namespace rg::framework {

class TF_Global_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Panel_TopToolBar;
    QFrame* Bevel_Panel;
    QToolBar* ToolBar1;

    // The area under the toolbar panel where a window puts its contents.
    QWidget* clientArea() const { return client_; }
    // A toolbar button (70 x 26) with a caption and a hint.
    QToolButton* addToolButton(const char* objectName, const char* caption, const char* hint);

protected:
    virtual const char* trContext() const { return "TF_Global_Form5"; }

private:
    QWidget* client_;
};

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Sair1;

    void B_SairClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace rg::framework
