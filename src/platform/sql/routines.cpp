// Server routines of the ERP database: the packages and functions that the
// back office calls inside its statements, with their bodies.
#include "connection_impl.h"

#include <QDate>
#include <QRegularExpression>
#include <sqlite3.h>

namespace rg::sql {

namespace {

using Body = std::function<QVariant(const QVariantList&)>;

struct FunctionData {
    Body body;
};

void callBody(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* fd = static_cast<FunctionData*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL: args << QVariant(); break;
        case SQLITE_INTEGER: args << QVariant(qlonglong(sqlite3_value_int64(argv[i]))); break;
        case SQLITE_FLOAT: args << QVariant(sqlite3_value_double(argv[i])); break;
        case SQLITE_BLOB: args << QByteArray(static_cast<const char*>(sqlite3_value_blob(argv[i])), sqlite3_value_bytes(argv[i])); break;
        default: args << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[i])), sqlite3_value_bytes(argv[i])); break;
        }
    }
    try {
        QVariant r = fd->body(args);
        if (!r.isValid() || r.isNull()) { sqlite3_result_null(ctx); return; }
        switch (r.metaType().id()) {
        case QMetaType::LongLong: case QMetaType::Int: sqlite3_result_int64(ctx, r.toLongLong()); return;
        case QMetaType::Double: sqlite3_result_double(ctx, r.toDouble()); return;
        case QMetaType::QDateTime: {
            QByteArray u = dateToText(r.toDateTime()).toUtf8();
            sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
            return;
        }
        default: {
            QString s = r.toString();
            if (s.isEmpty()) { sqlite3_result_null(ctx); return; }
            QByteArray u = s.toUtf8();
            sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
            return;
        }
        }
    } catch (const Error& e) {
        QByteArray m = e.message().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

QVariant firstValue(const ResultSet& r)
{
    return r.rows.empty() ? QVariant() : r.rows[0][0];
}

} // namespace

Routines::Routines(Connection::Impl& c) : c_(c)
{
    registerFunctions();
}

void Routines::add(const QString& name, int minArgs, int maxArgs, bool procedure)
{
    auto info = std::make_unique<RoutineInfo>();
    info->name = name;
    info->sqlName = QStringLiteral("rt_") + QString(name).replace(u'.', u'_').toLower();
    info->minArgs = minArgs;
    info->maxArgs = maxArgs;
    info->procedure = procedure;
    // reachable with and without the owner's schema
    QStringList parts = name.split(u'.');
    for (int i = 0; i < parts.size(); ++i) byName_.insert(parts.mid(i).join(u'.'), info.get());
    list_.push_back(std::move(info));
}

const RoutineInfo* Routines::find(const QStringList& parts) const
{
    if (parts.size() < 2) {
        // bare names only for routines with a unique bare name outside packages
        auto it = byName_.constFind(parts.join(u'.'));
        if (it == byName_.constEnd()) return nullptr;
        return it.value()->name.count(u'.') == 1 ? it.value() : nullptr;
    }
    return byName_.value(parts.join(u'.'), nullptr);
}

void Routines::call(const RoutineInfo& r, const QVariantList& args)
{
    auto it = procedures_.constFind(r.name);
    if (it == procedures_.constEnd())
        throw Error(6550, QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(r.name));
    it.value()(args);
}

void Routines::registerFunctions()
{
    Connection::Impl& c = c_;
    sqlite3* db = c.db;
    auto function = [&](const QString& name, int minArgs, int maxArgs, Body body) {
        add(name, minArgs, maxArgs, false);
        const RoutineInfo* info = list_.back().get();
        QByteArray sqlName = info->sqlName.toUtf8();
        for (int n = minArgs; n <= maxArgs; ++n) {
            auto* fd = new FunctionData{body};
            sqlite3_create_function_v2(db, sqlName.constData(), n, SQLITE_UTF8, fd, callBody, nullptr, nullptr,
                                       [](void* p) { delete static_cast<FunctionData*>(p); });
        }
    };
    auto procedure = [&](const QString& name, int minArgs, int maxArgs, std::function<void(const QVariantList&)> body) {
        add(name, minArgs, maxArgs, true);
        procedures_.insert(name, std::move(body));
    };

    // Session user's row in the system users table (0 when unknown).
    auto userId = [&c]() -> qlonglong {
        ResultSet r = c.sqliteQuery(QStringLiteral("SELECT ID_USUARIO_SISTEMA FROM \"VORTA.USUARIO_SISTEMA\" WHERE USERNAME = ?1"), {c.user});
        return r.rows.empty() ? 0 : r.rows[0][0].toLongLong();
    };

    function(QStringLiteral("VORTA.PKG_VORTA.GET_EMPRESA"), 0, 0, [&c](const QVariantList&) -> QVariant {
        if (c.company > 0) return qlonglong(c.company);
        return firstValue(c.sqliteQuery(QStringLiteral("SELECT CODIGO_EMPRESA_PADRAO FROM \"VORTA.USUARIO_SISTEMA\" WHERE USERNAME = ?1"), {c.user}));
    });
    auto flag = [&c, userId](const char* column) {
        return [&c, userId, column](const QVariantList&) -> QVariant {
            if (c.program.isEmpty()) return QVariant();
            return firstValue(c.sqliteQuery(QStringLiteral("SELECT %1 FROM \"VORTA.USUARIO_SISTEMA_PROGRAMA\" "
                                                           "WHERE ID_USUARIO_SISTEMA = ?1 AND NUMERO_PROGRAMA = ?2").arg(QLatin1String(column)),
                                            {userId(), c.program.toLongLong()}));
        };
    };
    function(QStringLiteral("VORTA.PKG_VORTA.GET_NO_INSERT"), 0, 0, flag("NO_INSERT"));
    function(QStringLiteral("VORTA.PKG_VORTA.GET_NO_UPDATE"), 0, 0, flag("NO_UPDATE"));
    function(QStringLiteral("VORTA.PKG_VORTA.GET_NO_DELETE"), 0, 0, flag("NO_DELETE"));

    function(QStringLiteral("VORTA.PERMISSAO_EMPRESA"), 1, 1, [&c, userId](const QVariantList& a) -> QVariant {
        if (a[0].isNull()) return qlonglong(0);
        ResultSet r = c.sqliteQuery(QStringLiteral("SELECT 1 FROM \"VORTA.USUARIO_SISTEMA_EMPRESA\" WHERE ID_USUARIO_SISTEMA = ?1 AND CODIGO_EMPRESA = ?2"),
                                    {userId(), a[0]});
        return qlonglong(r.rows.empty() ? 0 : 1);
    });

    // A readable Portuguese message for a raw error text; the text itself
    // when no message is known.
    function(QStringLiteral("VORTA.PKG_ERRO.MENSAGEM_ERRO"), 1, 1, [&c](const QVariantList& a) -> QVariant {
        const QString text = a[0].toString();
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
        QVariant msg = firstValue(c.sqliteQuery(QStringLiteral("SELECT MENSAGEM FROM \"VORTA.MENSAGEM_ERRO\" WHERE CODIGO_ERRO = ?1"),
                                                {QStringLiteral("ORA-") + m.captured(1)}));
        if (msg.isNull()) return text;
        QString out = msg.toString();
        // the object involved, when the raw text names one in parentheses
        static const QRegularExpression obj(QStringLiteral("\\(([^()]+)\\)"));
        auto o = obj.match(text, m.capturedEnd(0));
        if (o.hasMatch() && out.contains(QLatin1String("%s"))) out.replace(QLatin1String("%s"), o.captured(1));
        return out;
    });
    function(QStringLiteral("VORTA.PKG_ERRO.MENSAGEM_PKG"), 1, 1, [](const QVariantList& a) -> QVariant {
        // a message raised by a package: the text of the first ORA-20xxx, without the call stack
        const QString text = a[0].toString();
        static const QRegularExpression app(QStringLiteral("ORA-20\\d{3}:\\s*([^\\n]*?)(?:\\s*ORA-\\d{5}.*)?$"),
                                            QRegularExpression::DotMatchesEverythingOption);
        auto m = app.match(text);
        if (m.hasMatch()) return m.captured(1).trimmed();
        return text;
    });

    function(QStringLiteral("VORTA.SO_NUMERO"), 1, 1, [](const QVariantList& a) -> QVariant {
        QString out;
        for (QChar ch : a[0].toString()) if (ch >= u'0' && ch <= u'9') out += ch;
        return out; // empty is NULL
    });

    function(QStringLiteral("VORTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"), 1, 1, [&c](const QVariantList& a) -> QVariant {
        if (a[0].isNull()) return qlonglong(0);
        ResultSet r = c.sqliteQuery(QStringLiteral("SELECT COUNT(*) FROM \"VORTA_FIS.CONTA_CONTABIL\" WHERE CODIGO_CONTA_PAI = ?1"), {a[0]});
        return qlonglong(r.rows[0][0].toLongLong() > 0 ? 1 : 0);
    });

    // Terminal date-time text ("dd/mm/yyyy", optionally with the time) to a date.
    function(QStringLiteral("VORTA_PDV.FORMAT_DATE_PDV"), 1, 1, [](const QVariantList& a) -> QVariant {
        QString t = a[0].toString().trimmed();
        if (t.isEmpty()) return QVariant();
        static const char* masks[] = {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy H:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"};
        for (const char* m : masks) {
            QDateTime dt = QDateTime::fromString(t, QLatin1String(m));
            if (dt.isValid()) return dt;
        }
        throw Error(1830, QStringLiteral("ORA-01830: date format picture ends before converting entire input string (%1)").arg(t));
    });

    // The log key of the emission-type log: the sequence's next value.
    function(QStringLiteral("VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO"), 0, 0, [&c](const QVariantList&) -> QVariant {
        return qlonglong(c.nextSequenceValue(QStringLiteral("VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO")));
    });

    // Accounting inconsistencies: the accounting routines queue what failed
    // in the session (REGISTRA_INCONSISTENCIA); GRAVA_INCONSISTENCIA stores
    // the queue in INCONSISTENCIA_CONTABILIZACAO; ZERA_INCONSISTENCIA empties it.
    c.exec("CREATE TEMP TABLE IF NOT EXISTS __RG_PENDING_INCONSISTENCY (CODIGO_EMPRESA INTEGER, DATA TEXT, CHAVE TEXT, "
           "ESPECIE TEXT, DOCUMENTO TEXT, DESCRICAO_ERRO TEXT)");
    procedure(QStringLiteral("VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA"), 5, 5, [&c](const QVariantList& a) {
        c.sqliteExec(QStringLiteral("INSERT INTO temp.__RG_PENDING_INCONSISTENCY VALUES (?1, datetime('now','localtime'), ?2, ?3, ?4, ?5)"),
                     {a[0], a[1], a[2], a[3], a[4]});
    });
    procedure(QStringLiteral("VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"), 0, 0, [&c](const QVariantList&) {
        const QStringList columns = {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("DATA"), QStringLiteral("CHAVE"),
                                     QStringLiteral("ESPECIE"), QStringLiteral("DOCUMENTO"), QStringLiteral("DESCRICAO_ERRO")};
        const QString rows = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM temp.__RG_PENDING_INCONSISTENCY");
        const TableColumns* types = c.tableColumns(QStringLiteral("VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        c.sqliteExec(QStringLiteral("INSERT INTO \"VORTA_FIS.INCONSISTENCIA_CONTABILIZACAO\" (%1) ").arg(columns.join(QStringLiteral(", "))) +
                         (types ? storedRows(*types, columns, rows) : rows),
                     {});
    });
    procedure(QStringLiteral("VORTA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"), 0, 0, [&c](const QVariantList&) {
        c.sqliteExec(QStringLiteral("DELETE FROM temp.__RG_PENDING_INCONSISTENCY"), {});
    });

    // Initial data for the terminals of the parameter record's company: the
    // active terminals are marked with who sent it and when.
    procedure(QStringLiteral("VORTA_PDV.PKG_TABELA_EXPORTAR.ENVIAR_DADOS_INICIAIS"), 1, 1, [&c](const QVariantList& a) {
        QVariant company = firstValue(c.sqliteQuery(
            QStringLiteral("SELECT CODIGO_EMPRESA FROM \"VORTA_PDV.PARAMETRO_EMPRESA\" WHERE ID_PARAMETRO_EMPRESA = ?1"), {a[0]}));
        if (company.isNull())
            throw Error(20001, QStringLiteral("ORA-20001: Parâmetro de empresa %1 não encontrado.").arg(a[0].toString()));
        c.sqliteExec(QStringLiteral("UPDATE \"VORTA_FIN.PDV\" SET USUARIO_ENVIO_DADOS = ?1, DATA_ENVIO_DADOS = datetime('now','localtime') "
                                    "WHERE CODIGO_EMPRESA = ?2 AND ATIVO = 1"),
                     {c.user, company});
    });
}

} // namespace rg::sql
