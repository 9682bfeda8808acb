#pragma once
// Oracle's built-in functions and the engine functions that carry them out:
// the one table that says which Oracle name becomes which engine function.
// The engine functions themselves are registered by the function groups
// (arithmetic, numeric, text, date) and by SQLite.
#include <QString>

#include <span>

namespace rg::sql {

struct BuiltinFunction {
    enum class Kind {
        Scalar,     // NAME(args): engine(args)
        Aggregate,  // NAME([DISTINCT] arg), COUNT(*); OVER (...) optional
        Window,     // NAME(args) OVER (...) only
        Pseudo,     // a bare name: SYSDATE, USER
        Form,       // a call with its own syntax: EXTRACT(... FROM ...), TRIM(... FROM ...)
    };
    const char* oracle;  // upper case, as the lexer gives it
    const char* engine;  // the function SQLite calls
    Kind kind;
};

// The entry for an Oracle name (upper case); nullptr when it is no built-in.
const BuiltinFunction* findBuiltin(const QString& oracleName);
// The engine function of a built-in that the translator writes for syntax of
// its own (CAST, TRIM); the name must be in the table.
QString engineFunction(const char* oracleName);
std::span<const BuiltinFunction> builtinFunctions();

} // namespace rg::sql
