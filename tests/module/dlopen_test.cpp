// The built module, loaded with dlopen exactly as the host program loads it.
#include "module_loader.h"
#include "sql/connection.h"
#include "test_db.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The names the library exports (defined functions of its dynamic symbol table).
QStringList exportedFunctions(const QString& library)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral("--format=posix"), library});
    if (!nm.waitForFinished(60000) || nm.exitCode() != 0) return {QStringLiteral("nm failed: ") + nm.errorString()};
    QStringList names;
    for (const QString& line : QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u' ');
        if (f.size() >= 2 && (f[1] == QLatin1String("T") || f[1] == QLatin1String("W") || f[1] == QLatin1String("i")))
            names << f[0].section(u'@', 0, 0);
    }
    names.sort();
    return names;
}

TEST(ModuleLibrary, ExportsExactlyTheSevenEntryPoints)
{
    QStringList expected{"DBSync", "LibExit", "ex_F_Relatorio_Movimento_Caixa", "Ex_F_RAnaliseVenda",
                         "ex_F_RVendasECFFormaPagamento", "ex_F_ParametroPDVEmpresa", "ex_F_FormaPagamentoPDV"};
    expected.sort();
    EXPECT_EQ(exportedFunctions(QStringLiteral(RG_MODULE_PATH)), expected);
}

TEST(ModuleLibrary, AttachesOpensScreensAndLetsGo)
{
    auto conn = rg::test::openFreshDemo();
    rg::host::ModuleLoader m;
    m.load(QStringLiteral(RG_MODULE_PATH));
    m.DBSync(nullptr, conn.get(), "SERVER NAME=demo\r\nUSER NAME=RETAGUARDA\r\nLANGUAGE=2\nDEFAULT COMPANY=5\n");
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
    // a second attachment (the host reconnected) is accepted
    m.DBSync(nullptr, conn.get(), "LANGUAGE=x\n");
    m.LibExit();
    m.unload();
    // the host's connection outlives the module
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM VORTA_FIS.EMPRESA")).rows[0][0].toInt(), 3);
}

TEST(ModuleLibrary, MissingLibrary)
{
    rg::host::ModuleLoader m;
    EXPECT_THROW(m.load(QStringLiteral("/nonexistent/libretaguarda_pdv.so")), rg::host::ModuleLoadError);
    EXPECT_FALSE(m.loaded());
}

} // namespace
