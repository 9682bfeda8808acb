#include "pg_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace rg::test {

namespace {

struct ProcessCluster {
    bool tried = false;
    std::unique_ptr<PgCluster> cluster;
    QString why;
};

ProcessCluster& processClusterState()
{
    static ProcessCluster s;
    return s;
}

// Stops the cluster when the tests end (a static would outlive QCoreApplication).
class ClusterEnvironment : public ::testing::Environment {
public:
    void TearDown() override { processClusterState().cluster.reset(); }
};
[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);

} // namespace

PgCluster* processCluster(QString* why)
{
    ProcessCluster& s = processClusterState();
    if (!s.tried) {
        s.tried = true;
        const QString dir = qEnvironmentVariable("RG_PG_CLUSTER_DIR", QStringLiteral(RG_PG_CLUSTER_DIR));
        s.cluster = PgCluster::start(dir, &s.why);
        if (s.cluster) std::printf("PostgreSQL cluster started in %lld ms\n", static_cast<long long>(s.cluster->startMilliseconds()));
    }
    if (!s.cluster && why) *why = s.why;
    // where the server is part of what must be tested (make test), a
    // machine that cannot run it fails the tests instead of skipping them
    if (!s.cluster && !qEnvironmentVariableIsEmpty("RG_REQUIRE_PG"))
        ADD_FAILURE() << "RG_REQUIRE_PG is set but no PostgreSQL cluster could start: " << s.why.toStdString();
    return s.cluster.get();
}

} // namespace rg::test
