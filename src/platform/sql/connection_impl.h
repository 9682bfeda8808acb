#pragma once
// Inside of a connection, shared by the connection and the server routines.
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

struct Connection::Impl : public CatalogView, public FunctionHost {
    sqlite3* db = nullptr;
    QString path;
    QString user = QStringLiteral("RETAGUARDA");
    int company = 0;
    QString program;

    // catalog
    QHash<QString, QString> tables;             // "VORTA_PDV.PDV" -> SQLite name (tables and views)
    QHash<QString, QStringList> byBareName;     // "PDV" -> SQLite names
    QHash<QString, QString> synonyms;           // "VORTA_PDV.PDV" -> "VORTA_FIN.PDV"
    QHash<QString, bool> sequences;
    std::vector<ConstraintInfo> constraints;
    QHash<QString, long long> currval;          // per session
    std::unique_ptr<Routines> routines;
    QStringList schemaOrder = {QStringLiteral("VORTA"), QStringLiteral("VORTA_PDV"), QStringLiteral("VORTA_FIN"), QStringLiteral("VORTA_FIS"),
                               QStringLiteral("VORTA_VEN"), QStringLiteral("VORTA_MAT"), QStringLiteral("VORTA_GER"), QStringLiteral("VORTA_NFE")};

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

    void loadCatalog();
    void invalidate();

    // CatalogView
    QString resolveTable(const QString& schema, const QString& name) const override;
    QString resolveSequence(const QString& schema, const QString& name) const override;
    const RoutineInfo* resolveRoutine(const QStringList& parts) const override;
    QString defaultSchema() const override { return QStringLiteral("VORTA"); }

    // FunctionHost
    QString sessionUser() const override { return user; }
    long long nextSequenceValue(const QString& name) override;
    long long currentSequenceValue(const QString& name) override;
    int textLimit() const override { return textLimitChars; }

    std::shared_ptr<const Translated> translation(const QString& sql);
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

    // Helpers for routines: run SQLite text directly with positional values.
    ResultSet sqliteQuery(const QString& sqliteText, const QVariantList& args);
    long long sqliteExec(const QString& sqliteText, const QVariantList& args);
};

// Server routines (package functions and procedures) of the ERP database.
class Routines {
public:
    explicit Routines(Connection::Impl& c);
    const RoutineInfo* find(const QStringList& parts) const;
    // Runs a procedure with evaluated arguments.
    void call(const RoutineInfo& r, const QVariantList& args);
private:
    Connection::Impl& c_;
    std::vector<std::unique_ptr<RoutineInfo>> list_;
    QHash<QString, const RoutineInfo*> byName_;
    QHash<QString, std::function<void(const QVariantList&)>> procedures_;
    void add(const QString& name, int minArgs, int maxArgs, bool procedure);
    void registerFunctions();
};

QVariant sqliteValueToVariant(sqlite3_stmt* stmt, int col, ColumnType type);
ColumnType columnTypeFromDecl(const QString& decl);

} // namespace rg::sql
