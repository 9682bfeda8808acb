#include "host_params.h"

#include "sql/connection.h"

namespace rg::host {

QStringList parameterText(const rg::sql::Connection& c, int language)
{
    return {
        QStringLiteral("SERVER NAME=") + c.path(),
        QStringLiteral("USER NAME=") + c.user(),
        QStringLiteral("LANGUAGE=") + QString::number(language),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

} // namespace rg::host
