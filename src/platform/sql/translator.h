#pragma once
// Translation of Oracle SQL text into SQLite text.
#include "coltypes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace rg::sql {

struct RoutineInfo {
    QString name;      // canonical "OWNER.PACKAGE.NAME"
    QString sqlName;   // function registered on SQLite
    int minArgs = 0;
    int maxArgs = 0;
    bool procedure = false;
};

// What the translator needs to know about the database.
class CatalogView {
public:
    virtual ~CatalogView() = default;
    // SQLite name of a table or view ("SALES.ORDERS"), following
    // synonyms; schema may be empty. Empty result: no such object.
    virtual QString resolveTable(const QString& schema, const QString& name) const = 0;
    virtual QString resolveSequence(const QString& schema, const QString& name) const = 0;
    virtual const RoutineInfo* resolveRoutine(const QStringList& parts) const = 0;
    virtual QString defaultSchema() const = 0;
    // Declared column types of a table (SQLite name), applied to the values an
    // INSERT or UPDATE stores; nullptr: stored as given.
    virtual const TableColumns* tableColumns(const QString& table) const { (void)table; return nullptr; }
    // Declared types of a query's result columns (SQLite text), where they
    // are certain; empty: none known.
    virtual QStringList resultTypes(const QString& query) const { (void)query; return {}; }
    // A PostgreSQL server instead of the embedded database: statements are
    // printed for it (schema-qualified names, $n binds typed where the
    // server cannot infer them, the server's own functions).
    virtual bool postgres() const { return false; }
    // How a resolved table, view or sequence name is written in a statement.
    virtual QString objectSql(const QString& resolved) const;
    // The kind of a bind's value for the statement being translated on the
    // server: 't' text, 'n' number, 'd' date, 0 unknown (a NULL).
    virtual char bindKind(const QString& name) const { (void)name; return 0; }
};

enum class StmtKind { Query, Insert, Update, Delete, Ddl, Block, Commit, Rollback, Call, Nothing };

struct ConstraintInfo {
    QString name;      // "SALES.PK_ORDERS"
    QString kind;      // "P", "U", "R", "C"
    QString table;     // SQLite table name
    QStringList columns;
    QString refTable;
};

struct Translated {
    StmtKind kind = StmtKind::Nothing;
    QString sql;                 // SQLite text
    QStringList params;          // parameter names by position (?1 is params[0])
    QString table;               // target of DML / created object
    // DDL handled by the engine's catalog rather than by SQLite
    enum class Special { None, CreateSequence, DropSequence, CreateSynonym, DropSynonym } special = Special::None;
    QString objectName;          // sequence or synonym
    QString target;              // synonym target
    long long start = 1, increment = 1;
    std::vector<ConstraintInfo> constraints;
    std::vector<Translated> steps;   // blocks
    const RoutineInfo* routine = nullptr; // calls: sql evaluates the arguments
    bool dropsObjects = false;
    bool temporary = false;      // GLOBAL TEMPORARY: rows private to the session
    std::vector<StoreBind> storeBinds; // by parameter position: a bind stored whole into a column
    // queries: SELECT ... FOR UPDATE [NOWAIT] (the lock is taken when it runs)
    bool forUpdate = false;
    bool nowait = false;
};

// Throws rg::sql::Error (ORA-00900 with the construct named) when the text
// cannot be translated.
Translated translate(const QString& sql, const CatalogView& catalog);

} // namespace rg::sql
