#include "bench_data.h"

#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace rg::bench {

long long envNumber(const char* name, long long fallback)
{
    bool ok = false;
    const long long n = qgetenv(name).toLongLong(&ok);
    return ok && n > 0 ? n : fallback;
}

QString salesDatabase(const char* prefix)
{
    const long long payments = envNumber("RG_BENCH_PAYMENTS", 1000000);
    QString p = QString::fromLocal8Bit(qgetenv("RG_BENCH_DB"));
    if (p.isEmpty()) p = QDir::tempPath() + QStringLiteral("/%1-%2.db").arg(QLatin1String(prefix)).arg(payments);
    if (QFile::exists(p)) return p;
    rg::schema::createDatabaseFile(p, true);
    auto c = rg::erp::open(p);
    const long long terminals = c->query(QStringLiteral(
        "SELECT COUNT(*) FROM VORTA_FIN.PDV P, VORTA_PDV.PARAMETRO_EMPRESA PE WHERE P.CODIGO_EMPRESA = PE.CODIGO_EMPRESA "
        "AND P.ATIVO = 1 AND P.MODO_INTEGRACAO IN ('ONLINE','OFFLINE')")).rows[0][0].toLongLong();
    rg::schema::ActivityOptions o;
    o.firstDay = QDate(2025, 1, 1);
    o.days = 365;
    // about 1.2 payments a sale, six selling days a week
    o.salesPerTerminalDay = int(std::max<long long>(1, payments / 1.2 / (std::max<long long>(terminals, 1) * 313)));
    std::fprintf(stderr, "generating %lld payment rows in %s ...\n", payments, qPrintable(p));
    rg::schema::generateActivity(*c, o);
    const long long n = c->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO_VENDA")).rows[0][0].toLongLong();
    std::fprintf(stderr, "%lld payment rows\n", n);
    return p;
}

} // namespace rg::bench
