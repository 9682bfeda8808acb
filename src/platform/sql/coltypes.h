#pragma once
// Declared column types: what a column can hold according to the Oracle DDL
// that created it, and how a value is made to fit when a row is stored
// (rounded to the scale, refused when too long or too large, padded for CHAR).
#include <QString>
#include <QStringList>
#include <vector>

struct sqlite3;

namespace rg::sql {

// One column's declared type, read from its DDL text: "VARCHAR2(60)",
// "CHAR(3)", "NUMBER(15,2)", "NUMBER(4)", "NUMBER", "DATE", "BLOB"...
struct DeclaredType {
    enum class Kind {
        Other,      // stored as given (BLOB, CLOB, LONG, RAW...)
        Text,       // VARCHAR2, NVARCHAR2, VARCHAR: at most `size` characters
        FixedText,  // CHAR, NCHAR: padded with blanks to `size` characters
        Number,     // NUMBER, INTEGER, FLOAT...: `precision` digits, `scale` after the point
        Date,       // DATE, TIMESTAMP: a date with its time of day
    };
    Kind kind = Kind::Other;
    int size = 0;       // characters of a text column; 0: no limit
    int precision = 0;  // digits of a number column; 0: any number (NUMBER, FLOAT)
    int scale = 0;      // digits kept after the point (negative: rounds to tens, hundreds...)

    bool isText() const { return kind == Kind::Text || kind == Kind::FixedText; }
    // A number column that holds whole numbers only (NUMBER(p), NUMBER(p,0), INTEGER).
    bool isWholeNumber() const { return kind == Kind::Number && precision > 0 && scale <= 0; }
    // Digits allowed before the point; -1 when unlimited.
    int integerDigits() const { return kind == Kind::Number && precision > 0 ? precision - scale : -1; }
};

DeclaredType parseDeclaredType(const QString& declared);

// The declared types of one table's columns, in the table's order.
struct TableColumns {
    QString schema, table;   // as Oracle names them in messages: "SALES", "ORDERS"
    QStringList names;
    std::vector<DeclaredType> declared;
    int indexOf(const QString& column) const;  // -1 when absent; case-insensitive
};

// Whether every value of a column of type `from` fits a column of type `to`
// unchanged (a copy between columns needs no work).
bool fitsUnchanged(const DeclaredType& from, const DeclaredType& to);

// A bind stored whole into a column: the connection fits the value when it
// binds it, so the statement needs no function call per row.
struct StoreBind {
    DeclaredType type;   // Kind::Other: the bind is stored as given
    QString column;    // "SCHEMA"."TABLE"."COLUMN", for ORA-12899
};

// SQL (SQLite text) that stores a value in a column of the table as the
// column's type holds it; the value itself when the type needs no work.
QString storedValue(const TableColumns& table, const QString& column, const QString& valueSql);
// The values of an INSERT ... VALUES (SQLite texts, one per column) made to
// fit their columns. A bind that is a whole value (and only whole values of
// columns of one type) is left as it is and described in binds, by position.
QStringList storedValues(const TableColumns& table, const QStringList& columns, const QStringList& values,
                         std::vector<StoreBind>& binds);
// The rows of a query (SQLite text) made to fit the columns they go into, in
// order: the source of an INSERT ... SELECT, or of SET (a, b) = (SELECT ...).
// sourceTypes: the declared types of the query's columns where known; a
// column copied from a column whose values fit as they are is not wrapped.
QString storedRows(const TableColumns& table, const QStringList& columns, const QString& querySql,
                   const QStringList& sourceTypes = {});

// The functions that storedValue's text calls.
void registerStoreFunctions(sqlite3* db);

} // namespace rg::sql
