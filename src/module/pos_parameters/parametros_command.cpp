/*
 * Runs the support check `parametros verificar`. It parses the arguments and opens the database,
 * optionally as another user. It then builds the list screen offscreen, finds the company's record
 * and opens the editor on it. A dialog responder prints each message the rules show and answers
 * it, and when the editor's modal request arrives it presses "&Grava" itself. Without --gravar,
 * the editor's AfterApply hook is wrapped so it throws once the record is applied, which makes the
 * save roll back. The outcome kept by the responder becomes the exit status.
 */
#include "schema/erp.h"
#include "pos_parameters/parametros_command.h"

#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "db/database_name.h"
#include "db/exception.h"
#include "sql/connection.h"
#include "ui/dialogs.h"

#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace rg::pdv {

namespace {

// Prints a message as the screen shows it, on stdout. For example, "A\r\nB\rC" prints as the three
// lines A, B, C. Each message is flushed at once so its order against stderr output holds.
void out(const QString& s)
{
    // the screen's line breaks ("\r", "\r\n") as the terminal's
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    std::fputs(t.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void err(const QString& s)
{
    std::fprintf(stderr, "%s\n", s.toUtf8().constData());
    std::fflush(stderr);
}

// Reports a bad invocation on stderr with the usage line. The 2 it returns is the exit status for
// "any other error".
int usageError(const QString& problem)
{
    err(QStringLiteral("parametros: ") + problem);
    err(QStringLiteral("usage: retaguarda parametros verificar --db FILE --empresa N [--gravar] [--user NAME]"));
    return 2;
}

// Thrown after the record was applied when nothing may be written: the save
// is rolled back as any failed save is.
struct SoVerificacao {};

} // namespace

// The help text printed for --help or -h. The tool also prints it before it looks at any other
// argument.
QString parametrosUsage()
{
    return QStringLiteral(
        "usage: retaguarda parametros verificar --db FILE --empresa N [--gravar] [--user NAME]\n"
        "\n"
        "Opens the POS parameter record of company N as the editor \"Detalhe Parâmetros PDV por Empresa\"\n"
        "opens it (no display needed) and posts it through the store rules, as \"&Grava\" does.\n"
        "Every message the rules show or raise is printed on standard output, in order, as the screen\n"
        "shows it (its line breaks included), each followed by a line break.\n"
        "\n"
        "  --db FILE      the database\n"
        "  --empresa N    the company whose record is checked\n"
        "  --gravar       save the record when the rules pass; without it the whole post is rolled\n"
        "                 back (the default customer's export mark included) and nothing is written\n"
        "  --user NAME    the database user the check runs as (permissions, current company)\n"
        "\n"
        "Exit status: 0 the record passes (and, with --gravar, was saved); 1 a rule refused it;\n"
        "2 any other error (bad arguments, no record for the company, no right to change it,\n"
        "a database error).\n");
}

int runParametrosCommand(const QStringList& args)
{
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        std::fputs(parametrosUsage().toUtf8().constData(), stdout);
        return 0;
    }
    // The subcommand must come first. Options are read from index 1 on.
    if (args.isEmpty() || args.first() != QLatin1String("verificar"))
        return usageError(args.isEmpty() ? QStringLiteral("missing subcommand") : QStringLiteral("unknown subcommand %1").arg(args.first()));
    QString db, user;
    qlonglong empresa = -1;
    bool gravar = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the argument after the option and advances i past it, so that value is never read
        // as an option. It returns false when the option is the last argument.
        auto value = [&](QString* target) {
            if (i + 1 >= args.size()) return false;
            *target = args[++i];
            return true;
        };
        if (a == QLatin1String("--gravar")) {
            gravar = true;
        } else if (a == QLatin1String("--db")) {
            if (!value(&db)) return usageError(QStringLiteral("--db needs a file"));
        } else if (a == QLatin1String("--user")) {
            if (!value(&user) || user.isEmpty()) return usageError(QStringLiteral("--user needs a name"));
        } else if (a == QLatin1String("--empresa")) {
            QString v;
            bool ok = false;
            // A missing or non-numeric value leaves ok false, and 0 or a negative value also
            // fails. Either way the tool stops with status 2.
            if (value(&v)) empresa = v.toLongLong(&ok);
            if (!ok || empresa <= 0) return usageError(QStringLiteral("--empresa needs a company code"));
        } else {
            return usageError(QStringLiteral("unknown option %1").arg(a));
        }
    }
    if (db.isEmpty()) return usageError(QStringLiteral("--db FILE is required"));
    if (empresa <= 0) return usageError(QStringLiteral("--empresa N is required"));
    // A server location is passed on as it is. Only a local path must name an existing file.
    if (!rg::sql::Connection::isServerLocation(db) && !QFileInfo(db).isFile()) return usageError(QStringLiteral("no database file %1").arg(db));

    enum class Resultado { Gravado, Recusado, Erro };
    // Stays Erro unless the responder sees the editor's modal request. If the editor never opens,
    // the exit status is 2.
    Resultado resultado = Resultado::Erro;
    try {
        std::unique_ptr<rg::sql::Connection> conn = rg::erp::open(db);
        if (!user.isEmpty()) conn->setUser(user);
        rg::data::Database database(QLatin1String(rg::module::kDatabaseName));
        database.setConnection(conn.get());

        auto& dialogs = rg::ui::DialogService::instance();
        // Clears the process-wide responder when this scope is left, on the early return for a
        // missing record and on any exception too. Without it, later dialogs would still reach a
        // lambda that refers to dead locals.
        struct Responder {
            ~Responder() { rg::ui::DialogService::instance().clearResponder(); }
        } restore;

        TF_ParametroPDVEmpresa lista;
        lista.setAttribute(Qt::WA_DontShowOnScreen);
        // what the list screen does when it is shown: the rights, the list
        lista.FormShow();
        if (!lista.MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), empresa)) {
            err(QStringLiteral("parametros: company %1 has no POS parameter record").arg(empresa));
            return 2;
        }
        TF_ParametroPDVEmpresaDetalhe* editor = lista.Detalhe();

        dialogs.setResponder([&](const rg::ui::Request& r) -> rg::ui::Answer {
            if (r.type == rg::ui::Request::Type::Message) {
                out(r.text);
                // Presses Ok when the message offers it, otherwise Yes, so every question the
                // rules ask is answered affirmatively.
                return rg::ui::Answer::pressed((r.buttons & rg::ui::Ok) ? rg::ui::Ok : rg::ui::Yes);
            }
            // Any other non-modal request, such as a choice, gets an empty answer.
            if (r.type != rg::ui::Request::Type::Modal) return rg::ui::Answer::chosen(QString());
            if (r.dialog != editor) return rg::ui::Answer::dialogResult(0);
            // the editor is open on the record: "&Grava"
            if (editor->NoUpdate()) {
                err(QStringLiteral("parametros: the user may not change POS parameters"));
                return rg::ui::Answer::dialogResult(0);
            }
            const auto depois = editor->AfterApply;
            if (!gravar)
                editor->AfterApply = [depois](bool excluido) {
                    if (depois) depois(excluido);
                    throw SoVerificacao{};
                };
            try {
                editor->B_GravaClick();
                resultado = Resultado::Gravado;
            } catch (const SoVerificacao&) {
                resultado = Resultado::Gravado;
            } catch (const rg::data::EAbort&) {
                resultado = Resultado::Recusado;
            } catch (const rg::module::Exception& e) {
                out(e.message());
                resultado = Resultado::Recusado;
            } catch (...) {
                // An unexpected failure is printed on stdout with the rule messages and ends with
                // status 2.
                out(rg::module::errorText(std::current_exception()));
                resultado = Resultado::Erro;
            }
            editor->AfterApply = depois;
            return rg::ui::Answer::dialogResult(resultado == Resultado::Gravado ? 1 : 0);
        });
        // The responder must be installed before this call, because it answers the editor's modal
        // request made here.
        editor->AlteraRegistro(*lista.MainTable);
    } catch (...) {
        err(QStringLiteral("parametros: ") + rg::module::errorText(std::current_exception()));
        return 2;
    }
    switch (resultado) {
    case Resultado::Gravado:
        err(gravar ? QStringLiteral("parametros: the record of company %1 was saved").arg(empresa)
                   : QStringLiteral("parametros: the record of company %1 passes the store rules (nothing written)").arg(empresa));
        return 0;
    case Resultado::Recusado:
        err(QStringLiteral("parametros: the store rules refused the record of company %1").arg(empresa));
        return 1;
    case Resultado::Erro: break;
    }
    return 2;
}

} // namespace rg::pdv
