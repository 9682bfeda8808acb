/*
 * Enforces what reaches SQLite. prepareSingle prepares one statement and rejects any text after
 * it. restrictConnection installs restrictedAuthorizer as the connection's standing authorizer.
 * replayTemporaryTable swaps in replayAuthorizer, with a ReplayCheck holding the table name, for
 * one prepare only, then reinstates the restricted authorizer before stepping. SQLite consults
 * authorizers while it prepares, so every refusal shows up inside prepareSingle as a failed
 * prepare.
 */
#include "statement_guard.h"

#include "connection.h"

#include <cstring>
#include <sqlite3.h>

namespace rg::sql {

// After the statement only spaces, tabs, CR and LF may follow. "SELECT 1;" passes, because
// SQLite's tail starts after the semicolon, but "SELECT 1; -- x" fails with ORA-00933. Text that
// is only whitespace or comments prepares to no statement and raises ORA-00900.
int prepareSingle(sqlite3* db, const QByteArray& utf8, unsigned prepareFlags, sqlite3_stmt** stmt)
{
    *stmt = nullptr;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), prepareFlags, stmt, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        return rc;
    }
    const char* end = utf8.constData() + utf8.size();
    const char* p = tail ? tail : end;
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
    if (p < end) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
        throw Error(933, QStringLiteral("ORA-00933: SQL command not properly ended (text after the end of the statement)"));
    }
    if (!*stmt) throw Error(900, QStringLiteral("ORA-00900: invalid SQL statement (no statement)"));
    return SQLITE_OK;
}

namespace {

bool isFunction(const char* name, const char* wanted) { return name && sqlite3_stricmp(name, wanted) == 0; }

int restrictedAuthorizer(void*, int action, const char* a1, const char* a2, const char*, const char*)
{
    switch (action) {
    case SQLITE_PRAGMA:
        // the engine's own reading of a table's declared columns; these
        // pragmas only read the schema
        if (isFunction(a1, "table_info") || isFunction(a1, "table_xinfo") || isFunction(a1, "index_list") ||
            isFunction(a1, "index_info") || isFunction(a1, "foreign_key_list"))
            return SQLITE_OK;
        // reading the busy timeout (FOR UPDATE NOWAIT lifts it for a moment)
        if (isFunction(a1, "busy_timeout") && !a2) return SQLITE_OK;
        return SQLITE_DENY;
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_VTABLE:
        return SQLITE_DENY;
    case SQLITE_FUNCTION:
        if (isFunction(a2, "load_extension") || isFunction(a2, "fts3_tokenizer") || isFunction(a2, "readfile") ||
            isFunction(a2, "writefile") || isFunction(a2, "edit"))
            return SQLITE_DENY;
        return SQLITE_OK;
    default:
        (void)a1;
        return SQLITE_OK;
    }
}

// What a stored temporary-table definition may do while it is prepared.
struct ReplayCheck {
    QByteArray name;
    // Set when the statement creates the temporary table with exactly this name.
    bool createsIt = false;
    // Set by any denied action. replayTemporaryTable checks it alongside the prepare result.
    bool refused = false;
};

// True for names starting with "ora_" (case-sensitive prefix), or equal, ignoring case, to one of
// the six listed built-ins.
bool engineFunction(const char* name)
{
    if (!name) return false;
    if (std::strncmp(name, "ora_", 4) == 0) return true;
    for (const char* f : {"datetime", "coalesce", "nullif", "count", "min", "max"})
        if (sqlite3_stricmp(name, f) == 0) return true;
    return false;
}

// Allows only creating the named temporary table and its indexes (for an index, a2 is the table).
// It allows insert, update and read only in the temp database, on that table or
// sqlite_temp_master, where SQLite records the new schema row. It allows only engine functions.
// Everything else is denied, including a CREATE TABLE in main. Names are compared byte for byte,
// so case must match.
int replayAuthorizer(void* p, int action, const char* a1, const char* a2, const char* db, const char*)
{
    auto* c = static_cast<ReplayCheck*>(p);
    const bool temp = db && std::strcmp(db, "temp") == 0;
    bool ok = false;
    switch (action) {
    case SQLITE_CREATE_TEMP_TABLE:
        ok = a1 && c->name == a1;
        if (ok) c->createsIt = true;
        break;
    case SQLITE_CREATE_TEMP_INDEX: // the indexes of its keys
        ok = a2 && c->name == a2;
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_READ:
        ok = temp && a1 && (std::strcmp(a1, "sqlite_temp_master") == 0 || c->name == a1);
        break;
    case SQLITE_FUNCTION: // named in defaults and checks
        ok = engineFunction(a2);
        break;
    default:
        break;
    }
    if (!ok) c->refused = true;
    return ok ? SQLITE_OK : SQLITE_DENY;
}

} // namespace

void restrictConnection(sqlite3* db)
{
    sqlite3_set_authorizer(db, restrictedAuthorizer, nullptr);
}

// Returns true only when the prepare succeeded, no action was refused, the named table was
// created, and the step reached SQLITE_DONE.
bool replayTemporaryTable(sqlite3* db, const QString& name, const QString& ddl)
{
    ReplayCheck check;
    check.name = name.toUtf8();
    const QByteArray text = ddl.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_set_authorizer(db, replayAuthorizer, &check);
    int rc = SQLITE_ERROR;
    try {
        rc = prepareSingle(db, text, 0, &stmt);
    } catch (const Error&) {
        rc = SQLITE_ERROR;
    }
    // Reinstated on every path, including after prepareSingle threw, so the connection never stays
    // under the replay authorizer.
    restrictConnection(db);
    if (rc != SQLITE_OK || check.refused || !check.createsIt) {
        sqlite3_finalize(stmt);
        return false;
    }
    rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

} // namespace rg::sql
