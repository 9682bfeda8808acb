// Fuzz target: the engine's SQL functions (arithmetic, texts, dates, masks,
// sums) called straight on SQLite with any values.
//
// An input is lines: the function's name (SQLite's or Oracle's; a trailing
// "!" runs it with PL/SQL's text limit), then one line per argument whose
// first character says its kind: "n" NULL, "i" integer, "f" double (also
// "nan", "inf", "1e999"), "b" bytes, "t" text; any other line is text as it
// stands. An unknown name picks a function by its length.
//
// Besides crashes and undefined behaviour it stops on answers that break the
// engine's rules: an error without an ORA- code, a number that is not
// finite, a date function answering something that is no date, a text longer
// than the limits allow, and ora_chain answering otherwise than the same
// links as nested two-operand calls.
#include "sql/connection_impl.h"
#include "sql/calendar.h"
#include "sql/functions.h"
#include "fuzz_support.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

rg::sql::Connection& database()
{
    static std::unique_ptr<rg::sql::Connection> c = rg::fuzz::openDatabase(false);
    return *c;
}

[[noreturn]] void broken(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fuzz_functions: %s: %s\n", what, detail.c_str());
    std::abort();
}

struct Arg {
    char kind = 'n';
    std::string bytes;
};

void bind(sqlite3_stmt* stmt, int idx, const Arg& a)
{
    switch (a.kind) {
    case 'n': sqlite3_bind_null(stmt, idx); break;
    case 'i': sqlite3_bind_int64(stmt, idx, std::strtoll(a.bytes.c_str(), nullptr, 10)); break;
    case 'f': {
        // the engine's binding refuses what is not a finite number (ORA-01722),
        // so no function ever receives one
        const double d = std::strtod(a.bytes.c_str(), nullptr);
        sqlite3_bind_double(stmt, idx, std::isfinite(d) ? d : 0.0);
        break;
    }
    case 'b': sqlite3_bind_blob(stmt, idx, a.bytes.data(), int(a.bytes.size()), SQLITE_TRANSIENT); break;
    default: sqlite3_bind_text(stmt, idx, a.bytes.data(), int(a.bytes.size()), SQLITE_TRANSIENT); break;
    }
}

// The first row's first value of a statement, or its error, as text.
std::string outcome(sqlite3* db, const std::string& sql, const std::vector<Arg>& args)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        broken("cannot prepare", sql + ": " + sqlite3_errmsg(db));
    for (size_t i = 0; i < args.size(); ++i) bind(stmt, int(i) + 1, args[i]);
    std::string out;
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_NULL: out = "null"; break;
        case SQLITE_INTEGER: out = "int " + std::to_string(sqlite3_column_int64(stmt, 0)); break;
        case SQLITE_FLOAT: {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(stmt, 0));
            out = std::string("double ") + buf;
            break;
        }
        default: out = "text " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), size_t(sqlite3_column_bytes(stmt, 0))); break;
        }
    } else {
        out = "error " + std::string(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    return out;
}

// ora_chain against the same links written as nested calls.
void compareChain(sqlite3* db, const std::vector<Arg>& args)
{
    const std::string& ops = args[0].bytes;
    if (args[0].kind != 't' || args.size() != ops.size() + 2 || ops.find_first_not_of("+-*/") != std::string::npos) return;
    std::string nested = "?2";
    for (size_t k = 0; k < ops.size(); ++k) {
        const char* fn = ops[k] == '+' ? "ora_add" : ops[k] == '-' ? "ora_sub" : ops[k] == '*' ? "ora_mul" : "ora_div";
        nested = std::string(fn) + "(" + nested + ", ?" + std::to_string(k + 3) + ")";
    }
    std::string chain = "SELECT ora_chain(?1";
    for (size_t k = 1; k < args.size(); ++k) chain += ", ?" + std::to_string(k + 1);
    chain += ")";
    const std::string a = outcome(db, chain, args), b = outcome(db, "SELECT " + nested, args);
    if (a != b) broken("ora_chain differs from nested calls", chain + " -> " + a + " | " + nested + " -> " + b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // lines
    std::vector<std::string> lines;
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') { lines.push_back(cur); cur.clear(); }
        else cur += char(data[i]);
    }
    lines.push_back(cur);
    if (lines.size() > 9) lines.resize(9);

    std::string name = lines[0];
    bool plsql = !name.empty() && name.back() == '!';
    if (plsql) name.pop_back();
    const rg::fuzz::FunctionSpec* fn = rg::fuzz::functionNamed(QString::fromUtf8(name.data(), qsizetype(name.size())));
    if (!fn) fn = &rg::fuzz::functions()[name.size() % rg::fuzz::functions().size()];

    std::vector<Arg> args;
    size_t inputChars = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        Arg a;
        const std::string& l = lines[i];
        if (!l.empty() && std::strchr("nifbt", l[0])) { a.kind = l[0]; a.bytes = l.substr(1); }
        else { a.kind = 't'; a.bytes = l; }
        inputChars += a.bytes.size();
        args.push_back(a);
    }
    // as many arguments as the function takes
    int argc = int(args.size());
    if (argc < fn->minArgs) argc = fn->minArgs;
    if (fn->maxArgs >= 0 && argc > fn->maxArgs) argc = fn->maxArgs;
    args.resize(size_t(argc));

    std::string sql;
    if (fn->aggregate) {
        // every argument is a row; a moving frame uses the inverse step too
        if (args.empty()) args.push_back(Arg());
        sql = "SELECT " + std::string(fn->name) + "(v) OVER (ORDER BY k ROWS BETWEEN 1 PRECEDING AND CURRENT ROW), " + fn->name +
              "(v) OVER () FROM (";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) sql += " UNION ALL ";
            sql += "SELECT " + std::to_string(i) + " k, ?" + std::to_string(i + 1) + " v";
        }
        sql += ")";
    } else {
        sql = "SELECT " + std::string(fn->name) + "(";
        for (int i = 0; i < argc; ++i) sql += (i ? ", ?" : "?") + std::to_string(i + 1);
        sql += ")";
    }

    rg::sql::Connection& c = database();
    c.impl()->textLimitChars = plsql ? 32767 : 4000;
    sqlite3* db = c.impl()->db;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        broken("cannot prepare", sql + ": " + sqlite3_errmsg(db));
    for (size_t i = 0; i < args.size(); ++i) bind(stmt, int(i) + 1, args[i]);

    const size_t limit = std::max<size_t>(size_t(c.impl()->textLimitChars), 8 * inputChars);
    for (;;) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            const std::string msg = sqlite3_errmsg(db);
            if (msg.rfind("ORA-", 0) != 0 && rc != SQLITE_TOOBIG) broken("error without an Oracle code", sql + ": " + msg);
            break;
        }
        for (int col = 0; col < sqlite3_column_count(stmt); ++col) {
            switch (sqlite3_column_type(stmt, col)) {
            case SQLITE_FLOAT:
                if (!std::isfinite(sqlite3_column_double(stmt, col))) broken("a number that is not finite", sql);
                break;
            case SQLITE_TEXT: {
                const unsigned char* t = sqlite3_column_text(stmt, col);
                const int n = sqlite3_column_bytes(stmt, col);
                if (size_t(n) > 4 * limit) broken("a text beyond the limits", sql + ": " + std::to_string(n) + " bytes");
                int64_t secs;
                if (fn->dateResult && (n != 19 || !rg::sql::fn::parseDateText(reinterpret_cast<const char*>(t), n, secs)))
                    broken("a date function answered no date", sql + ": " + std::string(reinterpret_cast<const char*>(t), size_t(n)));
                break;
            }
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    if (fn->name == std::string("ora_chain")) compareChain(db, args);
    return 0;
}
