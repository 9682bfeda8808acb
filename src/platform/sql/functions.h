#pragma once
// SQL functions that give SQLite Oracle's value rules.
#include <QString>
#include <cstdint>

struct sqlite3;

namespace rg::sql {

// What the functions need from their connection.
class FunctionHost {
public:
    virtual ~FunctionHost() = default;
    virtual QString sessionUser() const = 0;
    virtual long long nextSequenceValue(const QString& name) = 0; // throws Error
    virtual long long currentSequenceValue(const QString& name) = 0; // throws Error
    // Longest text a function returns: 4,000 characters in SQL, 32,767 where
    // the values are PL/SQL's (the arguments of a procedure call).
    virtual int textLimit() const { return 4000; }
};

void registerFunctions(sqlite3* db, FunctionHost* host);

// Helpers shared with the routines and the connection.
namespace fn {
// Round to 15 significant digits: the nearest double to the decimal result.
double round15(double v);
// Oracle's plain text of a number ("2.5", ".5", "-3").
QString numberText(double v);
QString numberText(int64_t v);
} // namespace fn

} // namespace rg::sql
