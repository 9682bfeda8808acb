#include "tool.h"

#include <QFile>
#include <QProcess>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace rg::host {

QString toolProgramPath()
{
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path folder = ec ? std::filesystem::current_path() : self.parent_path();
    return QFile::decodeName((folder / "retaguarda-tool").c_str());
}

int execTool(int argc, char** argv)
{
    const QByteArray program = QFile::encodeName(toolProgramPath());
    std::vector<char*> args;
    args.push_back(const_cast<char*>(program.constData()));
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    execv(program.constData(), args.data());
    std::fprintf(stderr, "retaguarda: cannot run %s: %s\n", program.constData(), std::strerror(errno));
    return 1;
}

int runTool(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    std::fflush(stdout);
    std::fflush(stderr);
    p.start(toolProgramPath(), args);
    if (!p.waitForStarted(-1)) {
        std::fprintf(stderr, "retaguarda: cannot run %s: %s\n", qPrintable(toolProgramPath()), qPrintable(p.errorString()));
        return -1;
    }
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "retaguarda: %s stopped: %s\n", qPrintable(toolProgramPath()), qPrintable(p.errorString()));
        return -1;
    }
    return p.exitCode();
}

} // namespace rg::host
