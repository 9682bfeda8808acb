// SQLite's failures as Oracle's errors: constraint violations named after
// the constraint the catalogue knows, missing objects, locks, full disks,
// and the engine's limits and refusals.
#include "error_mapping.h"

#include "connection_impl.h"
#include "engine_limits.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace rg::sql {

Error valueTooLarge()
{
    return Error(6502, QStringLiteral("ORA-06502: numeric or value error: value larger than %1 bytes").arg(limits::kMaxValueBytes));
}

std::optional<Error> engineError(int rc, const QString& msg)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_INTERRUPT) return Error(1013, QStringLiteral("ORA-01013: user requested cancel of current operation"));
    if (msg.contains(QLatin1String("parser stack overflow")) || msg.contains(QLatin1String("Expression tree is too large")))
        return limits::nestingError();
    if (msg.startsWith(QLatin1String("too many arguments on function")))
        return Error(939, QStringLiteral("ORA-00939: too many arguments for function (%1)").arg(msg.section(u' ', 4)));
    if (msg.startsWith(QLatin1String("too many ")) || msg.startsWith(QLatin1String("at most ")))
        return Error(36, QStringLiteral("ORA-00036: maximum number of recursive SQL levels (%1) exceeded (the statement is too large: %2)")
                             .arg(limits::kMaxNesting)
                             .arg(msg));
    if (msg.contains(QLatin1String("LIKE or GLOB pattern too complex")))
        return Error(6502, QStringLiteral("ORA-06502: numeric or value error: LIKE pattern too long or too complex"));
    if (msg.startsWith(QLatin1String("unrecognized token")))
        return Error(911, QStringLiteral("ORA-00911: invalid character (%1)").arg(msg));
    if (msg.contains(QLatin1String("statement too long")))
        return Error(900, QStringLiteral("ORA-00900: invalid SQL statement (longer than %1 bytes once translated)").arg(limits::kMaxStatementBytes));
    if (primary == SQLITE_TOOBIG) return valueTooLarge();
    if (primary == SQLITE_AUTH || msg.startsWith(QLatin1String("not authorized")))
        return Error(1031, QStringLiteral("ORA-01031: insufficient privileges (%1)").arg(msg));
    // "table S.T has no column named X"
    const int named = msg.indexOf(QLatin1String(" has no column named "));
    if (named > 0) return Error(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(msg.mid(named + 21)));
    // "4 values for 5 columns"
    static const QRegularExpression counts(QStringLiteral("^(\\d+) values for (\\d+) columns"));
    if (auto m = counts.match(msg); m.hasMatch())
        return m.captured(1).toLongLong() < m.captured(2).toLongLong() ? Error(947, QStringLiteral("ORA-00947: not enough values"))
                                                                      : Error(913, QStringLiteral("ORA-00913: too many values"));
    struct Fault {
        const char* starts;
        int code;
        const char* text;
    };
    static const Fault faults[] = {
        {"wrong number of arguments to function", 909, "ORA-00909: invalid number of arguments"},
        {"misuse of aggregate", 934, "ORA-00934: group function is not allowed here"},
        {"aggregate functions are not allowed", 934, "ORA-00934: group function is not allowed here"},
        {"misuse of window function", 30483, "ORA-30483: window functions are not allowed here"},
        {"SELECTs to the left and right of", 1789, "ORA-01789: query block has incorrect number of result columns"},
        {"sub-select returns", 913, "ORA-00913: too many values"},
        {"row value misused", 920, "ORA-00920: invalid relational operator"},
        {"datatype mismatch", 932, "ORA-00932: inconsistent datatypes"},
    };
    for (const Fault& f : faults)
        if (msg.startsWith(QLatin1String(f.starts))) return Error(f.code, QStringLiteral("%1 (%2)").arg(QLatin1String(f.text), msg));
    if (msg.contains(QLatin1String("ORDER BY term")))
        return Error(1785, QStringLiteral("ORA-01785: ORDER BY item must be the number of a SELECT-list expression (%1)").arg(msg));
    return std::nullopt;
}

[[noreturn]] void Connection::Impl::raise(int rc, const Translated* t)
{
    const int ext = sqlite3_extended_errcode(db);
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    static const QRegularExpression ora(QStringLiteral("^(?:ORA|PLS)-(\\d{5})"));
    auto m = ora.match(msg);
    if (m.hasMatch()) throw Error(m.captured(1).toInt(), msg);
    auto constraintFor = [&](const QString& kinds, const QString& table, const QStringList& cols) -> QString {
        for (const auto& c : constraints) {
            if (!kinds.contains(c.kind) || c.table != table) continue;
            if (cols.isEmpty()) return c.name;
            QStringList a = c.columns, b = cols;
            a.sort();
            b.sort();
            if (a == b) return c.name;
        }
        return QString();
    };
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
        // "UNIQUE constraint failed: S.T.A, S.T.B"
        QString list = msg.section(QStringLiteral(": "), 1);
        QStringList cols;
        QString table;
        for (const QString& item : list.split(QStringLiteral(", "))) {
            int dot = item.lastIndexOf(u'.');
            table = item.left(dot);
            cols << item.mid(dot + 1);
        }
        QString name = constraintFor(QStringLiteral("PU"), table, cols);
        if (name.isEmpty()) name = table;
        throw Error(1, QStringLiteral("ORA-00001: unique constraint (%1) violated").arg(name));
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
        QString item = msg.section(QStringLiteral(": "), 1);
        int dot = item.lastIndexOf(u'.');
        QString table = item.left(dot), col = item.mid(dot + 1);
        QString schema = table.section(u'.', 0, 0), bare = table.section(u'.', 1);
        if (t && t->kind == StmtKind::Update)
            throw Error(1407, QStringLiteral("ORA-01407: cannot update (\"%1\".\"%2\".\"%3\") to NULL").arg(schema, bare, col));
        throw Error(1400, QStringLiteral("ORA-01400: cannot insert NULL into (\"%1\".\"%2\".\"%3\")").arg(schema, bare, col));
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY: {
        if (t && t->kind == StmtKind::Delete) {
            QStringList names;
            for (const auto& c : constraints) if (c.kind == QLatin1String("R") && c.refTable == t->table) names << c.name;
            const QString name = names.size() == 1 ? names[0] : t->table;
            throw Error(2292, QStringLiteral("ORA-02292: integrity constraint (%1) violated - child record found").arg(name));
        }
        QStringList names;
        if (t) for (const auto& c : constraints) if (c.kind == QLatin1String("R") && c.table == t->table) names << c.name;
        // SQLite does not say which key failed: name it when the table has only one
        const QString name = names.size() == 1 ? names[0] : (t ? t->table : QString());
        throw Error(2291, QStringLiteral("ORA-02291: integrity constraint (%1) violated - parent key not found").arg(name));
    }
    case SQLITE_CONSTRAINT_CHECK: {
        QString n = msg.section(QStringLiteral(": "), 1);
        QString full = n;
        for (const auto& c : constraints) if (c.name.endsWith(u'.' + n)) { full = c.name; break; }
        throw Error(2290, QStringLiteral("ORA-02290: check constraint (%1) violated").arg(full));
    }
    default: break;
    }
    if (msg.startsWith(QLatin1String("no such table"))) throw Error(942, QStringLiteral("ORA-00942: table or view does not exist (%1)").arg(msg.section(QStringLiteral(": "), 1)));
    if (msg.startsWith(QLatin1String("no such column"))) {
        QString c = msg.section(QStringLiteral(": "), 1);
        throw Error(904, QStringLiteral("ORA-00904: \"%1\": invalid identifier").arg(c.remove(u'"')));
    }
    if (msg.startsWith(QLatin1String("no such function"))) throw Error(904, QStringLiteral("ORA-00904: %1: invalid identifier").arg(msg.section(QStringLiteral(": "), 1)));
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input")))
        throw Error(933, QStringLiteral("ORA-00933: SQL command not properly ended (%1)").arg(msg));
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
        throw Error(54, QStringLiteral("ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"));
    if (msg.contains(QLatin1String("ambiguous column name"))) throw Error(918, QStringLiteral("ORA-00918: column ambiguously defined (%1)").arg(msg.section(QStringLiteral(": "), 1)));
    if (msg.contains(QLatin1String("already exists"))) throw Error(955, QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(msg));
    if ((rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_READONLY)
        throw Error(1114, QStringLiteral("ORA-01114: IO error writing block to file (%1)").arg(msg));
    if (auto e = engineError(rc, msg)) throw *e;
    throw Error(0, msg);
}

} // namespace rg::sql
