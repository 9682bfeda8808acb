// Fuzz target: Oracle SQL text through the lexer, the translator and SQLite.
// An input is a script; each statement is translated and run on an in-memory
// database holding the ERP schema, inside a transaction that is rolled back
// afterwards, so every input starts from the same database.
#include "sql/connection_impl.h"
#include "fuzz_support.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

rg::sql::Connection& database()
{
    static std::unique_ptr<rg::sql::Connection> c = [] {
        auto c = rg::fuzz::openDatabase(true);
        return c;
    }();
    return *c;
}

// A statement that would end the transaction the input runs in.
bool endsTransaction(const rg::sql::Translated& t)
{
    using rg::sql::StmtKind;
    if (t.kind == StmtKind::Commit || t.kind == StmtKind::Rollback) return true;
    for (const auto& s : t.steps)
        if (s.kind == StmtKind::Commit || s.kind == StmtKind::Rollback) return true;
    return false;
}

long g_progress = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rg::sql::Connection& c = database();
    const QString script = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList statements = rg::sql::Connection::splitScript(script);
    if (statements.isEmpty()) statements << script;
    // a runaway query (a cross join of everything) is stopped, not waited for
    c.setProgressHandler([] { return ++g_progress < 2000; }, 1000);
    c.begin();
    bool changedCatalog = false;
    for (const QString& sql : statements) {
        if (!c.inTransaction()) break; // an error that ended the transaction: nothing more may commit
        try {
            auto t = c.impl()->translation(sql);
            if (endsTransaction(*t)) continue;
            changedCatalog = changedCatalog || t->kind == rg::sql::StmtKind::Ddl;
            rg::sql::Params params;
            int n = 0;
            for (const QString& name : t->params) {
                // numbers, texts and NULLs in turn
                switch (n++ % 3) {
                case 0: params.push_back({name, qlonglong(n), rg::sql::ParamType::Auto}); break;
                case 1: params.push_back({name, QStringLiteral("x%1").arg(n), rg::sql::ParamType::Text}); break;
                default: params.push_back({name, QVariant(), rg::sql::ParamType::Auto}); break;
                }
            }
            g_progress = 0;
            if (t->kind == rg::sql::StmtKind::Query) {
                auto cursor = c.openCursor(sql, params);
                for (int rows = 0; rows < 1000 && cursor->next(); ++rows)
                    for (int i = 0; i < int(cursor->columns().size()); ++i) cursor->value(i);
            } else {
                c.execute(sql, params);
            }
        } catch (const rg::sql::Error& e) {
            // every refusal is an Oracle error; an engine message without a
            // code is reported when asked for
            if (e.code() == 0 && std::getenv("RG_FUZZ_SHOW_UNCODED"))
                std::fprintf(stderr, "uncoded: %s\n", e.message().toUtf8().constData());
        }
    }
    c.setProgressHandler({});
    c.rollback();
    if (changedCatalog) c.impl()->invalidate();
    return 0;
}
