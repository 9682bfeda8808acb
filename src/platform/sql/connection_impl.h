#pragma once
// Inside of a connection, shared by the connection and the server routines.
#include "coltypes.h"
#include "connection.h"
#include "functions.h"
#include "translator.h"

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace rg::sql {

class Routines;
struct PgSession;

struct Connection::Impl : public CatalogView, public FunctionHost {
    sqlite3* db = nullptr;
    std::unique_ptr<PgSession> pg;              // set: a PostgreSQL server instead of SQLite (pg_backend.cpp)
    QString path;
    QString user = QStringLiteral("RETAGUARDA");
    QHash<QString, QVariant> sessionValues;     // names in upper case
    Connection* self = nullptr;

    // catalog
    QHash<QString, QString> tables;             // "SALES.ORDERS" -> SQLite name (tables and views)
    QHash<QString, QStringList> byBareName;     // "ORDERS" -> SQLite names
    QHash<QString, QString> synonyms;           // "SHOP.ORDERS" -> "SALES.ORDERS"
    QHash<QString, bool> sequences;
    std::vector<ConstraintInfo> constraints;
    QHash<QString, long long> currval;          // per session
    std::unique_ptr<Routines> routines;
    QStringList schemaOrder;                    // empty: the user's schema
    std::vector<std::pair<int, StatementObserver>> observers;
    int lastObserverKey = 0;

    // caches
    QHash<QString, std::shared_ptr<const Translated>> translations;
    struct CachedStmt {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };
    QHash<QString, CachedStmt> statements;

    // limits and the way to stop a running statement
    int textLimitChars = 4000;           // functions' longest text (SQL; PL/SQL while a call's arguments are read)
    std::function<bool()> progress;      // false: stop the statement (ORA-01013)

    ~Impl() override;

    void createCatalogTables();
    void loadCatalog();
    void invalidate();

    // CatalogView
    QString resolveTable(const QString& schema, const QString& name) const override;
    QString resolveSequence(const QString& schema, const QString& name) const override;
    const RoutineInfo* resolveRoutine(const QStringList& parts) const override;
    QString defaultSchema() const override { return schemaOrder.isEmpty() ? user : schemaOrder.first(); }
    QStringList searchPath() const { return schemaOrder.isEmpty() ? QStringList{user} : schemaOrder; }
    const TableColumns* tableColumns(const QString& table) const override;
    QStringList resultTypes(const QString& query) const override;
    bool postgres() const override { return pg != nullptr; }
    QString objectSql(const QString& resolved) const override;
    char bindKind(const QString& name) const override { return bindKinds.value(name.toUpper(), 0); }
    QHash<QString, char> bindKinds; // the values of the statement being translated for the server
    // Fits a bind stored whole into a column (see StoreBind) once it is bound.
    void fitBind(sqlite3_stmt* stmt, int index, const Param& param, const StoreBind& target);

    // declared column types, read when a statement first stores into a table
    bool enforceTypes = true; // off only to measure what enforcement costs
    mutable QHash<QString, std::shared_ptr<const TableColumns>> columnTypes;

    // FunctionHost
    QString sessionUser() const override { return user; }
    long long nextSequenceValue(const QString& name) override;
    long long currentSequenceValue(const QString& name) override;
    int textLimit() const override { return textLimitChars; }

    // The statement's translation; for the server it depends on the kinds of
    // the bound values too (params).
    std::shared_ptr<const Translated> translation(const QString& sql, const Params* params = nullptr);
    void notifyObservers(const QString& sql);
    // One statement or block, without the observers (what query and execute run).
    ResultSet queryText(const QString& sql, const Params& params);
    long long executeText(const QString& sql, const Params& params);
    // Prepared statement for SQLite text; released with releaseStmt.
    sqlite3_stmt* acquireStmt(const QString& sqliteText, bool& cached);
    void releaseStmt(const QString& sqliteText, sqlite3_stmt* stmt, bool cached);
    void bindParams(sqlite3_stmt* stmt, const Translated& t, const Params& params);

    long long run(const Translated& t, const Params& params, ResultSet* out);
    void runDdl(const Translated& t);
    void runBlock(const Translated& t, const Params& params);
    void runCall(const Translated& t, const Params& params);
    void exec(const char* sql); // internal statements, raises on failure
    [[noreturn]] void raise(int rc, const Translated* t);

    // The PostgreSQL server (pg_backend.cpp).
    static std::unique_ptr<Impl> openServer(const QString& url, const OpenOptions& options);
    void serverLoadCatalog();
    long long serverRun(const Translated& t, const Params& params, ResultSet* out);
    void serverRunDdl(const Translated& t);
    void serverRunBlock(const Translated& t, const Params& params);
    // internal statements, raises on failure; values are bound as $1, $2...
    void serverExec(const QString& sql, const QStringList& values = {});
    void serverSetSession(const QString& name, const QVariant& value);
    bool serverInTransaction() const;
    void serverCancel();
    const TableColumns* serverTableColumns(const QString& table) const;
    static char serverBindKind(const Param& p);

    // Helpers for routines: run SQLite text directly with positional values.
    ResultSet sqliteQuery(const QString& sqliteText, const QVariantList& args);
    long long sqliteExec(const QString& sqliteText, const QVariantList& args);
};

// Server routines (package functions and procedures) registered on the
// connection by the layer that owns the database's objects.
class Routines {
public:
    explicit Routines(Connection::Impl& c);
    const RoutineInfo* find(const QStringList& parts) const;
    void addFunction(const QString& name, int minArgs, int maxArgs, FunctionBody body);
    void addProcedure(const QString& name, int minArgs, int maxArgs, ProcedureBody body);
    // Runs a procedure with evaluated arguments.
    void call(const RoutineInfo& r, const QVariantList& args);
    // Runs a function's body (the SQLite function registered for it).
    static QVariant callFunction(Connection::Impl& c, const FunctionBody& body, const QVariantList& args);
private:
    Connection::Impl& c_;
    std::vector<std::unique_ptr<RoutineInfo>> list_;
    QHash<QString, RoutineInfo*> byName_;
    QHash<QString, ProcedureBody> procedures_;
    RoutineInfo* add(const QString& name, int minArgs, int maxArgs, bool procedure);
};

// One value bound as its kind says (ParamType::Auto: as its QVariant type).
void bindVariant(sqlite3_stmt* stmt, int idx, const QVariant& v, ParamType type);
QVariant sqliteValueToVariant(sqlite3_stmt* stmt, int col, ColumnType type);
ColumnType columnTypeFromDecl(const QString& decl);
// The value bound to a parameter name (with or without its colon, without
// case); ORA-01008 when none is.
const Param& boundParam(const Params& params, const QString& name);
// Columns whose type no declaration gives take the type of their first value.
void typeColumnsByValues(ResultSet& out);
// Repeated result names are told apart as the dataset layer names its
// fields: the second "ID" becomes "ID_1", the third "ID_2".
void uniqueColumnNames(std::vector<Column>& cols);

} // namespace rg::sql
