#pragma once
// What reaches SQLite: one statement at a time, nothing that reaches outside
// the database file, and from the engine's bookkeeping tables only what the
// engine itself wrote there.
#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace rg::sql {

// Prepares exactly one statement. Text after its end raises ORA-00933, text
// without a statement ORA-00900. Returns SQLite's result code (stmt is set
// when it is SQLITE_OK).
int prepareSingle(sqlite3* db, const QByteArray& utf8, unsigned prepareFlags, sqlite3_stmt** stmt);

// From here on the connection refuses ATTACH, DETACH, PRAGMA, virtual tables
// and the SQLite functions that load code or touch files ("not authorized").
void restrictConnection(sqlite3* db);

// Re-creates a session-private table from its stored definition, provided
// that definition creates exactly that temporary table and nothing else.
// False when the definition was refused or failed.
bool replayTemporaryTable(sqlite3* db, const QString& name, const QString& ddl);

} // namespace rg::sql
