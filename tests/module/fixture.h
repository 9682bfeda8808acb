#pragma once
// The module attached to a fresh demo database, as the host leaves it after
// DBSync; released again after each test.
#include "entry/module_app.h"
#include "test_db.h"
#include "ui/dialogs.h"

#include <gtest/gtest.h>
#include <memory>

namespace rg::module::test {

class ModuleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = rg::test::openFreshDemo();
        ModuleApplication::instance().DBSync(conn.get(), {QStringLiteral("USER NAME=RETAGUARDA")});
    }
    void TearDown() override
    {
        ModuleApplication::instance().resetClocks();
        ModuleApplication::instance().LibExit();
    }
    QVariant scalar(const QString& sql) const
    {
        auto r = conn->query(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    std::unique_ptr<rg::sql::Connection> conn;
};

} // namespace rg::module::test
