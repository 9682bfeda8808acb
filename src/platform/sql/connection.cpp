// The connection: opening the file with the engine's settings, the session
// (user, values, routines, search path, observers), statements in and
// results out, transactions, and stopping a running statement.
#include "connection_impl.h"

#include "engine_limits.h"
#include "pg_session.h"
#include "statement_guard.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace rg::sql {

// Keeps the code and the QString message; what() gives the same text as a std::string, so a caller
// catching std::runtime_error still sees the full message.
Error::Error(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

Connection::Impl::~Impl()
{
    // Prepared statements are finalized before the handle is closed; with statements still open,
    // sqlite3_close_v2 only marks the handle for a deferred close.
    for (auto& s : statements) sqlite3_finalize(s.stmt);
    statements.clear();
    if (db) sqlite3_close_v2(db);
}

// self lets notifyObservers hand observers the public Connection; Impl does not own it.
Connection::Connection(std::unique_ptr<Impl> impl) : d(std::move(impl)) { d->self = this; }
Connection::~Connection() = default;

bool Connection::isServerLocation(const QString& location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

bool Connection::isServer() const { return d->pg != nullptr; }

std::unique_ptr<Connection> Connection::open(const QString& path, const OpenOptions& options)
{
    // A server location skips all of the SQLite setup below.
    if (isServerLocation(path)) return std::unique_ptr<Connection>(new Connection(Impl::openServer(path, options)));
    // Without create, a missing file fails with ORA-01034; ":memory:" is exempt because it never
    // exists on disk.
    if (!options.create && path != QLatin1String(":memory:") && !QFileInfo::exists(path))
        throw Error(1034, QStringLiteral("ORA-01034: database not available (%1 does not exist)").arg(path));
    auto impl = std::make_unique<Impl>();
    impl->path = path;
    QByteArray u = path.toUtf8();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(u.constData(), &impl->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // On failure impl->db is usually still set and carries the message; when the exception
        // unwinds, impl's destructor closes that half-opened handle.
        QString m = impl->db ? QString::fromUtf8(sqlite3_errmsg(impl->db)) : QStringLiteral("out of memory");
        throw Error(1034, QStringLiteral("ORA-01034: database not available (%1: %2)").arg(path, m));
    }
    // raise then receives extended result codes, such as SQLITE_CONSTRAINT_UNIQUE rather than
    // plain SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(impl->db, 1);
    // a double-quoted name is always a name, never a text literal
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(impl->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // While another process holds the lock, SQLite waits up to busyTimeoutMs (10000 by default)
    // before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(impl->db, options.busyTimeoutMs);
    // bounded values and statements; a statement can be stopped while it runs
    sqlite3_limit(impl->db, SQLITE_LIMIT_LENGTH, limits::kMaxValueBytes);
    sqlite3_limit(impl->db, SQLITE_LIMIT_SQL_LENGTH, limits::kMaxStatementBytes);
    // SQLite leaves foreign keys off on each new connection, so every open turns them on again.
    impl->exec("PRAGMA foreign_keys = ON");
    impl->exec("PRAGMA case_sensitive_like = ON");
    if (path != QLatin1String(":memory:")) {
        // An in-memory database takes neither WAL nor the synchronous setting.
        impl->exec("PRAGMA journal_mode = WAL");
        // a committed save survives a crash
        impl->exec(options.durable ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    }
    // The catalog tables must exist before the __RG_TEMP_TABLES query below and before loadCatalog
    // reads them.
    impl->createCatalogTables();
    registerFunctions(impl->db, impl.get());
    registerStoreFunctions(impl->db);
    // Routines keeps a reference to *impl, and the Connection owns impl, so the reference lives
    // exactly as long as the routines do.
    impl->routines = std::make_unique<Routines>(*impl);
    restrictConnection(impl->db);
    // tables whose rows belong to the session, as CREATE GLOBAL TEMPORARY
    // TABLE wrote them: a definition that does anything else is not run
    for (auto& row : impl->sqliteQuery(QStringLiteral("SELECT NAME, DDL FROM __RG_TEMP_TABLES"), {}).rows)
        replayTemporaryTable(impl->db, row[0].toString(), row[1].toString());
    impl->loadCatalog();
    return std::unique_ptr<Connection>(new Connection(std::move(impl)));
}

QString Connection::path() const { return d->path; }
void Connection::setUser(const QString& user)
{
    // " sales " is stored as "SALES".
    d->user = user.trimmed().toUpper();
    if (d->pg) d->serverSetSession(QStringLiteral("USER"), d->user);
    // without a search path, unqualified names belong to the user
    if (d->schemaOrder.isEmpty()) d->translations.clear();
}
QString Connection::user() const { return d->user; }

void Connection::setSessionValue(const QString& name, const QVariant& value)
{
    // the server's functions read the session's values too
    if (d->pg && d->sessionValues.value(name.toUpper()) != value) d->serverSetSession(name, value);
    // Upper-casing makes "Branch" and "BRANCH" one key.
    if (value.isNull()) d->sessionValues.remove(name.toUpper());
    else d->sessionValues.insert(name.toUpper(), value);
}

QVariant Connection::sessionValue(const QString& name) const { return d->sessionValues.value(name.toUpper()); }

void Connection::registerFunction(const QString& name, int minArgs, int maxArgs, FunctionBody body)
{
    d->routines->addFunction(name, minArgs, maxArgs, std::move(body));
}

void Connection::registerProcedure(const QString& name, int minArgs, int maxArgs, ProcedureBody body)
{
    d->routines->addProcedure(name, minArgs, maxArgs, std::move(body));
}

void Connection::setSchemaSearchPath(const QStringList& schemas)
{
    // Each schema name is trimmed and upper-cased as the user is; cached translations are cleared
    // because they hold names resolved through the old path.
    QStringList upper;
    for (const QString& s : schemas) upper << s.trimmed().toUpper();
    d->schemaOrder = upper;
    d->translations.clear();
}

QStringList Connection::schemaSearchPath() const { return d->schemaOrder; }

int Connection::addStatementObserver(StatementObserver observer)
{
    // Keys start at 1 and rise with each call, so a key is never handed out twice on one
    // connection; removing an unknown key does nothing.
    d->observers.emplace_back(++d->lastObserverKey, std::move(observer));
    return d->lastObserverKey;
}

void Connection::removeStatementObserver(int key)
{
    std::erase_if(d->observers, [key](const auto& o) { return o.first == key; });
}

void Connection::Impl::notifyObservers(const QString& sql)
{
    // an observer may add or remove observers
    for (size_t i = 0; i < observers.size(); ++i) {
        // The observer is copied and the size is read again on each pass, so an observer that adds
        // or removes entries (which may reallocate the vector) does not invalidate the one
        // running.
        StatementObserver o = observers[i].second;
        o(*self, sql);
    }
}

ResultSet Connection::query(const QString& sql, const Params& params)
{
    // Observers see the text before it runs, even when it then fails.
    d->notifyObservers(sql);
    return d->queryText(sql, params);
}

long long Connection::execute(const QString& sql, const Params& params)
{
    d->notifyObservers(sql);
    return d->executeText(sql, params);
}

void Connection::executeScript(const QString& script)
{
    // Each piece goes through execute, so observers see every statement, and the first failure
    // throws and skips the rest.
    for (const QString& s : splitScript(script)) execute(s);
}

void Connection::begin()
{
    if (d->pg) {
        if (d->serverInTransaction()) throw Error(0, QStringLiteral("a transaction is already open"));
        d->serverExec(QStringLiteral("BEGIN"));
        return;
    }
    if (!sqlite3_get_autocommit(d->db)) throw Error(0, QStringLiteral("a transaction is already open"));
    // IMMEDIATE takes the write lock at once, waiting up to the busy timeout, so a later write
    // inside the transaction does not fail for want of that lock.
    d->exec("BEGIN IMMEDIATE");
}

void Connection::commit()
{
    if (d->pg) {
        if (d->serverInTransaction()) d->serverExec(QStringLiteral("COMMIT"));
        return;
    }
    // Autocommit on means no transaction is open, so there is nothing to commit.
    if (sqlite3_get_autocommit(d->db)) return;
    // COMMIT runs through sqlite3_exec directly so that a failing code reaches raise, which throws
    // Error.
    int rc = sqlite3_exec(d->db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) d->raise(rc, nullptr);
}

void Connection::rollback()
{
    if (d->pg) {
        if (!d->serverInTransaction()) return;
        d->serverExec(QStringLiteral("ROLLBACK"));
        // the session's values set inside the transaction went with it
        d->serverSetSession(QStringLiteral("USER"), d->user);
        for (auto it = d->sessionValues.constBegin(); it != d->sessionValues.constEnd(); ++it) d->serverSetSession(it.key(), it.value());
        return;
    }
    if (sqlite3_get_autocommit(d->db)) return;
    d->exec("ROLLBACK");
}

bool Connection::inTransaction() const { return d->pg ? d->serverInTransaction() : !sqlite3_get_autocommit(d->db); }

void Connection::cancel()
{
    if (d->pg) {
        d->serverCancel();
        return;
    }
    // The running statement stops with SQLITE_INTERRUPT; with nothing running, the call has no
    // lasting effect.
    sqlite3_interrupt(d->db);
}

namespace {
// SQLite stops the statement when this returns nonzero: that is, when a handler is set and returns
// false. No exception may cross back into SQLite's C code.
int onProgress(void* p)
{
    auto* d = static_cast<Connection::Impl*>(p);
    try {
        return d->progress && !d->progress() ? 1 : 0;
    } catch (...) {
        return 1; // a handler that fails stops the statement
    }
}
} // namespace

void Connection::setProgressHandler(std::function<bool()> handler, int steps)
{
    d->progress = std::move(handler);
    // On a server the handler is only stored.
    if (d->pg) return; // asked while the server works on a statement
    // SQLite disables the handler for a step count below 1, so 0 or a negative count is raised to
    // 1 to keep it active.
    if (d->progress) sqlite3_progress_handler(d->db, std::max(steps, 1), onProgress, d.get());
    else sqlite3_progress_handler(d->db, 0, nullptr, nullptr);
}

// A block is rendered as its steps joined by ";\n": an insert, a commit and a call give "INSERT
// ...;\nCOMMIT;\nCALL NAME(args)", where a call step's sql holds its argument list.
QString Connection::translate(const QString& sql, const Params& params)
{
    auto t = d->translation(sql, &params);
    if (t->kind == StmtKind::Block) {
        QStringList parts;
        for (const auto& s : t->steps) {
            if (s.kind == StmtKind::Commit) parts << QStringLiteral("COMMIT");
            else if (s.kind == StmtKind::Call) parts << QStringLiteral("CALL %1(%2)").arg(s.routine->name, s.sql);
            else parts << s.sql;
        }
        return parts.join(QStringLiteral(";\n"));
    }
    return t->sql;
}

} // namespace rg::sql
