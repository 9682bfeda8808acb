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
    return s.cluster.get();
}

} // namespace rg::test
