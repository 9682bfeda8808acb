#pragma once
// The one throw-away PostgreSQL cluster of a test process: started when a
// test first asks for it (initdb and the server start take a second or two),
// stopped and removed when the tests end. Each test file makes its own
// database in it.
#include "pg_cluster.h"

#include <QString>

namespace rg::test {

// The process's cluster; null, with the reason in `why`, when this machine
// cannot run one (the tests then skip). RG_PG_CLUSTER_DIR in the environment
// moves it (a user who cannot write the build tree).
PgCluster* processCluster(QString* why);

} // namespace rg::test
