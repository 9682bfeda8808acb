#pragma once
// A statement of the rules on "Data_Base", freed when the rule returns.
#include "data/query.h"
#include "db/database_name.h"

#include <QStringList>
#include <QVariant>

namespace rg::pdv {

class Consulta : public rg::data::Query {
public:
    explicit Consulta(const QStringList& sql)
    {
        setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        SQL().setLines(sql);
    }
    Consulta& bind(const char* nome, const QVariant& valor)
    {
        ParamByName(QLatin1String(nome)).setValue(valor);
        return *this;
    }
};

} // namespace rg::pdv
