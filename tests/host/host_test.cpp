// retaguarda without a display: the screenshots command works, the window
// command says what to do instead.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The status stays -1 when the program did not exit normally, for example after a crash.
struct Outcome {
    int status = -1;
    QString out, err;
};

// Runs the program with no display of any kind.
Outcome run(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing these three variables leaves Qt with no display to find, so the test behaves the
    // same on a desktop and on a headless machine.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(v));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RG_HOST_PATH), args);
    // Waits up to four minutes; the exit status and output are read whatever happens.
    p.waitForFinished(240000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The screenshots command must exit with 0, write each listed PNG wider than 100 pixels, and print
// each file's path on standard output.
TEST(Host, ScreenshotsWithoutADisplay)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("shots"));
    const Outcome r = run({QStringLiteral("screenshots"), QStringLiteral("--out"), out, QStringLiteral("--lang"), QStringLiteral("es")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    for (const char* name : {"HostMainWindow", "TF_FormaPagamentoPDV", "TF_ParametroPDVEmpresa", "TF_RVendasECFFormaPagamento",
                             "TF_Relatorio_Movimento_Caixa_Retaguarda", "TF_RAnaliseVenda",
                             "TF_Preview_RVendasECFFormaPagamento", "TF_Preview_RAnaliseVenda"}) {
        const QString file = QDir(out).filePath(QLatin1String(name) + QStringLiteral(".png"));
        QImage image(file);
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_GT(image.width(), 100) << name;
        EXPECT_TRUE(r.out.contains(file)) << name;
    }
    // every page of the parameter editor, on a company's record
    for (const char* page : {"TabGeral", "TabLayoutTela", "TabMovCaixa", "TabExpImp", "tabGrupoFamiliaExportar", "tbLocalImpressao",
                             "tsAtendenteFrenteLoja", "TabPontosVenda", "tabConfiguracaoEmail", "TabNFe", "TabSheet3", "tbContabilidade"}) {
        // One image per tab of the detail editor, named TF_ParametroPDVEmpresaDetalhe_<page>.png.
        const QString file = QDir(out).filePath(QStringLiteral("TF_ParametroPDVEmpresaDetalhe_%1.png").arg(QLatin1String(page)));
        EXPECT_FALSE(QImage(file).isNull()) << page;
    }
}

TEST(Host, CommandLineMistakes)
{
    // Each case gives the arguments, the expected exit status and a text that standard error must
    // contain. Usage mistakes expect 2, and failures at run time expect 1. An empty text matches
    // any output, since every string contains "".
    struct Case { QStringList args; int status; const char* says; } cases[] = {
        {{}, 1, "retaguarda screenshots"},                     // no display: points to the screenshots
        {{QStringLiteral("--db"), QStringLiteral("x.db")}, 1, "no display"},
        {{QStringLiteral("screenshots")}, 2, "--out DIR is required"},
        {{QStringLiteral("screenshots"), QStringLiteral("--out"), QStringLiteral("/tmp/x"), QStringLiteral("--lang"), QStringLiteral("fr")}, 2, "--lang must be"},
        {{QStringLiteral("screenshots"), QStringLiteral("--out"), QStringLiteral("/tmp/x"), QStringLiteral("--module"), QStringLiteral("/nonexistent.so")}, 1, "cannot load the module"},
        {{QStringLiteral("terminal-service"), QStringLiteral("--status"), QStringLiteral("talvez")}, 2, ""},
        {{QStringLiteral("nada")}, 2, "unknown command"},
    };
    // Each case starts its own process, so cases do not share state.
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }
}

} // namespace
