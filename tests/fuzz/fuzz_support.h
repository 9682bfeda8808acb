#pragma once
// What the fuzz targets and their seed cutter share: the engine's SQL
// functions and the database the statements run on.
#include "sql/connection.h"

#include <QString>
#include <memory>
#include <vector>

namespace rg::fuzz {

struct FunctionSpec {
    const char* name;   // as registered on SQLite ("ora_substr")
    const char* oracle; // the Oracle name that translates to it ("SUBSTR"), or null
    int minArgs;
    int maxArgs;        // -1: any number
    bool dateResult;    // any text it returns must be a date
    bool aggregate;     // ora_sum / ora_avg
};

const std::vector<FunctionSpec>& functions();
const FunctionSpec* functionNamed(const QString& name); // by SQLite or Oracle name

// An in-memory database, with the ERP schema when asked.
std::unique_ptr<rg::sql::Connection> openDatabase(bool withSchema);

} // namespace rg::fuzz
