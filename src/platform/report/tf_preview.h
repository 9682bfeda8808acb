#pragma once
// The report preview window: shows a laid-out report page by page, with page
// navigation, zoom and printing. Every modal show, print dialog and message
// goes through the window's hooks, so that no code path blocks without them.
#include <QDialog>

#include <exception>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QToolButton;

namespace rg::report {

class Document;
class Report;
class ReportViewer;

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // Shows the window modally and returns its result; empty: QDialog::exec.
        std::function<int(QDialog&)> execModal;
        // The system print dialog over the printer; false cancels the printing.
        // Empty: print at once on the printer as it is set up.
        std::function<bool(QPrinter&, const Document&)> printDialog;
        // A message for the user (a failed print); empty: a warning in the log.
        std::function<void(const QString&)> showError;
    };
    // Produces the pages of the report; runs when the window opens.
    using Producer = std::function<std::shared_ptr<const Document>()>;

    explicit TF_Preview(QWidget* parent = nullptr, Hooks hooks = {});
    ~TF_Preview() override;

    void setHooks(Hooks hooks);

    // Attaches the report, shows the window modally and returns its result.
    // An error raised while producing the pages closes the window and is
    // raised again from here.
    int Execute(Producer producer);
    int Execute(const Report& report);
    int Execute(std::shared_ptr<const Document> doc);

    ReportViewer* viewer() const { return viewer_; }
    QMenu* popupMenu() const { return popup_; }
    bool pagesProduced() const { return produced_; }

public slots:
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void produce();
    void gotoTypedPage();
    void applyZoom(int index);
    bool pageBoxKey(int key, Qt::KeyboardModifiers mods);
    void showError(const QString& text);

    Hooks hooks_;
    Producer producer_;
    std::exception_ptr error_;
    bool produced_ = false;

    QToolButton* sair_ = nullptr;
    QToolButton* imprime_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* prior_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QComboBox* zoom_ = nullptr;
    ReportViewer* viewer_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* popup_ = nullptr;
};

} // namespace rg::report
