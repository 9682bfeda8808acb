// The built module, loaded with dlopen exactly as the host program loads it.
#include "module_loader.h"
#include "sql/connection.h"
#include "test_db.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QString diag(rg::host::ModuleLoader& m, const char* what) { return QString::fromUtf8(m.diagnostics(what)); }

TEST(ModuleLibrary, AttachesToTheHostConnection)
{
    auto conn = rg::test::openFreshDemo();
    rg::host::ModuleLoader m;
    m.load(QStringLiteral(RG_MODULE_PATH));
    ASSERT_NE(m.diagnostics, nullptr);

    m.DBSync(nullptr, conn.get(), "SERVER NAME=demo\r\nUSER NAME=RETAGUARDA\r\nLANGUAGE=2\nDEFAULT COMPANY=5\nMAX ROWS=\n");
    const QStringList params = diag(m, "params").split(u'\n');
    EXPECT_TRUE(params.contains(QStringLiteral("DEFAULT COMPANY=1")));
    EXPECT_TRUE(params.contains(QStringLiteral("USER NAME=RETAGUARDA")));
    EXPECT_TRUE(params.contains(QStringLiteral("SERVER NAME=demo")));
    for (const QString& line : params) {
        EXPECT_FALSE(line.startsWith(QLatin1String("PASSWORD"))) << "no PASSWORD line";
        EXPECT_FALSE(line.startsWith(QLatin1String("MAX ROWS"))) << "an empty value is not kept";
    }
    EXPECT_EQ(diag(m, "language"), QStringLiteral("2"));
    EXPECT_EQ(diag(m, "connected"), QStringLiteral("1"));
    EXPECT_EQ(diag(m, "globals").split(u'\n'),
              (QStringList{"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5", "TF_Erro", "TDataModule_Library"}));

    // a dataset open on the shared connection is closed by the next DBSync
    EXPECT_EQ(diag(m, "open-probe"), QStringLiteral("1"));
    m.DBSync(nullptr, conn.get(), "LANGUAGE=x\n");
    EXPECT_EQ(diag(m, "open-datasets"), QStringLiteral("0"));
    EXPECT_EQ(diag(m, "language"), QStringLiteral("1"));

    m.LibExit();
    EXPECT_EQ(diag(m, "globals"), QString());
    m.unload();
    // the host's connection outlives the module
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.EMPRESA")).rows[0][0].toInt(), 3);
}

TEST(ModuleLibrary, ScreensAndScreenshots)
{
    auto conn = rg::test::openFreshDemo();
    rg::host::ModuleLoader m;
    m.load(QStringLiteral(RG_MODULE_PATH));
    m.DBSync(nullptr, conn.get(), "LANGUAGE=1\n");
    const QStringList targets = QString::fromUtf8(m.screenshotTargets()).split(u'\n');
    EXPECT_TRUE(targets.contains(QStringLiteral("TF_FormaPagamentoPDV")));
    EXPECT_TRUE(targets.contains(QStringLiteral("TF_Relatorio_Movimento_Caixa_Retaguarda")));
    const QString png = rg::test::scratchDir() + QStringLiteral("/shot.png");
    EXPECT_EQ(m.screenshot("TF_RAnaliseVenda", png.toUtf8().constData()), 1);
    QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(m.screenshot("TF_NaoExiste", png.toUtf8().constData()), 0);
    // modeless screens open and return at once
    m.ex_F_FormaPagamentoPDV(nullptr, 0);
    m.Ex_F_RAnaliseVenda(nullptr, 0);
    QStringList open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) // forms are named F_..., screens not written yet carry their class name
            open << w->objectName() << QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1);
    EXPECT_TRUE(open.contains(QStringLiteral("TF_FormaPagamentoPDV")));
    EXPECT_TRUE(open.contains(QStringLiteral("TF_RAnaliseVenda")));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close(); // closing only hides them
    m.LibExit();
    m.unload();
}

TEST(ModuleLibrary, MissingLibrary)
{
    rg::host::ModuleLoader m;
    EXPECT_THROW(m.load(QStringLiteral("/nonexistent/libretaguarda_pdv.so")), rg::host::ModuleLoadError);
    EXPECT_FALSE(m.loaded());
}

} // namespace
