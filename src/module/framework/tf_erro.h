#pragma once
// The error dialog: every error that escapes a screen ends here. The raw text
// goes through the database's message function and the user sees its answer;
// the raw text is kept as the technical message. Errors of the online
// accounting integration ("CTB_ONLINE") show the recorded inconsistencies
// instead.
#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QMenu;
class QAction;
class QLabel;

namespace rg::framework {

class TF_ProcessarContabilizacaoInconsistencia;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QPlainTextEdit* Memo1;
    QLabel* Image1;
    QPushButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    // The raw text of the last error handled.
    QString TechnicalMessage() const { return technical_; }

    // Handles an error's text: translated and shown, or the accounting path.
    // If the translation itself fails (the connection is gone), the raw text
    // is shown. Errors of the accounting path escape after its clean-up.
    void Translate(QObject* sender, const QString& message);
    void Translate(QObject* sender, const std::exception& error);
    // The module's handler of unhandled errors: a silent cancellation shows
    // nothing; anything else is shown; nothing escapes.
    void HandleException(std::exception_ptr error) noexcept;

    void Copiarinformaestcnicas1Click();
    void SpeedButton1Click();

    // The inconsistency screen of the accounting path (tests and the module
    // may replace how it is made).
    using InconsistencyScreenFactory = std::function<std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia>()>;
    void setInconsistencyScreenFactory(InconsistencyScreenFactory factory) { factory_ = std::move(factory); }

    // The text of an error as the dialog receives it.
    static QString messageOf(const std::exception& error);
    // What the user reads for an error's raw text: the database's message
    // for it, or the raw text when the database cannot be asked.
    static QString mensagemExibida(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showTranslated(const QString& message);
    void showText(const QString& shown, const QString& technical);
    void accountingPath();

    QString technical_;
    InconsistencyScreenFactory factory_;
};

} // namespace rg::framework
