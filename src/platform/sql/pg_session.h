#pragma once
// The libpq connection behind a connection to a PostgreSQL server.
#include <QSet>
#include <QString>
#include <libpq-fe.h>

namespace rg::sql {

struct PgSession {
    PGconn* conn = nullptr;
    PGcancel* cancel = nullptr;
    QSet<QString> schemas;                   // schemas known to exist
    QSet<QString> temporary;                 // session-private tables ("SCHEMA.NAME")
    ~PgSession()
    {
        if (cancel) PQfreeCancel(cancel);
        if (conn) PQfinish(conn);
    }
};

} // namespace rg::sql
