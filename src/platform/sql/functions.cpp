// Oracle semantics on SQLite: arithmetic exact to 15 significant digits,
// dates held as text "YYYY-MM-DD HH:MM:SS" with day arithmetic, the empty
// string as NULL, and Oracle's text, number and date functions. Each group
// registers its own functions; the session's own (USER, sequences) are here.
#include "functions.h"

#include "connection.h"
#include "function_values.h"

#include <sqlite3.h>

namespace rg::sql {

namespace {

using namespace fn;

void oraUser(sqlite3_context* ctx, int, sqlite3_value**) { resultText(ctx, host(ctx)->sessionUser()); }

void oraNextval(sqlite3_context* ctx, int, sqlite3_value** a)
{
    try {
        sqlite3_result_int64(ctx, host(ctx)->nextSequenceValue(argText(a[0])));
    } catch (const Error& e) {
        QByteArray m = e.message().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

void oraCurrval(sqlite3_context* ctx, int, sqlite3_value** a)
{
    try {
        sqlite3_result_int64(ctx, host(ctx)->currentSequenceValue(argText(a[0])));
    } catch (const Error& e) {
        QByteArray m = e.message().toUtf8();
        sqlite3_result_error(ctx, m.constData(), m.size());
    }
}

} // namespace

void registerFunctions(sqlite3* db, FunctionHost* h)
{
    fn::registerArithmeticFunctions(db, h);
    fn::registerNumericFunctions(db, h);
    fn::registerTextFunctions(db, h);
    fn::registerDateFunctions(db, h);
    static const fn::FunctionEntry session[] = {
        // the session's user does not change within a statement: SQLite
        // computes it once per run instead of once per row
        {"ora_user", 0, oraUser, true},
        {"ora_nextval", 1, oraNextval, false}, {"ora_currval", 1, oraCurrval, false},
    };
    fn::registerEntries(db, h, session);
}

} // namespace rg::sql
