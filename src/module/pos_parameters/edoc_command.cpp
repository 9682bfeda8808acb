/*
 * Runs the "edoc" command-line subcommands and the local Manager service. runEdocCommand picks a
 * subcommand, and each subcommand follows the same path. It reads its options with leOpcoes and
 * opens the database through Banco, which registers the connection under the module's database
 * name so that module queries find it. It installs Respostas so that dialog requests print instead
 * of waiting for a user. It then calls the edoc functions with a ClienteManager whose mostra
 * callback sends messages to standard output or error. tipo-emissao replays the terminal dialog:
 * it edits the cached terminal row with the store rules hooked in, then posts and commits it in
 * one transaction. runManagerService loads credentials if asked, listens, and prints its request
 * log from a timer inside the event loop.
 */
#include "pos_parameters/edoc_command.h"

#include "pos_parameters/parametro_empresa.h"
#include "pos_parameters/ponto_venda.h"
#include "pos_parameters/regras_ponto_venda.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "db/database_name.h"
#include "db/exception.h"
#include "db/helpers.h"
#include "edoc/manager_service.h"
#include "edoc/sequencias.h"
#include "schema/erp.h"
#include "sql/connection.h"
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

namespace rg::pdv {

namespace {

// The screen's line breaks ("\r", "\r\n") as the terminal's; no blank line at the end.
QString linhas(const QString& s)
{
    // "\r\n" is replaced before a lone "\r"; the other order would turn each "\r\n" into two line
    // breaks. For example, "a\r\nb\r\r" becomes "a\nb\n\n", and the trailing breaks are then
    // chopped, leaving "a\nb".
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    while (t.endsWith(u'\n')) t.chop(1);
    return t;
}
void out(const QString& s)
{
    // linhas strips every trailing break, so each call writes exactly one. Flushing after each
    // line keeps stdout and stderr lines in the order they were written when both go to one
    // terminal.
    std::fputs((linhas(s) + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}
void err(const QString& s)
{
    std::fputs((linhas(s) + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// A usage error: nothing was done (exit 1, the status of an error before
// anything was written).
int usageError(const QString& sub, const QString& problem)
{
    // For sub "status" and problem "unknown option --x", this prints "edoc: unknown option --x"
    // and then "(retaguarda edoc status --help)". An empty sub gives "(retaguarda edoc --help)".
    err(QStringLiteral("edoc: ") + problem);
    err(QStringLiteral("(retaguarda edoc %1--help)").arg(sub.isEmpty() ? QString() : sub + u' '));
    return 1;
}

// The value -1 in empresa and pdv means the option was not given. temModo and temMotivo tell an
// option given with an empty value apart from one that is absent.
struct Opcoes {
    QString db, user, modo, tipo, motivo, forma;
    qlonglong empresa = -1, pdv = -1;
    bool json = false, temModo = false, temMotivo = false;
};

// Reads the options a subcommand accepts; an error text when they are wrong.
QString leOpcoes(const QStringList& args, const QStringList& aceitas, Opcoes& o)
{
    // The loop starts at 1 because args[0] is the subcommand name. Every option must be in
    // aceitas, and every option except --json consumes the next argument. An option given twice
    // keeps its last value.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!aceitas.contains(a)) return QStringLiteral("unknown option %1").arg(a);
        if (a == QLatin1String("--json")) {
            o.json = true;
            continue;
        }
        if (i + 1 >= args.size()) return QStringLiteral("%1 needs a value").arg(a);
        const QString v = args[++i];
        // Only a positive integer passes. "0", "-3" and "abc" all fail, and in each case the
        // target field is still overwritten, with 0 for unreadable text.
        auto numero = [&](qlonglong& alvo) {
            bool ok = false;
            alvo = v.toLongLong(&ok);
            return ok && alvo > 0;
        };
        if (a == QLatin1String("--db")) o.db = v;
        else if (a == QLatin1String("--user")) o.user = v;
        else if (a == QLatin1String("--modo")) o.modo = v, o.temModo = true;
        else if (a == QLatin1String("--tipo")) o.tipo = v;
        else if (a == QLatin1String("--motivo")) o.motivo = v, o.temMotivo = true;
        else if (a == QLatin1String("--forma")) o.forma = v;
        else if (a == QLatin1String("--empresa")) {
            if (!numero(o.empresa)) return QStringLiteral("--empresa needs a company code");
        } else if (a == QLatin1String("--pdv")) {
            if (!numero(o.pdv)) return QStringLiteral("--pdv needs a terminal key (SEQUENCIAL_PDV)");
        }
    }
    // --db is checked after the loop, so it is required whatever order the options come in. A
    // server location skips the file-existence test.
    if (o.db.isEmpty()) return QStringLiteral("--db FILE is required");
    if (!rg::sql::Connection::isServerLocation(o.db) && !QFileInfo(o.db).isFile()) return QStringLiteral("no database file %1").arg(o.db);
    return QString();
}

// The database as the module's "Data_Base" for the life of the command.
struct Banco {
    // conn is declared before database, so it is opened first and is available to setConnection.
    // Members are destroyed in reverse order, so database goes away before the connection it uses.
    explicit Banco(const Opcoes& o) : conn(rg::erp::open(o.db)), database(QLatin1String(rg::module::kDatabaseName))
    {
        if (!o.user.isEmpty()) conn->setUser(o.user);
        database.setConnection(conn.get());
    }
    std::unique_ptr<rg::sql::Connection> conn;
    rg::data::Database database;
};

// Every dialog the module would show goes to standard output, answered OK.
struct Respostas {
    // While this object lives, every Message request is printed and answered with Ok when Ok is
    // among its buttons, else with Yes. Any other request gets dialog result 0. Each subcommand
    // declares it after Banco, so the responder is cleared before the database closes.
    Respostas()
    {
        rg::ui::DialogService::instance().setResponder([](const rg::ui::Request& r) -> rg::ui::Answer {
            if (r.type == rg::ui::Request::Type::Message) {
                out(r.text);
                return rg::ui::Answer::pressed((r.buttons & rg::ui::Ok) ? rg::ui::Ok : rg::ui::Yes);
            }
            return rg::ui::Answer::dialogResult(0);
        });
    }
    ~Respostas() { rg::ui::DialogService::instance().clearResponder(); }
};

int status(const QStringList& args)
{
    Opcoes o;
    const QString problema = leOpcoes(args, {QStringLiteral("--db"), QStringLiteral("--empresa"), QStringLiteral("--json")}, o);
    if (!problema.isEmpty()) return usageError(QStringLiteral("status"), problema);
    if (o.empresa <= 0) return usageError(QStringLiteral("status"), QStringLiteral("--empresa N is required"));
    try {
        Banco banco(o);
        Respostas respostas;
        rg::edoc::ClienteManager manager;
        QString falha;
        // Only the last message shown is kept. On failure it is the one printed to standard error.
        manager.mostra = [&falha](rg::ui::MessageKind, const QString& texto) { falha = texto; };
        const rg::edoc::ResultadoStatus r = rg::edoc::AtualizaStatusNFe(manager, int(o.empresa));
        if (r.falhou) {
            err(falha);
            return 1;
        }
        const int indice = r.status.IndiceModo;
        // An index outside the ModosNFe list, such as -1, makes both the JSON fields modo and
        // indice_modo null, and makes the text line "Modo: " empty.
        const bool conhecido = indice >= 0 && indice < rg::edoc::ModosNFe().size();
        if (o.json) {
            QJsonObject j;
            j.insert(QStringLiteral("ambiente"), r.status.Ambiente);
            j.insert(QStringLiteral("situacao_sefaz"), r.status.SituacaoSEFAZ);
            j.insert(QStringLiteral("situacao_scan"), r.status.SituacaoSCAN);
            j.insert(QStringLiteral("modo"), conhecido ? QJsonValue(rg::edoc::ModosNFe().at(indice)) : QJsonValue());
            j.insert(QStringLiteral("indice_modo"), conhecido ? QJsonValue(indice) : QJsonValue());
            // keys in the documented order
            QString linha = QStringLiteral("{");
            // QJsonObject keeps its keys sorted, so the line is assembled by hand. Each key is
            // serialized alone as compact {"k":v}, the outer braces are cut off, and the pieces
            // are joined with commas. For example, {"ambiente":"1"} contributes "ambiente":"1".
            const char* const ordem[] = {"ambiente", "situacao_sefaz", "situacao_scan", "modo", "indice_modo"};
            for (const char* k : ordem) {
                QJsonObject um;
                um.insert(QLatin1String(k), j.value(QLatin1String(k)));
                QString t = QString::fromUtf8(QJsonDocument(um).toJson(QJsonDocument::Compact));
                if (linha.size() > 1) linha += u',';
                linha += t.mid(1, t.size() - 2);
            }
            out(linha + u'}');
        } else {
            out(QStringLiteral("Ambiente: ") + r.status.Ambiente);
            out(QStringLiteral("Situação SEFAZ: ") + r.status.SituacaoSEFAZ);
            out(QStringLiteral("Situação SCAN: ") + r.status.SituacaoSCAN);
            out(QStringLiteral("Modo: ") + (conhecido ? rg::edoc::ModosNFe().at(indice) : QString()));
        }
        // The warning goes to standard error after the fields; the exit status stays 0.
        if (r.aviso.Visivel) err(r.aviso.Texto);
        return 0;
    } catch (...) {
        // Any exception from opening the database or from the status call ends here with exit 1.
        err(rg::module::errorText(std::current_exception()));
        return 1;
    }
}

int modoNFe(const QStringList& args)
{
    Opcoes o;
    const QString problema =
        leOpcoes(args, {QStringLiteral("--db"), QStringLiteral("--empresa"), QStringLiteral("--modo")}, o);
    if (!problema.isEmpty()) return usageError(QStringLiteral("modo-nfe"), problema);
    if (o.empresa <= 0) return usageError(QStringLiteral("modo-nfe"), QStringLiteral("--empresa N is required"));
    if (o.modo.isEmpty()) return usageError(QStringLiteral("modo-nfe"), QStringLiteral("--modo TEXT is required (Normal, FS-DA, DPEC, SCAN, SVCAN, SVCRS)"));
    try {
        Banco banco(o);
        Respostas respostas;
        rg::edoc::ClienteManager manager;
        // Only Information messages go to standard output; warnings and errors go to standard
        // error. The boolean result of AlteraModoNFe becomes exit 0 or 1.
        manager.mostra = [](rg::ui::MessageKind tipo, const QString& texto) {
            if (tipo == rg::ui::MessageKind::Information) out(texto);
            else err(texto);
        };
        return rg::edoc::AlteraModoNFe(manager, int(o.empresa), o.modo) ? 0 : 1;
    } catch (...) {
        // the configuration's errors, as the error dialog shows them
        err(rg::module::errorText(std::current_exception()));
        return 1;
    }
}

// The terminal dialog's passwords: the stored ones, unscrambled.
class VisaoComando : public VisaoPontoVenda {
public:
    // The two passwords are decrypted once, with mode "D", from the row the query is on when this
    // is built. tipoEmissao therefore builds it only after Locate has positioned the terminal's
    // row.
    explicit VisaoComando(rg::data::Query& t)
        : abertura_(rg::module::CifraTexto(QStringLiteral("D"), t.FieldByName(QStringLiteral("SENHA_ABERTURA_CAIXA")).AsString(), QString())),
          banco_(rg::module::CifraTexto(QStringLiteral("D"), t.FieldByName(QStringLiteral("SENHA_BANCO")).AsString(), QString()))
    {
    }
    QString senhaAberturaCaixa() const override { return abertura_; }
    QString senhaBanco() const override { return banco_; }
    // Records the name of the last control the store rules asked to focus. After a silent refusal,
    // tipoEmissao prints it through campoDoControle.
    void foca(const char* controle) override { focado = QString::fromLatin1(controle); }
    QString focado;

private:
    QString abertura_, banco_;
};

// The control a silent refusal focuses, as the user would find it.
QString campoDoControle(const QString& controle)
{
    // Three known controls get a readable message; any other control name is printed as it is.
    if (controle == QLatin1String("edtModeloDocumento")) return QStringLiteral("Modelo Documento not found");
    if (controle == QLatin1String("edtContaCaixa")) return QStringLiteral("Conta Caixa not found (active account of the company)");
    if (controle == QLatin1String("edtSEQUENCIAL_CONTA_CORRENTE_FECH")) return QStringLiteral("Conta Corrente Fechamento not found");
    return controle;
}

int tipoEmissao(const QStringList& args)
{
    const QString sub = QStringLiteral("tipo-emissao");
    Opcoes o;
    const QString problema = leOpcoes(args, {QStringLiteral("--db"), QStringLiteral("--pdv"), QStringLiteral("--tipo"),
                                             QStringLiteral("--motivo"), QStringLiteral("--forma"), QStringLiteral("--user")},
                                      o);
    if (!problema.isEmpty()) return usageError(sub, problema);
    if (o.pdv <= 0) return usageError(sub, QStringLiteral("--pdv SEQUENCIAL_PDV is required"));
    // The check is an exact text match, so "01" or " 5" is rejected even though it reads as a
    // valid number.
    if (o.tipo != QLatin1String("1") && o.tipo != QLatin1String("5") && o.tipo != QLatin1String("9"))
        return usageError(sub, QStringLiteral("--tipo must be 1 (normal), 5 (FS-DA) or 9 (NFC-e offline)"));
    // An empty --forma leaves CONTINGENCIA_FORMA as stored, except under SAT, where it is forced
    // to M further down.
    if (!o.forma.isEmpty() && o.forma != QLatin1String("M") && o.forma != QLatin1String("A"))
        return usageError(sub, QStringLiteral("--forma must be M or A"));

    // fim starts as Erro, so any path that does not set it ends in exit 1.
    enum class Fim { Recusado, Erro, Completo, SemModoNFCe };
    Fim fim = Fim::Erro;
    try {
        Banco banco(o);
        Respostas respostas;

        rg::data::Query empresaDoPdv;
        empresaDoPdv.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        empresaDoPdv.SQL().setLines(SQLEmpresaPontoVenda());
        empresaDoPdv.ParamByName(QStringLiteral("SEQUENCIAL_PDV")).setAsInteger(o.pdv);
        empresaDoPdv.Open();
        // The terminal key is resolved to its company first, because the terminal query is opened
        // per company.
        if (empresaDoPdv.IsEmpty()) {
            err(QStringLiteral("edoc: no terminal with SEQUENCIAL_PDV %1").arg(o.pdv));
            return 1;
        }
        const qlonglong empresa = empresaDoPdv.FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsInteger();

        rg::data::Query estado;
        estado.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        estado.SQL().setLines(SQLEstado());
        estado.ParamByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa);
        estado.Open();
        // SAT counts only when the state row exists and SAT_UTILIZA is 1. In that case, automatic
        // form is refused here, before any query is edited.
        const bool sat = !estado.IsEmpty() && estado.FieldByName(QStringLiteral("SAT_UTILIZA")).AsInteger() == 1;
        if (sat && o.forma == QLatin1String("A")) {
            err(QStringLiteral("edoc: the company's state uses SAT: automatic contingency (--forma A) is not available"));
            return 1;
        }

        // With cached updates and an UpdateSql prepared by PreparaAtualizacaoPontoVenda, Post
        // keeps the change in the cache. Only ApplyUpdates writes it, inside the transaction
        // opened below.
        rg::data::Query pontoVenda;
        rg::data::UpdateSql atualizacao;
        pontoVenda.setObjectName(QStringLiteral("Q_PontoVenda"));
        pontoVenda.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        pontoVenda.SQL().setLines(SQLPontoVenda());
        PreparaAtualizacaoPontoVenda(atualizacao);
        pontoVenda.setUpdateObject(&atualizacao);
        pontoVenda.setCachedUpdates(true);
        pontoVenda.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(empresa);
        pontoVenda.Open();
        // The query holds every terminal of the company; Locate moves to the requested one. A
        // missing key exits 1 before anything is edited.
        if (!pontoVenda.Locate(QStringLiteral("SEQUENCIAL_PDV"), o.pdv)) {
            err(QStringLiteral("edoc: no terminal with SEQUENCIAL_PDV %1").arg(o.pdv));
            return 1;
        }

        VisaoComando visao(pontoVenda);
        // The rules get a pointer to marca, so the value set just before Post is the one they read
        // while posting.
        bool marca = false;
        rg::edoc::ClienteManager manager;
        manager.mostra = [](rg::ui::MessageKind, const QString& texto) { out(texto); };
        std::optional<rg::edoc::ResultadoTipoEmissao> resultado;
        EventosPontoVenda eventos;
        eventos.empresa = [empresa] { return empresa; };
        eventos.visao = &visao;
        eventos.contexto.estado = &estado;
        eventos.contexto.mostra = [](const Mensagem& m) { out(m.texto); };
        eventos.manager = &manager;
        eventos.marcaTipoEmissao = &marca;
        // resultado stays empty unless the after-change handler runs. Later code uses it both to
        // choose the SemModoNFCe outcome and to tell whether that step already happened.
        eventos.aposTipoEmissao = [&resultado](rg::edoc::ResultadoTipoEmissao r) { resultado = r; };
        LigaEventosPontoVenda(pontoVenda, eventos);

        // what the dialog does: opening, then the user's changes
        pontoVenda.Edit();
        // Under SAT the manual form is set before the user's changes. An explicit --forma M still
        // stands, and --forma A was refused earlier.
        if (sat) pontoVenda.FieldByName(QStringLiteral("CONTINGENCIA_FORMA")).setAsString(QStringLiteral("M"));
        // The old type is read as text before it is overwritten and compared with --tipo as text.
        // With "5" stored and --tipo 5, marca is false, and the Manager and the other terminals
        // are left alone.
        const QString anterior = pontoVenda.FieldByName(QStringLiteral("TIPO_EMISSAO")).AsString();
        pontoVenda.FieldByName(QStringLiteral("TIPO_EMISSAO")).setAsInteger(o.tipo.toInt());
        // The reason is upper-cased as the dialog's edit stores it. --motivo given with an empty
        // value clears the stored reason.
        if (o.temMotivo) pontoVenda.FieldByName(QStringLiteral("CONTINGENCIA_MOTIVO")).setAsString(o.motivo.toUpper());
        if (!o.forma.isEmpty()) pontoVenda.FieldByName(QStringLiteral("CONTINGENCIA_FORMA")).setAsString(o.forma);
        // the Manager and the other terminals follow only a real change
        marca = anterior != o.tipo;

        // The order matters. Post runs the store rules, which may throw EAbort. ApplyUpdates
        // writes the cache, Commit ends the transaction, and CommitUpdates empties the cache only
        // after the commit succeeded.
        banco.database.StartTransaction();
        try {
            pontoVenda.Post();
            pontoVenda.ApplyUpdates();
            banco.database.Commit();
            pontoVenda.CommitUpdates();
            fim = resultado == rg::edoc::ResultadoTipoEmissao::SemModoNFCe ? Fim::SemModoNFCe : Fim::Completo;
        } catch (const rg::data::EAbort&) {
            banco.database.Rollback();
            if (!visao.focado.isEmpty()) out(campoDoControle(visao.focado));
            fim = Fim::Recusado;
        } catch (...) {
            banco.database.Rollback();
            out(rg::module::errorText(std::current_exception()));
            // If the after-change handler already reported, an extra line says the company's
            // terminals were updated and logged, although this row was not stored.
            if (resultado)
                err(QStringLiteral("edoc: the company's terminals were updated and logged, but the terminal's own row could "
                                   "not be stored"));
            fim = Fim::Erro;
        }
    } catch (...) {
        // Failures outside the transaction, such as opening the database or the queries, carry the
        // "edoc: " prefix and exit 1 at once.
        err(QStringLiteral("edoc: ") + rg::module::errorText(std::current_exception()));
        return 1;
    }
    // Completo exits 0, SemModoNFCe exits 2, and Recusado and Erro exit 1. Erro adds no line here
    // because its message was already printed.
    switch (fim) {
    case Fim::Completo:
        err(QStringLiteral("edoc: the emission type of terminal %1 is %2").arg(o.pdv).arg(o.tipo));
        return 0;
    case Fim::SemModoNFCe:
        err(QStringLiteral("edoc: the terminals were updated and logged, but the Manager's NFC-e mode was not switched"));
        return 2;
    case Fim::Recusado:
        err(QStringLiteral("edoc: the terminal's store rules refused the change; nothing was written"));
        return 1;
    case Fim::Erro: break;
    }
    return 1;
}

} // namespace

QString edocUsage(const QString& sub)
{
    // Only the exact subcommand names get their own text; any other value, including an empty one,
    // gets the overview.
    if (sub == QLatin1String("status"))
        return QStringLiteral(
            "usage: retaguarda edoc status --db FILE --empresa N [--json]\n"
            "\n"
            "Reads the NF-e service status from company N's Manager eDoc, as the \"NFe\" page of the POS\n"
            "parameter editor shows it. Standard output: four lines \"Ambiente: ...\", \"Situação SEFAZ: ...\",\n"
            "\"Situação SCAN: ...\", \"Modo: ...\" (the mode as the mode list names it: Normal, FS-DA, DPEC,\n"
            "SCAN, SVCAN, SVCRS; empty when the Manager names no known mode); with --json one line\n"
            "{\"ambiente\": .., \"situacao_sefaz\": .., \"situacao_scan\": .., \"modo\": .., \"indice_modo\": ..}\n"
            "where modo and indice_modo (0-5) are null for an unknown mode.\n"
            "An expired certificate: the fields are empty and the warning goes to standard error (exit 0).\n"
            "\n"
            "Exit status: 0 the status was read; 1 a configuration error, a transport error (the wait is\n"
            "bounded: 5 s to connect, 15 s in all) or an \"EXCEPTION\" reply, whose message goes to standard\n"
            "error; also 1 for wrong options.\n");
    if (sub == QLatin1String("modo-nfe"))
        return QStringLiteral(
            "usage: retaguarda edoc modo-nfe --db FILE --empresa N --modo TEXT\n"
            "\n"
            "Switches company N's NF-e emission mode on its Manager eDoc, as the \"Alterar\" button of the\n"
            "\"NFe\" page does. TEXT is a name of the mode list (Normal, FS-DA, DPEC, SCAN, SVCAN, SVCRS;\n"
            "FS-DA is sent as FSDA); any other text is sent as typed.\n"
            "\n"
            "Exit status: 0 the mode was switched (the information text on standard output); 1 it was not\n"
            "(\"Problemas ao alterar Modo!\" and the reason, a configuration error, or wrong options, on\n"
            "standard error). An \"EXCEPTION\" reply of the Manager counts as a failure.\n");
    if (sub == QLatin1String("tipo-emissao"))
        return QStringLiteral(
            "usage: retaguarda edoc tipo-emissao --db FILE --pdv SEQUENCIAL_PDV --tipo T [--motivo TEXT]\n"
            "                                    [--forma M|A] [--user NAME]\n"
            "\n"
            "Changes the emission type of the terminal SEQUENCIAL_PDV as the terminal dialog of the POS\n"
            "parameter editor does: T is 1 (normal emission), 5 (FS-DA contingency) or 9 (NFC-e offline\n"
            "contingency); --motivo the contingency reason (at least 15 characters for 5 and 9; stored in\n"
            "capitals, as the dialog's edit takes it); --forma the contingency form, M manual or A automatic.\n"
            "The row is posted through the terminal's store rules; a refusal prints its message and nothing\n"
            "is written. When the type really changed, the company's NFC-e mode is then switched on its\n"
            "Manager eDoc, every active terminal of the company takes the type, start and reason, and the\n"
            "change is logged for each active ONLINE terminal, for the database user (--user NAME).\n"
            "The messages the screens would show go to standard output.\n"
            "\n"
            "Exit status: 0 all went through; 2 the terminals were updated and logged but the Manager's NFC-e\n"
            "mode could not be switched (the problem is printed); 1 an error before anything was written\n"
            "(a refusal of the store rules, the Manager's configuration, a database error, wrong options).\n");
    return QStringLiteral(
        "usage: retaguarda edoc status --db FILE --empresa N [--json]\n"
        "       retaguarda edoc modo-nfe --db FILE --empresa N --modo TEXT\n"
        "       retaguarda edoc tipo-emissao --db FILE --pdv SEQUENCIAL_PDV --tipo T [--motivo TEXT] [--forma M|A]\n"
        "                                    [--user NAME]\n"
        "\n"
        "The company's Manager eDoc, for support staff and for scripts that watch the tax authority's\n"
        "service: the NF-e service status, the NF-e emission mode, and a terminal's emission type.\n"
        "retaguarda edoc SUBCOMMAND --help describes each.\n");
}

int runEdocCommand(const QStringList& args)
{
    const QString sub = args.isEmpty() ? QString() : args.first();
    // --help or -h anywhere after a known subcommand wins over option parsing. For example,
    // "status --db x --help" prints the status help and exits 0.
    const bool ajuda = args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
    // With no arguments the overview goes to standard error with exit 1; with "--help" first it
    // goes to standard output with exit 0.
    if (sub.isEmpty() || sub == QLatin1String("--help") || sub == QLatin1String("-h")) {
        std::fputs(edocUsage().toUtf8().constData(), sub.isEmpty() ? stderr : stdout);
        return sub.isEmpty() ? 1 : 0;
    }
    // The subcommand is checked before the help flag, so "foo --help" is an unknown-subcommand
    // error with exit 1.
    if (sub != QLatin1String("status") && sub != QLatin1String("modo-nfe") && sub != QLatin1String("tipo-emissao"))
        return usageError(QString(), QStringLiteral("unknown subcommand %1").arg(sub));
    if (ajuda) {
        std::fputs(edocUsage(sub).toUtf8().constData(), stdout);
        return 0;
    }
    if (sub == QLatin1String("status")) return status(args);
    if (sub == QLatin1String("modo-nfe")) return modoNFe(args);
    return tipoEmissao(args);
}

int runManagerService(const QStringList& args)
{
    const QString uso = QStringLiteral(
        "usage: retaguarda manager-service [--port N] [--db FILE]\n"
        "\n"
        "A stand-in Manager eDoc on 127.0.0.1 (port 8098 by default, where the demo companies look for\n"
        "it): answers the NF-e status and switches the NF-e and NFC-e modes, keeping them until it stops.\n"
        "With --db it serves only requests that carry the group, user and password of a company's Manager\n"
        "parameters in that database; otherwise any request with a Manager cookie. Each request is logged\n"
        "on standard output, without its cookie.\n"
        "\n"
        "Exit status: 2 wrong options; 1 the port cannot be used.\n");
    quint16 porta = 8098;
    QString db;
    // The loop starts at 0: unlike runEdocCommand, args here holds only options.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            std::fputs(uso.toUtf8().constData(), stdout);
            return 0;
        }
        // Any word other than --port or --db, or an option with nothing after it, exits 2. For
        // example, a trailing "--port" reports "--port needs a value", while "--x 1" reports
        // "unknown option --x".
        if ((a != QLatin1String("--port") && a != QLatin1String("--db")) || i + 1 >= args.size()) {
            std::fprintf(stderr, "manager-service: %s\n%s", qPrintable(i + 1 >= args.size() && a.startsWith(QLatin1String("--"))
                                                                              ? QStringLiteral("%1 needs a value").arg(a)
                                                                              : QStringLiteral("unknown option %1").arg(a)),
                         qPrintable(uso));
            return 2;
        }
        const QString valor = args[++i];
        if (a == QLatin1String("--db")) {
            db = valor;
            continue;
        }
        bool ok = false;
        const uint p = valor.toUInt(&ok);
        // Only 1 to 65535 is accepted. "0", "70000" and "abc" exit 2.
        if (!ok || p == 0 || p > 65535) {
            std::fprintf(stderr, "manager-service: --port: '%s' is not a port number\n", qPrintable(valor));
            return 2;
        }
        porta = quint16(p);
    }
    rg::edoc::ManagerService servico;
    if (!db.isEmpty()) {
        if (!rg::sql::Connection::isServerLocation(db) && !QFileInfo::exists(db)) {
            std::fprintf(stderr, "manager-service: database file not found: %s\n", qPrintable(db));
            return 2;
        }
        try {
            // Opcoes and Banco are reused only to open the database. The connection closes when
            // this try block ends, after the credentials have been copied out.
            Opcoes o;
            o.db = db;
            Banco banco(o);
            rg::data::Query q;
            q.setDatabaseName(banco.database.DatabaseName());
            q.SQL().setLines({QStringLiteral("SELECT EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA FROM VORTA_NFE.PARAMETROS")});
            q.Open();
            std::vector<rg::edoc::ManagerService::Credencial> credenciais;
            // Each parameters row gives one group, user and password triple. Having no rows at all
            // exits 2, because otherwise no request could be served.
            for (q.First(); !q.Eof(); q.Next())
                credenciais.push_back({q.FieldByName(QStringLiteral("EDOC_GRUPO")).AsString(),
                                       q.FieldByName(QStringLiteral("EDOC_USUARIO")).AsString(),
                                       q.FieldByName(QStringLiteral("EDOC_SENHA")).AsString()});
            if (credenciais.empty()) {
                std::fprintf(stderr, "manager-service: no company of %s has Manager parameters\n", qPrintable(db));
                return 2;
            }
            servico.setCredenciais(credenciais);
        } catch (...) {
            std::fprintf(stderr, "manager-service: %s\n", qPrintable(rg::module::errorText(std::current_exception())));
            return 1;
        }
    }
    if (!servico.listen(porta)) {
        std::fprintf(stderr, "manager-service: cannot listen on 127.0.0.1:%u: %s\n", unsigned(porta), qPrintable(servico.errorString()));
        return 1;
    }
    // The port is read back from the service rather than taken from the option.
    std::printf("Manager eDoc stand-in on http://127.0.0.1:%u/ManagerAPIWeb\n", unsigned(servico.port()));
    std::fflush(stdout);
    // one line per request, as it is served
    auto* relogio = new QTimer(&servico);
    qsizetype mostrados = 0;
    QObject::connect(relogio, &QTimer::timeout, &servico, [&servico, &mostrados] {
        for (; mostrados < servico.registro.size(); ++mostrados) std::printf("%s\n", qPrintable(servico.registro[mostrados]));
        std::fflush(stdout);
    });
    relogio->start(200);
    // exec blocks until the application quits, and its return value becomes the exit status.
    return QCoreApplication::exec();
}

} // namespace rg::pdv
