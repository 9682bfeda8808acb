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
    static std::unique_ptr<Connection> open(const QString& path, const OpenOptions& options = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QString path() const;

    // Session: the Oracle user name, the company and the screen in use.
    void setUser(const QString& user);
    QString user() const;
    void setCompany(int company);          // 0: the user's default company
    int company() const;
    void setProgram(const QString& program); // the screen's program number ("9065")
    QString program() const;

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

    // The SQLite text a statement translates to (for tests and diagnostics).
    QString translate(const QString& sql);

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

// Values in the database's text form: dates as "YYYY-MM-DD HH:MM:SS".
QString dateToText(const QDateTime& dt);
QDateTime textToDate(const QString& text); // invalid when the text is no date
bool looksLikeDate(const QString& text);

} // namespace rg::sql
