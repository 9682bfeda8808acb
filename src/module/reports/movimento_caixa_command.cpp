/*
 * Runs the cash movement report from the command line by driving the back-office selection screen.
 * The options are checked against a fixed set and parsed into company, dates, terminal and
 * operator. These are written into the screen's fields, and the screen's own exits and
 * MontaRelatorio build the report, which is then laid out as a document. For the whole run a
 * Mensagens guard answers the dialogs the screen opens, and the first message becomes the error
 * thrown when a check or the report fails. The optional user replaces the connection's user, so
 * the company rights checked are that user's.
 */
#include "reports/movimento_caixa_command.h"

#include "reports/tf_relatorio_movimento_caixa_retaguarda.h"

#include "data/database.h"
#include "db/database_name.h"
#include "format/format.h"
#include "report/document.h"
#include "report/layout.h"
#include "sql/connection.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <stdexcept>

namespace rg::reports {

namespace {

// Usage text shown by the report command for "movimento-caixa"; it mirrors the options accepted by
// relatorioMovimentoCaixa.
const char* const kUso =
    "--db FILE --empresa N --de YYYY-MM-DD --ate YYYY-MM-DD [--pdv SEQUENCIAL_PDV] [--operador ID_USUARIO] "
    "[--por-dia] [--sem-operadoras] [--user NAME] --pdf OUT: the cash movement report (closings of a company "
    "and period; --por-dia adds them up by day, --sem-operadoras leaves out the card-operator summary)";

// Every error carries the "movimento-caixa: " prefix and is thrown as std::runtime_error, so the
// calling command reports it and no document is produced.
[[noreturn]] void falha(const QString& message)
{
    throw std::runtime_error(QStringLiteral("movimento-caixa: %1").arg(message).toStdString());
}

// An absent optional option yields 0, which the filter reads as "all". A present one is trimmed
// and must be a non-negative integer: "--pdv 3" gives 3, while "--pdv -1" or "--pdv x" fails.
qlonglong inteiro(const ReportArgs& args, const char* name, bool obrigatorio)
{
    const QString key = QLatin1String(name);
    if (!args.options.contains(key)) {
        if (obrigatorio) falha(QStringLiteral("--%1 is required").arg(key));
        return 0;
    }
    bool ok = false;
    const qlonglong v = args.value(key).trimmed().toLongLong(&ok);
    if (!ok || v < 0) falha(QStringLiteral("--%1 needs a whole number, not \"%2\"").arg(key, args.value(key)));
    return v;
}

// Both dates are required and must parse as yyyy-MM-dd after trimming; day-first text, or an
// impossible day, gives an invalid QDate and fails.
QDate data(const ReportArgs& args, const char* name)
{
    const QString key = QLatin1String(name);
    if (!args.options.contains(key)) falha(QStringLiteral("--%1 is required").arg(key));
    const QDate d = QDate::fromString(args.value(key).trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) falha(QStringLiteral("--%1 needs a date YYYY-MM-DD, not \"%2\"").arg(key, args.value(key)));
    return d;
}

// The screen's messages while the command runs: answered at once and kept,
// the first one becomes the command's error. A caller that already answers
// the messages (a test) keeps its own answers.
class Mensagens {
public:
    // Installs its own responder only when no scripted one is set. Messages are answered with Ok
    // and any other dialog is rejected, so the command never waits on a window.
    Mensagens()
    {
        rg::ui::DialogService& ds = rg::ui::DialogService::instance();
        proprio_ = !ds.scripted();
        if (proprio_)
            ds.setResponder([](const rg::ui::Request& r) {
                return r.type == rg::ui::Request::Type::Message ? rg::ui::Answer::pressed(rg::ui::Ok)
                                                                : rg::ui::Answer::dialogResult(QDialog::Rejected);
            });
        // The history length at creation marks where this run starts, so primeira ignores messages
        // from before it.
        inicio_ = ds.history().size();
    }
    ~Mensagens()
    {
        // Removes only the responder this guard installed, leaving a caller's script in place.
        if (proprio_) rg::ui::DialogService::instance().clearResponder();
    }
    // First message recorded since creation, or an empty string when none was shown; the thrown
    // error then holds only the prefix.
    QString primeira() const
    {
        const auto& h = rg::ui::DialogService::instance().history();
        for (std::size_t i = inicio_; i < h.size(); ++i)
            if (h[i].type == rg::ui::Request::Type::Message) return h[i].text;
        return QString();
    }

private:
    bool proprio_ = false;
    std::size_t inicio_ = 0;
};

} // namespace

std::shared_ptr<rg::report::Document> relatorioMovimentoCaixa(const ReportArgs& args)
{
    // pdf, db and lang are accepted here but not read by this function.
    static const QStringList conhecidas = {
        QStringLiteral("db"),  QStringLiteral("pdf"),      QStringLiteral("lang"),    QStringLiteral("empresa"),
        QStringLiteral("de"),  QStringLiteral("ate"),      QStringLiteral("pdv"),     QStringLiteral("operador"),
        QStringLiteral("por-dia"), QStringLiteral("sem-operadoras"), QStringLiteral("user")};
    // Any other option fails before the database is touched, so a misspelt option stops the run
    // instead of being silently ignored.
    for (auto it = args.options.cbegin(); it != args.options.cend(); ++it)
        if (!conhecidas.contains(it.key())) falha(QStringLiteral("unknown option --%1").arg(it.key()));

    const qlonglong empresa = inteiro(args, "empresa", true);
    const QDate de = data(args, "de");
    const QDate ate = data(args, "ate");
    const qlonglong pdv = inteiro(args, "pdv", false);
    const qlonglong operador = inteiro(args, "operador", false);

    // the company rights are those of the user named (Oracle names are upper case)
    const QString user = args.value(QStringLiteral("user")).trimmed().toUpper();
    // The module's database must be registered and connected; otherwise the run stops before the
    // screen is built.
    rg::data::Database* db = rg::data::DatabaseRegistry::module().find(QLatin1String(rg::module::kDatabaseName));
    if (!db || !db->connection()) falha(QStringLiteral("no database"));
    // Without --user, the connection keeps its current user.
    if (!user.isEmpty()) db->connection()->setUser(user);

    // Created before the screen so that messages from FormShow and the field exits are answered
    // and recorded; the responder is removed when the function returns or throws.
    Mensagens mensagens;
    TF_Relatorio_Movimento_Caixa_Retaguarda screen;
    screen.FormShow();
    // A false result means the user's rights do not include this company; the error names the
    // connection's user and the company code.
    if (!screen.selecionaEmpresa(empresa))
        falha(QStringLiteral("the user %1 may not see company %2").arg(db->connection()->user()).arg(empresa));
    screen.edtDataInicial->setText(rg::fmt::dateText(de));
    screen.edtDataFinal->setText(rg::fmt::dateText(ate));
    // With the option absent the code is 0, the same as leaving the field for all terminals or
    // operators.
    TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(screen.edtPontodeVenda, pdv);
    TF_Relatorio_Movimento_Caixa_Retaguarda::setCodigo(screen.edtOperadora, operador);
    // Short-circuit: the operator exit runs only if the terminal exit succeeds, and the error text
    // is the first message the screen showed.
    if (!screen.edtPontodeVendaExit() || !screen.edtOperadoraExit()) falha(mensagens.primeira());
    // Both check boxes depend only on whether the flag is present.
    screen.chkTotalizarFecha->setChecked(args.options.contains(QStringLiteral("por-dia")));
    screen.chkOperadorasCartao->setChecked(!args.options.contains(QStringLiteral("sem-operadoras")));

    const rg::report::Report* rep = screen.MontaRelatorio();
    // A null report means the screen refused, for example when no closing matched; its message
    // becomes the error.
    if (!rep) falha(mensagens.primeira());
    return rg::report::layoutReport(*rep);
}

void registerMovimentoCaixa()
{
    // The two options written without a value in the usage are declared as flags before the report
    // is registered.
    registerReportFlags({QStringLiteral("por-dia"), QStringLiteral("sem-operadoras")});
    registerReport(QStringLiteral("movimento-caixa"), QLatin1String(kUso), relatorioMovimentoCaixa);
}

} // namespace rg::reports
