#pragma once
// A fresh demo database registered as the module's "Data_Base", the single
// value of a query as text, and a scratch folder for files a test writes.
#include "sql/connection.h"
#include "data/database.h"
#include "test_db.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace rg::test {

class DemoDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = openFreshDemo();
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"));
        db->setConnection(conn.get());
    }
    void TearDown() override
    {
        db.reset();
        conn.reset();
    }
    QString one(const QString& sql)
    {
        rg::sql::ResultSet r = conn->query(sql);
        return r.rows.empty() ? QString() : r.rows[0][0].toString();
    }
    QString scratch(const QString& name) const { return QDir(scratchDir()).filePath(name); }

    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
};

} // namespace rg::test
