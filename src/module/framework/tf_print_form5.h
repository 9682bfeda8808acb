#pragma once
// The base of every report selection screen: a fixed toolbar with the preview
// and print commands, protection against running a report twice at once, and
// Enter moving between the filter fields. TF_Print_Form is its twin for the
// certificate print screen (no export or e-mail buttons, and Enter moves on
// from memos too).
#include <QDialog>
#include <functional>

class QPrintDialog;
class QToolBar;
class QToolButton;

namespace rg::report { class Report; }

namespace rg::framework {

class TF_Print_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QToolBar* ToolBar1;
    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;   // hidden
    QToolButton* B_Envia;      // hidden
    QToolButton* B_Sair;

    // The click actions of the derived screen (the sender is the button that
    // was pressed). Both buttons run through the action wrapper.
    std::function<void(QToolButton* sender)> B_VisualizaClick;
    std::function<void(QToolButton* sender)> B_ImprimeClick;

    // The area under the toolbar where a screen puts its filter fields.
    QWidget* clientArea() const { return client_; }

    // True only while a preview or print action runs.
    bool running() const { return running_; }

    // The system print dialog with page selection; no command opens it.
    QPrintDialog* PrintDialog1();

    // Shows the report in a preview window owned by the application.
    void Preview(const rg::report::Report& report);
    // The run of a report screen: B_Imprime prints (print dialog with
    // printing to a file), B_Visualiza previews in a window owned by this
    // screen. Errors are raised to the caller.
    void RunReport(QToolButton* sender, const rg::report::Report& report);

    // The wrapper around both buttons (also what a click does).
    void wrappedClick(QToolButton* button);

protected:
    // memosKeepEnter: multi-line text boxes keep their Enter.
    enum class Kind { Standard, Twin };   // the twin has no export or e-mail commands
    TF_Print_Form5(QWidget* parent, Kind kind);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(Kind kind);
    bool memosKeepEnter_;
    bool running_ = false;
    QWidget* client_ = nullptr;
    QPrintDialog* printDialog_ = nullptr;
    QString captionSet_;
};

class TF_Print_Form : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget* parent = nullptr);
};

} // namespace rg::framework
