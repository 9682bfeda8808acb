#include "host_params.h"

#include "sql/connection.h"

#include <exception>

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

QString companyOf(rg::sql::Connection& c)
{
    try {
        const auto r = c.query(QStringLiteral("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL FROM VORTA_FIS.EMPRESA E "
                                              "WHERE E.CODIGO_EMPRESA = VORTA.PKG_VORTA.Get_Empresa"));
        if (!r.rows.empty()) return QStringLiteral("%1 - %2").arg(r.rows[0][0].toString(), r.rows[0][1].toString());
    } catch (const std::exception&) {
    }
    return QString();
}

} // namespace rg::host
