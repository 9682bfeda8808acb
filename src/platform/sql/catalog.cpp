// The catalogue: tables and views by their Oracle names (with synonyms and
// the schema search path), sequences, constraints and session-private
// tables, kept in the engine's own bookkeeping tables beside SQLite's, and
// the DDL that changes them.
#include "connection_impl.h"

#include "statement_guard.h"

#include <sqlite3.h>

namespace rg::sql {

void Connection::Impl::createCatalogTables()
{
    // IF NOT EXISTS lets this run on every open of an existing database.
    exec("CREATE TABLE IF NOT EXISTS __RG_SEQUENCES (NAME TEXT PRIMARY KEY, NEXT_VALUE INTEGER NOT NULL, INCREMENT_BY INTEGER NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS __RG_SYNONYMS (NAME TEXT PRIMARY KEY, TARGET TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS __RG_CONSTRAINTS (NAME TEXT PRIMARY KEY, KIND TEXT, TABLE_NAME TEXT, COLUMNS TEXT, REF_TABLE TEXT)");
    exec("CREATE TABLE IF NOT EXISTS __RG_TEMP_TABLES (NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL)");
    exec("CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1))");
    // DUAL gets its single 'X' row only while it is empty, so running this again never adds a
    // second row.
    exec("INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL)");
}

void Connection::Impl::loadCatalog()
{
    // Every map is rebuilt from scratch, so a dropped object also leaves the lookups.
    tables.clear();
    byBareName.clear();
    synonyms.clear();
    sequences.clear();
    constraints.clear();
    auto addTable = [&](const QString& n) {
        // tables maps the upper-cased name to the name as stored. byBareName lists each object
        // under the part after its last dot, so "HR.EMP" and "EMP" both appear under EMP.
        tables.insert(n.toUpper(), n);
        int dot = n.lastIndexOf(u'.');
        byBareName[(dot < 0 ? n : n.mid(dot + 1)).toUpper()].append(n);
    };
    // Tables and views of sqlite_temp_master are included, so session-private tables resolve like
    // any other.
    ResultSet r = sqliteQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') "
                                             "UNION SELECT name FROM sqlite_temp_master WHERE type IN ('table','view')"), {});
    for (auto& row : r.rows) {
        QString n = row[0].toString();
        // SQLite's own tables and the engine's __RG_ bookkeeping tables never become visible by
        // name.
        if (n.startsWith(QLatin1String("sqlite_")) || n.startsWith(QLatin1String("__RG_"))) continue;
        addTable(n);
    }
    for (auto& row : sqliteQuery(QStringLiteral("SELECT NAME, TARGET FROM __RG_SYNONYMS"), {}).rows)
        synonyms.insert(row[0].toString(), row[1].toString());
    for (auto& row : sqliteQuery(QStringLiteral("SELECT NAME FROM __RG_SEQUENCES"), {}).rows) sequences.insert(row[0].toString(), true);
    for (auto& row : sqliteQuery(QStringLiteral("SELECT NAME, KIND, TABLE_NAME, COLUMNS, REF_TABLE FROM __RG_CONSTRAINTS"), {}).rows)
        constraints.push_back({row[0].toString(), row[1].toString(), row[2].toString(), row[3].toString().split(u','), row[4].toString()});
}

void Connection::Impl::invalidate()
{
    // When pg is set, only the translation caches are emptied and serverLoadCatalog reloads; the
    // SQLite statement cache below is not touched.
    if (pg) {
        translations.clear();
        columnTypes.clear();
        serverLoadCatalog();
        return;
    }
    translations.clear();
    columnTypes.clear();
    // Statements marked busy are skipped, so a caller still stepping one keeps a live handle;
    // every other cached statement is finalized and dropped.
    for (auto it = statements.begin(); it != statements.end();) {
        if (it->busy) { ++it; continue; }
        sqlite3_finalize(it->stmt);
        it = statements.erase(it);
    }
    loadCatalog();
}

QString Connection::Impl::resolveTable(const QString& schema, const QString& name) const
{
    // With a schema, only schema.name counts, as a synonym or as a table. A synonym's target is
    // looked up in tables, so a synonym whose target is missing gives an empty name.
    if (!schema.isEmpty()) {
        const QString key = schema + u'.' + name;
        auto s = synonyms.constFind(key);
        if (s != synonyms.constEnd()) return tables.value(s.value());
        return tables.value(key);
    }
    auto t = tables.constFind(name);
    if (t != tables.constEnd()) return t.value(); // DUAL and objects without schema
    // Next, each schema of the search path is tried in order, a synonym before a table with the
    // same key.
    for (const QString& sc : searchPath()) {
        const QString key = sc + u'.' + name;
        auto s = synonyms.constFind(key);
        if (s != synonyms.constEnd()) return tables.value(s.value());
        auto q = tables.constFind(key);
        if (q != tables.constEnd()) return q.value();
    }
    // Last comes any object with that bare name; with several, the first one listed wins.
    const QStringList cands = byBareName.value(name);
    return cands.isEmpty() ? QString() : cands.first();
}

QString Connection::Impl::resolveSequence(const QString& schema, const QString& name) const
{
    if (!schema.isEmpty()) {
        const QString key = schema + u'.' + name;
        // A synonym counts only when its target is itself a sequence.
        if (sequences.contains(key)) return key;
        auto s = synonyms.constFind(key);
        if (s != synonyms.constEnd() && sequences.contains(s.value())) return s.value();
        return QString();
    }
    for (const QString& sc : searchPath()) {
        const QString key = sc + u'.' + name;
        if (sequences.contains(key)) return key;
    }
    // Without a match on the search path, any sequence whose name ends in ".NAME" is taken, the
    // first one met.
    for (auto it = sequences.constBegin(); it != sequences.constEnd(); ++it)
        if (it.key().endsWith(u'.' + name)) return it.key();
    return QString();
}

const RoutineInfo* Connection::Impl::resolveRoutine(const QStringList& parts) const
{
    return routines ? routines->find(parts) : nullptr;
}

long long Connection::Impl::nextSequenceValue(const QString& name)
{
    // only a row as CREATE SEQUENCE writes it moves, and never past the
    // integers it can hold
    ResultSet r = sqliteQuery(QStringLiteral("UPDATE __RG_SEQUENCES SET NEXT_VALUE = NEXT_VALUE + INCREMENT_BY WHERE NAME = ?1 "
                                             "AND typeof(NEXT_VALUE) = 'integer' AND typeof(INCREMENT_BY) = 'integer' "
                                             "AND ((INCREMENT_BY > 0 AND NEXT_VALUE <= 9223372036854775807 - INCREMENT_BY) "
                                             "OR (INCREMENT_BY < 0 AND NEXT_VALUE >= (-9223372036854775807 - 1) - INCREMENT_BY)) "
                                             "RETURNING NEXT_VALUE - INCREMENT_BY"), {name});
    // An empty RETURNING means either that no such row exists or that the step would overflow; the
    // second query tells the two apart.
    if (r.rows.empty()) {
        if (sqliteQuery(QStringLiteral("SELECT 1 FROM __RG_SEQUENCES WHERE NAME = ?1"), {name}).rows.empty())
            throw Error(2289, QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(name));
        throw Error(8004, QStringLiteral("ORA-08004: sequence %1.NEXTVAL exceeds MAXVALUE and cannot be instantiated").arg(name));
    }
    // The returned value is the one before the step: a sequence starting at 1 with increment 1
    // yields 1 and stores 2.
    long long v = r.rows[0][0].toLongLong();
    // CURRVAL reads this per-connection record, so it fails until NEXTVAL has run once for that
    // sequence here.
    currval.insert(name, v);
    return v;
}

long long Connection::Impl::currentSequenceValue(const QString& name)
{
    auto it = currval.constFind(name);
    if (it == currval.constEnd())
        throw Error(8002, QStringLiteral("ORA-08002: sequence %1.CURRVAL is not yet defined in this session").arg(name));
    return it.value();
}

void Connection::Impl::runDdl(const Translated& t)
{
    // Multi-step DDL runs each step through runDdl in turn. Each step then invalidates on its own,
    // and this call returns without a final invalidate.
    if (pg) return serverRunDdl(t);
    if (!t.steps.empty()) {
        for (const auto& s : t.steps) runDdl(s);
        return;
    }
    switch (t.special) {
    case Translated::Special::CreateSequence: {
        // Only the in-memory set is checked; the invalidate at the end of each DDL keeps it
        // current.
        if (sequences.contains(t.objectName))
            throw Error(955, QStringLiteral("ORA-00955: name is already used by an existing object (%1)").arg(t.objectName));
        sqliteExec(QStringLiteral("INSERT INTO __RG_SEQUENCES (NAME, NEXT_VALUE, INCREMENT_BY) VALUES (?1, ?2, ?3)"),
                   {t.objectName, t.start, t.increment});
        break;
    }
    case Translated::Special::DropSequence:
        // A drop that deletes no row raises ORA-02289.
        if (sqliteExec(QStringLiteral("DELETE FROM __RG_SEQUENCES WHERE NAME = ?1"), {t.objectName}) == 0)
            throw Error(2289, QStringLiteral("ORA-02289: sequence does not exist (%1)").arg(t.objectName));
        break;
    case Translated::Special::CreateSynonym:
        // INSERT OR REPLACE lets a new synonym overwrite an existing one of the same name.
        sqliteExec(QStringLiteral("INSERT OR REPLACE INTO __RG_SYNONYMS (NAME, TARGET) VALUES (?1, ?2)"), {t.objectName, t.target});
        break;
    case Translated::Special::DropSynonym:
        sqliteExec(QStringLiteral("DELETE FROM __RG_SYNONYMS WHERE NAME = ?1"), {t.objectName});
        break;
    case Translated::Special::None: {
        // one statement, prepared and run like any other
        sqlite3_stmt* stmt = nullptr;
        int rc = prepareSingle(db, t.sql.toUtf8(), 0, &stmt);
        // The guard finalizes the statement on every exit, including when raise throws.
        // sqlite3_finalize on a null handle after a failed prepare does nothing.
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{stmt};
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        // rc holds the prepare code when preparing failed and the step code otherwise; either
        // failure is raised with t for context.
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) raise(rc == SQLITE_OK ? SQLITE_ERROR : rc, &t);
        // The temporary table's DDL is recorded only after the table was created without error.
        if (t.temporary)
            sqliteExec(QStringLiteral("INSERT OR REPLACE INTO __RG_TEMP_TABLES (NAME, DDL) VALUES (?1, ?2)"), {t.table, t.sql});
        for (const auto& c : t.constraints)
            sqliteExec(QStringLiteral("INSERT OR REPLACE INTO __RG_CONSTRAINTS (NAME, KIND, TABLE_NAME, COLUMNS, REF_TABLE) VALUES (?1, ?2, ?3, ?4, ?5)"),
                       {c.name, c.kind, c.table, c.columns.join(u','), c.refTable});
        // Dropping a table removes every constraint recorded against it.
        if (t.dropsObjects && !t.table.isEmpty())
            sqliteExec(QStringLiteral("DELETE FROM __RG_CONSTRAINTS WHERE TABLE_NAME = ?1"), {t.table});
        break;
    }
    }
    // Every DDL reloads the catalogue and empties the caches, since translations and idle
    // statements may refer to objects that changed.
    invalidate();
}

} // namespace rg::sql
