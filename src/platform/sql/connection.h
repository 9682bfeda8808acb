#pragma once
// Embedded Oracle-dialect database: a connection over SQLite that accepts the
// Oracle SQL the back office sends and honours its value semantics.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace rg::sql {

// An error of the database, carrying the Oracle code ("ORA-00001") and text.
class Error : public std::runtime_error {
public:
    Error(int code, const QString& message);
    int code() const { return code_; }            // 1 for ORA-00001, 0 when unknown
    QString message() const { return message_; }  // "ORA-00001: unique constraint (...) violated"
private:
    int code_;
    QString message_;
};

// Kind of a bound value; a null keeps its kind (a null date is still a date).
enum class ParamType { Auto, Text, Integer, Float, DateTime, Blob };

struct Param {
    QString name;   // without the colon, compared without case
    QVariant value; // null QVariant or empty text means NULL
    ParamType type = ParamType::Auto;
};
using Params = std::vector<Param>;

enum class ColumnType { Text, Integer, Float, DateTime, Blob, Unknown };

struct Column {
    QString name;      // as Oracle reports it: upper case unless quoted
    QString declType;  // declared column type when the column comes from a table
    ColumnType type = ColumnType::Unknown;
};

// A fully read result.
struct ResultSet {
    std::vector<Column> columns;
    std::vector<std::vector<QVariant>> rows;
    int columnIndex(const QString& name) const; // -1 when absent; case-insensitive
};

class Connection;
class RoutineContext;
class Routines;

// Bodies of server routines; arguments arrive evaluated, NULL as a null
// QVariant. A body reports a failure by throwing Error.
using FunctionBody = std::function<QVariant(RoutineContext& ctx, const QVariantList& args)>;
using ProcedureBody = std::function<void(RoutineContext& ctx, const QVariantList& args)>;
// Sees the text of each statement a connection is given, before it runs.
using StatementObserver = std::function<void(Connection& c, const QString& sql)>;

// A streaming result, for large reports: rows are read one by one.
class Cursor {
public:
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    const std::vector<Column>& columns() const;
    bool next();                     // false at the end
    QVariant value(int column) const;
private:
    friend class Connection;
    struct Impl;
    explicit Cursor(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

struct OpenOptions {
    bool create = false;        // create the file when missing
    int busyTimeoutMs = 10000;  // wait for another process's write lock
    bool durable = true;        // flush every commit to disk (throw-away test copies need not)
};

class Connection {
public:
    // A file of the embedded database, or a PostgreSQL server's database as
    // "postgresql://USER@HOST[:PORT]/DBNAME" (the password from PGPASSWORD or
    // ~/.pgpass; a location holding one is refused).
    static std::unique_ptr<Connection> open(const QString& path, const OpenOptions& options = {});
    static bool isServerLocation(const QString& location);
    bool isServer() const;
    // Text in the server's own SQL (PostgreSQL), run as it stands, several
    // statements at once: the schema's server functions. Not for the
    // embedded database.
    void executeServerScript(const QString& script);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString path() const;

    // Session: the Oracle user name.
    void setUser(const QString& user);
    QString user() const;
    // Named values of the session (an application context) that routines and
    // observers read; a null value removes the name. Names compare without case.
    void setSessionValue(const QString& name, const QVariant& value);
    QVariant sessionValue(const QString& name) const;

    // The database's own objects, installed by whoever opens the database.
    // Server routines by their Oracle name, "OWNER.NAME" or
    // "OWNER.PACKAGE.NAME"; statements may call them with or without the
    // owner. A function is called inside expressions, a procedure as a
    // statement of a block. Registering a name again replaces the routine.
    void registerFunction(const QString& name, int minArgs, int maxArgs, FunctionBody body);
    void registerProcedure(const QString& name, int minArgs, int maxArgs, ProcedureBody body);
    // The schemas in which unqualified table, view and sequence names are
    // looked up, in order; unqualified objects are created in the first.
    // Empty (the default): the schema of the session user.
    void setSchemaSearchPath(const QStringList& schemas);
    QStringList schemaSearchPath() const;
    // Observers see every statement given to query, execute and openCursor
    // (not those that routines run). Returns a key for removeStatementObserver.
    int addStatementObserver(StatementObserver observer);
    void removeStatementObserver(int key);

    // Run one statement or anonymous block. Queries are fully read.
    ResultSet query(const QString& sql, const Params& params = {});
    // DML, DDL, blocks: returns rows affected (0 for DDL and blocks).
    long long execute(const QString& sql, const Params& params = {});
    std::unique_ptr<Cursor> openCursor(const QString& sql, const Params& params = {});
    // True when the text is a query (SELECT / WITH).
    static bool isQuery(const QString& sql);
    // The parameter names the statement uses, in order of first appearance.
    static QStringList parameterNames(const QString& sql);

    // Run a SQL*Plus-style script: statements end with ";" at line end,
    // PL/SQL blocks with a line holding "/".
    void executeScript(const QString& script);
    static QStringList splitScript(const QString& script);

    // Explicit transactions (otherwise every statement commits by itself).
    void begin();
    void commit();    // no-op when no transaction is open
    void rollback();  // no-op when no transaction is open
    bool inTransaction() const;

    // The text a statement translates to (for tests and diagnostics); on a
    // server the binds' types in it follow the values given.
    QString translate(const QString& sql, const Params& params = {});

    // Stops the statement running now (safe from another thread): it ends
    // with ORA-01013. No effect while nothing runs.
    void cancel();
    // Called about every `steps` steps of a running statement; returning
    // false stops it (ORA-01013). The screens use it to keep a Cancel button
    // alive during a long query. An empty function removes it.
    void setProgressHandler(std::function<bool()> handler, int steps = 100000);

    struct Impl;
    Impl* impl() { return d.get(); }
private:
    explicit Connection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// What a server routine may do while it runs: statements in the Oracle
// dialect on the same session (inside the statement or block that called it,
// never seen by the statement observers) and the session's values.
class RoutineContext {
public:
    ResultSet query(const QString& sql, const Params& params = {});
    long long execute(const QString& sql, const Params& params = {});
    QString user() const;
    QVariant sessionValue(const QString& name) const;
private:
    friend class Routines;
    explicit RoutineContext(Connection::Impl& c) : c_(c) {}
    Connection::Impl& c_;
};

// Values in the database's text form: dates as "YYYY-MM-DD HH:MM:SS".
QString dateToText(const QDateTime& dt);
QDateTime textToDate(const QString& text); // invalid when the text is no date
bool looksLikeDate(const QString& text);

} // namespace rg::sql
