// Server routines of the ERP database, with their bodies, and the session
// state they read (company, screen in use).
#include "erp.h"

#include <QDateTime>
#include <QRegularExpression>
#include <vector>

namespace rg::erp {

using rg::sql::Error;
using rg::sql::Param;
using rg::sql::Params;
using rg::sql::ResultSet;
using rg::sql::RoutineContext;

namespace {

// Session keys: the company in use, the screen in use, and a flag that makes install run only once
// per connection.
const QString kCompany = QStringLiteral("ERP.COMPANY");
const QString kProgram = QStringLiteral("ERP.PROGRAM");
const QString kInstalled = QStringLiteral("ERP.INSTALLED");

// Builds a parameter with no explicit type, unlike the typed DATA binding in GRAVA_INCONSISTENCIA.
Param p(const char* name, const QVariant& value) { return {QString::fromLatin1(name), value}; }

// Yields a null QVariant for an empty result, so callers can test isNull instead of checking rows.
QVariant firstValue(const ResultSet& r) { return r.rows.empty() ? QVariant() : r.rows[0][0]; }

// The session user's row in the system users table (0 when unknown).
qlonglong userId(RoutineContext& ctx)
{
    // Looked up by the session's user name on every call. A missing row gives a null value, which
    // toLongLong turns into 0.
    return firstValue(ctx.query(QStringLiteral("SELECT ID_USUARIO_SISTEMA FROM VORTA.USUARIO_SISTEMA WHERE USERNAME = :USUARIO"),
                                {p("USUARIO", ctx.user())}))
        .toLongLong();
}

// Accounting inconsistencies queued in the session, like the package's own
// list: kept until ZERA_INCONSISTENCIA, whatever the transactions do.
struct PendingInconsistency {
    // One queued row; the fields map in order to the company, date, key, kind, document and
    // description columns of INCONSISTENCIA_CONTABILIZACAO.
    QVariant company;
    QDateTime when;
    QVariant key, kind, document, description;
};

// Registers each routine on the connection by its qualified name, with its minimum and maximum
// argument counts.
void registerRoutines(rg::sql::Connection& c)
{
    // Returns the session company when it is positive. Otherwise it returns the user's default
    // company, or null when the user has no row.
    c.registerFunction(QStringLiteral("VORTA.PKG_VORTA.GET_EMPRESA"), 0, 0, [](RoutineContext& ctx, const QVariantList&) -> QVariant {
        const int company = ctx.sessionValue(kCompany).toInt();
        if (company > 0) return qlonglong(company);
        return firstValue(ctx.query(QStringLiteral("SELECT CODIGO_EMPRESA_PADRAO FROM VORTA.USUARIO_SISTEMA WHERE USERNAME = :USUARIO"),
                                    {p("USUARIO", ctx.user())}));
    });
    // The user's restriction for the screen in use; null without a screen or a row.
    const auto flag = [](const char* column) {
        // Each returned routine keeps its own column name, so the three GET_NO_ functions share
        // one body.
        return [column](RoutineContext& ctx, const QVariantList&) -> QVariant {
            const QString program = ctx.sessionValue(kProgram).toString();
            if (program.isEmpty()) return QVariant();
            // The column name is formatted into the statement. An unknown user gives id 0, which
            // matches no row and yields null.
            return firstValue(ctx.query(QStringLiteral("SELECT %1 FROM VORTA.USUARIO_SISTEMA_PROGRAMA "
                                                       "WHERE ID_USUARIO_SISTEMA = :ID AND NUMERO_PROGRAMA = :PROGRAMA")
                                            .arg(QLatin1String(column)),
                                        {p("ID", userId(ctx)), p("PROGRAMA", program.toLongLong())}));
        };
    };
    c.registerFunction(QStringLiteral("VORTA.PKG_VORTA.GET_NO_INSERT"), 0, 0, flag("NO_INSERT"));
    c.registerFunction(QStringLiteral("VORTA.PKG_VORTA.GET_NO_UPDATE"), 0, 0, flag("NO_UPDATE"));
    c.registerFunction(QStringLiteral("VORTA.PKG_VORTA.GET_NO_DELETE"), 0, 0, flag("NO_DELETE"));

    // Returns 1 when a row links the session user to the company and 0 otherwise, including for a
    // null company.
    c.registerFunction(QStringLiteral("VORTA.PERMISSAO_EMPRESA"), 1, 1, [](RoutineContext& ctx, const QVariantList& a) -> QVariant {
        if (a[0].isNull()) return qlonglong(0);
        const ResultSet r = ctx.query(QStringLiteral("SELECT 1 FROM VORTA.USUARIO_SISTEMA_EMPRESA "
                                                     "WHERE ID_USUARIO_SISTEMA = :ID AND CODIGO_EMPRESA = :EMPRESA"),
                                      {p("ID", userId(ctx)), p("EMPRESA", a[0])});
        return qlonglong(r.rows.empty() ? 0 : 1);
    });

    // A readable Portuguese message for a raw error text; the text itself
    // when no message is known.
    c.registerFunction(QStringLiteral("VORTA.PKG_ERRO.MENSAGEM_ERRO"), 1, 1, [](RoutineContext& ctx, const QVariantList& a) -> QVariant {
        const QString text = a[0].toString();
        // Only the first ORA-nnnnn in the text is looked at.
        static const QRegularExpression code(QStringLiteral("ORA-(\\d{5})"));
        auto m = code.match(text);
        if (!m.hasMatch()) return text;
        const int n = m.captured(1).toInt();
        if (n >= 20000 && n <= 20999) {
            // application errors carry their own message
            int start = m.capturedEnd(0);
            QString rest = text.mid(start);
            if (rest.startsWith(QLatin1String(": "))) rest = rest.mid(2);
            int stack = rest.indexOf(QLatin1String("ORA-"));
            if (stack > 0) rest = rest.left(stack);
            return rest.trimmed();
        }
        // The message table is keyed by the full code, for example ORA-01400. An unknown code
        // returns the raw text.
        QVariant msg = firstValue(ctx.query(QStringLiteral("SELECT MENSAGEM FROM VORTA.MENSAGEM_ERRO WHERE CODIGO_ERRO = :CODIGO"),
                                            {p("CODIGO", QStringLiteral("ORA-") + m.captured(1))}));
        if (msg.isNull()) return text;
        QString out = msg.toString();
        // the object involved, when the raw text names one in parentheses
        static const QRegularExpression obj(QStringLiteral("\\(([^()]+)\\)"));
        // The search starts after the code and takes the first parenthesised text with no nested
        // parentheses. replace changes every %s in the message.
        auto o = obj.match(text, m.capturedEnd(0));
        if (o.hasMatch() && out.contains(QLatin1String("%s"))) out.replace(QLatin1String("%s"), o.captured(1));
        return out;
    });
    c.registerFunction(QStringLiteral("VORTA.PKG_ERRO.MENSAGEM_PKG"), 1, 1, [](RoutineContext&, const QVariantList& a) -> QVariant {
        // a message raised by a package: the text of the first ORA-20xxx, without the call stack
        const QString text = a[0].toString();
        // DotMatchesEverything lets the trailing stack span lines. "ORA-20001: Falha\nORA-06512:
        // at ..." captures "Falha". Text with no ORA-20xxx is returned as it came.
        static const QRegularExpression app(QStringLiteral("ORA-20\\d{3}:\\s*([^\\n]*?)(?:\\s*ORA-\\d{5}.*)?$"),
                                            QRegularExpression::DotMatchesEverythingOption);
        auto m = app.match(text);
        if (m.hasMatch()) return m.captured(1).trimmed();
        return text;
    });

    c.registerFunction(QStringLiteral("VORTA.SO_NUMERO"), 1, 1, [](RoutineContext&, const QVariantList& a) -> QVariant {
        QString out;
        // Keeps ASCII digits only, so "12.345-6" gives "123456".
        for (QChar ch : a[0].toString()) if (ch >= u'0' && ch <= u'9') out += ch;
        return out; // empty is NULL
    });

    c.registerFunction(QStringLiteral("VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), 1, 1, [](RoutineContext& ctx, const QVariantList& a) -> QVariant {
        if (a[0].isNull()) return qlonglong(0);
        const ResultSet r = ctx.query(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_PAI = :CONTA"),
                                      {p("CONTA", a[0])});
        // Returns 1 when any account names this one as its parent, and 0 for none or for a null
        // account.
        return qlonglong(r.rows[0][0].toLongLong() > 0 ? 1 : 0);
    });

    // Terminal date-time text ("dd/mm/yyyy", optionally with the time) to a date.
    c.registerFunction(QStringLiteral("VORTA_PDV.FORMAT_DATE_PDV"), 1, 1, [](RoutineContext&, const QVariantList& a) -> QVariant {
        QString t = a[0].toString().trimmed();
        if (t.isEmpty()) return QVariant();
        // The masks are tried in order and the first valid parse wins. A date-only text parses to
        // midnight of that day.
        static const char* masks[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy H:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
        for (const char* m : masks) {
            QDateTime dt = QDateTime::fromString(t, QLatin1String(m));
            if (dt.isValid()) return dt;
        }
        // Text that fits no mask raises error 1830, with the offending text appended in
        // parentheses.
        throw Error(1830, QStringLiteral("ORA-01830: date format picture ends before converting entire input string (%1)").arg(t));
    });

    // The log key of the emission-type log: the sequence's next value.
    c.registerFunction(QStringLiteral("VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO"), 0, 0, [](RoutineContext& ctx, const QVariantList&) -> QVariant {
        return firstValue(ctx.query(QStringLiteral("SELECT VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO.NEXTVAL FROM DUAL")));
    });

    // Accounting inconsistencies: the accounting routines queue what failed
    // in the session (REGISTRA_INCONSISTENCIA); GRAVA_INCONSISTENCIA stores
    // the queue in INCONSISTENCIA_CONTABILIZACAO; ZERA_INCONSISTENCIA empties it.
    auto pending = std::make_shared<std::vector<PendingInconsistency>>();
    c.registerProcedure(QStringLiteral("VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA"), 5, 5,
                        [pending](RoutineContext&, const QVariantList& a) {
                            QDateTime now = QDateTime::currentDateTime();
                            // Drops the milliseconds, so the stored date holds whole seconds only.
                            now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
                            pending->push_back({a[0], now, a[1], a[2], a[3], a[4]});
                        });
    c.registerProcedure(QStringLiteral("VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0, 0,
                        [pending](RoutineContext& ctx, const QVariantList&) {
                            // Writes the queue in registration order. The queue is not emptied
                            // here, so a second call writes the same rows again until
                            // ZERA_INCONSISTENCIA clears it.
                            for (const PendingInconsistency& i : *pending)
                                ctx.execute(QStringLiteral("INSERT INTO VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                                           "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                                           "VALUES (:EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)"),
                                            {p("EMPRESA", i.company), {QStringLiteral("DATA"), i.when, rg::sql::ParamType::DateTime},
                                             p("CHAVE", i.key), p("ESPECIE", i.kind), p("DOCUMENTO", i.document),
                                             p("DESCRICAO", i.description)});
                        });
    c.registerProcedure(QStringLiteral("VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0, 0,
                        [pending](RoutineContext&, const QVariantList&) { pending->clear(); });

    // Initial data for the terminals of the parameter record's company: the
    // active terminals are marked with who sent it and when.
    c.registerProcedure(QStringLiteral("VORTA_PDV.PKG_TABELA_EXPORTAR.ENVIAR_DADOS_INICIAIS"), 1, 1, [](RoutineContext& ctx, const QVariantList& a) {
        // Finds the company through the parameter record. An unknown record raises ORA-20001
        // before any terminal is changed.
        const QVariant company = firstValue(ctx.query(
            QStringLiteral("SELECT CODIGO_EMPRESA FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE ID_PARAMETRO_EMPRESA = :ID"), {p("ID", a[0])}));
        if (company.isNull())
            throw Error(20001, QStringLiteral("ORA-20001: Parâmetro de empresa %1 não encontrado.").arg(a[0].toString()));
        // Marks only the company's active terminals, with the session user and the database's
        // current date.
        ctx.execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET USUARIO_ENVIO_DADOS = :USUARIO, DATA_ENVIO_DADOS = SYSDATE "
                                   "WHERE CODIGO_EMPRESA = :EMPRESA AND ATIVO = 1"),
                    {p("USUARIO", ctx.user()), p("EMPRESA", company)});
    });
}

} // namespace

// install passes this list to setSchemaSearchPath.
QStringList schemaSearchOrder()
{
    return {QStringLiteral("VORTA"), QStringLiteral("VORTA_PDV"), QStringLiteral("VORTA_FIN"), QStringLiteral("VORTA_FIS"),
            QStringLiteral("VORTA_VEN"), QStringLiteral("VORTA_MAT"), QStringLiteral("VORTA_GER"), QStringLiteral("VORTA_NFE")};
}

QString programTag(const QString& sql)
{
    // the tag is a comment at the head of the statement
    int i = sql.indexOf(QLatin1String("PRG#"));
    // The tag counts only when the first PRG# starts within the first 65 characters of the
    // statement.
    if (i < 0 || i > 64) return QString();
    int j = i + 4;
    while (j < sql.size() && sql[j] == u' ') ++j;
    int k = j;
    while (k < sql.size() && sql[k].isDigit()) ++k;
    return sql.mid(j, k - j);
}

void install(rg::sql::Connection& c)
{
    // The session flag makes a second install on the same connection do nothing, so routines and
    // the observer are not registered twice.
    if (c.sessionValue(kInstalled).toBool()) return;
    c.setSchemaSearchPath(schemaSearchOrder());
    registerRoutines(c);
    // the screen in use is the one whose tagged statement ran last
    c.addStatementObserver([](rg::sql::Connection& conn, const QString& sql) {
        // A statement without a tag leaves the previous screen in place.
        const QString tag = programTag(sql);
        if (!tag.isEmpty()) conn.setSessionValue(kProgram, tag);
    });
    c.setSessionValue(kInstalled, true);
}

std::unique_ptr<rg::sql::Connection> open(const QString& path, const rg::sql::OpenOptions& options)
{
    // Every connection opened here has the search path, routines and observer installed before it
    // is returned.
    auto c = rg::sql::Connection::open(path, options);
    install(*c);
    return c;
}

// Zero or a negative company clears the session value, so GET_EMPRESA falls back to the user's
// default company.
void setCompany(rg::sql::Connection& c, int company) { c.setSessionValue(kCompany, company > 0 ? QVariant(company) : QVariant()); }
// Returns 0 when no company is set.
int company(const rg::sql::Connection& c) { return c.sessionValue(kCompany).toInt(); }
void setProgram(rg::sql::Connection& c, const QString& program)
{
    // An empty program clears the screen, so the GET_NO_ functions return null until a tagged
    // statement or another call sets one.
    c.setSessionValue(kProgram, program.isEmpty() ? QVariant() : QVariant(program));
}
QString program(const rg::sql::Connection& c) { return c.sessionValue(kProgram).toString(); }

} // namespace rg::erp
