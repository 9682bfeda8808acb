/*
 * Shows a frameless, fixed-size message window for errors: the user reads the text the database's
 * message function returns, and the raw text is kept as the technical message for the "copy" menu
 * item. Translate picks the path. Text without "CTB_ONLINE" is translated by mensagemExibida and
 * shown modally by showText. Text with it goes through accountingPath, which records the
 * inconsistencies, shows them if there are any, always clears them, and then rethrows the first
 * failure. HandleException is the noexcept entry: it rethrows the stored exception to choose by
 * type, ignores EAbort, and shows a second failure's raw text without asking the database.
 */
#include "framework/tf_erro.h"

#include "db/database_name.h"

#include "sql/connection.h"
#include "data/errors.h"
#include "data/query.h"
#include "framework/tf_processarcontabilizacaoinconsistencia.h"
#include "ui/dialogs.h"
#include "ui/retranslate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace rg::framework {

namespace {

// The translation context for every caption this dialog registers with the Retranslator.
const char* kContext = "TF_Erro";

// Runs a block on the module's database in a query of its own.
void runBlock(const QString& block)
{
    // The query is local, so it goes away on return even when ExecSQL throws, and the error
    // reaches the caller.
    rg::data::Query q;
    q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    q.SQL().setText(block);
    q.ExecSQL();
}

} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    rg::ui::Retranslator::of(this).caption(this, kContext, "Mensagem");
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0, 0, 128));
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    layout->addWidget(Image1, 0, Qt::AlignHCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    // With a custom policy the edit's own menu is not shown; the lambda connected below pops up
    // PopupMenu1 at the click point instead.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(Memo1, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    SpeedButton1 = new QPushButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    SpeedButton1->setAutoDefault(false);
    rg::ui::Retranslator::of(this).caption(SpeedButton1, kContext, "&OK");
    row->addWidget(SpeedButton1);
    row->addStretch(1);
    layout->addLayout(row);
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_Erro::SpeedButton1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The action is created with no text; the Retranslator's caption call supplies it and keeps it
    // translated.
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    rg::ui::Retranslator::of(this).caption(Copiarinformaestcnicas1, kContext, "Copiar informações técnicas");
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    rg::ui::Retranslator::of(this).caption(Fechar1, kContext, "Fechar");
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    Fechar1->setShortcutContext(Qt::WidgetShortcut);   // shown in the menu; Enter is handled by the window
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });
}

TF_Erro::~TF_Erro() = default;

// The first matching library error type gives its own message(); any other exception falls back to
// what(), read as UTF-8.
QString TF_Erro::messageOf(const std::exception& error)
{
    if (auto* s = dynamic_cast<const rg::sql::Error*>(&error)) return s->message();
    if (auto* d = dynamic_cast<const rg::data::EDatabaseError*>(&error)) return d->message();
    if (auto* c = dynamic_cast<const rg::data::EConvertError*>(&error)) return c->message();
    return QString::fromUtf8(error.what());
}

void TF_Erro::SpeedButton1Click() { done(QDialog::Accepted); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Five lines, each ended by a newline: a heading, the shown text, a blank line, a second
    // heading and the technical text.
    const QStringList lines{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                            QStringLiteral("****** Mensagem Técnica ******"), technical_};
    QString text;
    for (const QString& l : lines) text += l + u'\n';
    QGuiApplication::clipboard()->setText(text);
}

void TF_Erro::showText(const QString& shown, const QString& technical)
{
    // Set before the modal run, so the copy action and TechnicalMessage refer to this error while
    // the window is open.
    technical_ = technical;
    Memo1->setPlainText(shown);
    Memo1->setFocus();
    // Blocks until the dialog is closed by OK, by "Fechar" or by Enter.
    rg::ui::DialogService::instance().execModal(this);
}

// The database's wording is shown, and the untouched message is kept as the technical text.
void TF_Erro::showTranslated(const QString& message) { showText(mensagemExibida(message), message); }

QString TF_Erro::mensagemExibida(const QString& message)
{
    QString shown;
    try {
        rg::data::Query q;
        q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        q.SQL().setText(QStringLiteral("select vorta.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        // The raw text is bound as the string parameter named "1" of the statement.
        q.ParamByName(QStringLiteral("1")).setAsString(message);
        q.Open();
        shown = q.FieldByName(QStringLiteral("mensagem")).AsString();
    } catch (...) {
        // the translation is out of reach (connection lost...): the raw text
        shown = message;
    }
    return shown;
}

void TF_Erro::accountingPath()
{
    // both blocks run whatever happens in between, so the recorded
    // inconsistencies never outlive the error that produced them
    std::exception_ptr failure;
    // Only the first failure is kept; every later step still runs, and that first failure is
    // rethrown once the clearing block has run.
    try {
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
                 + QStringLiteral("END;"));
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> screen =
            factory_ ? factory_() : std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        // This inner catch keeps a failure of the inconsistency query or screen from skipping the
        // screen's release and the clearing block.
        try {
            screen->Q_Inconsistencia->Close();
            screen->Q_Inconsistencia->Open();
            // The screen is shown only when the query returned rows; otherwise the path ends
            // silently after the clean-up.
            if (!screen->Q_Inconsistencia->IsEmpty()) rg::ui::DialogService::instance().execModal(screen.get());
        } catch (...) {
            failure = std::current_exception();
        }
        // The screen is released before the clearing block runs.
        screen.reset();
    } catch (...) {
        // A failure of the recording block or of making the screen lands here, unless an earlier
        // one was already kept.
        if (!failure) failure = std::current_exception();
    }
    try {
        runBlock(QStringLiteral("BEGIN") + QStringLiteral("  VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
                 + QStringLiteral("  DELETE VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    } catch (...) {
        // The clearing block's failure is kept only if nothing failed before it.
        if (!failure) failure = std::current_exception();
    }
    if (failure) std::rethrow_exception(failure);
}

void TF_Erro::Translate(QObject* sender, const QString& message)
{
    Q_UNUSED(sender);
    // The match is case-sensitive: "ctb_online" takes the ordinary translated path.
    if (!message.contains(QLatin1String("CTB_ONLINE")))
        showTranslated(message);
    else
        accountingPath();
}

// The exception is reduced to its text by messageOf, then treated like any other message.
void TF_Erro::Translate(QObject* sender, const std::exception& error) { Translate(sender, messageOf(error)); }

void TF_Erro::HandleException(std::exception_ptr error) noexcept
{
    // A null exception_ptr shows nothing.
    if (!error) return;
    try {
        try {
            // The stored exception is rethrown only so that the catch clauses below can choose by
            // its type.
            std::rethrow_exception(error);
        } catch (const rg::data::EAbort&) {
            // A cancellation is silent: no dialog.
            return;
        } catch (const std::exception& e) {
            Translate(nullptr, e);
        } catch (...) {
            // Exceptions that are not std::exception get a fixed text, which is then translated
            // like any other.
            Translate(nullptr, QStringLiteral("Erro desconhecido"));
        }
    } catch (const rg::data::EAbort&) {
    } catch (const std::exception& second) {
        // an error while handling one (the accounting path failed): its raw text
        try {
            // The second error's raw text serves as both shown and technical text, so the database
            // is not asked again; a failure here is swallowed to keep the noexcept promise.
            showText(messageOf(second), messageOf(second));
        } catch (...) {
        }
    } catch (...) {
    }
}

void TF_Erro::keyPressEvent(QKeyEvent* event)
{
    // Enter is the menu's "Fechar": the same as OK
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // Fechar1 is connected to SpeedButton1Click, so this accepts the dialog exactly as OK
        // does.
        Fechar1->trigger();
        return;
    }
    // Every other key gets QDialog's default handling.
    QDialog::keyPressEvent(event);
}

} // namespace rg::framework
