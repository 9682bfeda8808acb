// retaguarda parametros verificar, run as support staff run it: the messages
// of the store rules in order, the exit status, and nothing written unless
// asked.
#include "schema/erp.h"
#include "sql/connection.h"
#include "test_db.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A status of -1 means the process did not exit normally, so a crash never looks like exit code 0,
// 1 or 2.
struct Outcome {
    int status = -1;
    QString out, err;
};

// Runs the host at RG_HOST_PATH with "parametros" before the given arguments, decodes both outputs
// as UTF-8, and waits up to 240000 ms, which is four minutes.
Outcome run(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The display variables are removed so the command runs as it would on a machine with no
    // display.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(v));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(RG_HOST_PATH), QStringList{QStringLiteral("parametros")} + args);
    p.waitForFinished(240000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Opens its own connection on each call and gives the first column of the first row as text, or an
// empty string when no row comes back.
QString one(const QString& db, const QString& sql)
{
    auto c = rg::erp::open(db);
    auto r = c->query(sql);
    return r.rows.empty() ? QString() : r.rows[0][0].toString();
}

// Each call opens a separate connection, so the change is in the file before the next process
// starts.
void exec(const QString& db, const QString& sql)
{
    auto c = rg::erp::open(db);
    c->execute(sql);
}

// Callers add "--gravar" or an unknown option by appending to the returned list.
QStringList check(const QString& db, int empresa)
{
    return {QStringLiteral("verificar"), QStringLiteral("--db"), db, QStringLiteral("--empresa"), QString::number(empresa)};
}

// Both demo companies must pass with exit 0 and print nothing. The two changed columns must stay
// as they are until "--gravar" writes them.
TEST(ParametrosCommand, DemoCompaniesPassAndNothingIsWrittenWithoutGravar)
{
    const QString db = rg::test::freshDemoFile();
    // the default customer not yet exported: the save would mark it
    const QString cliente = one(db, QStringLiteral("SELECT CODIGO_CLIENTE_PADRAO FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 1"));
    exec(db, QStringLiteral("UPDATE VORTA_FIN.CLIENTE SET EXPORTAR_MODULO_PDV = 0 WHERE CODIGO_CLIENTE = %1").arg(cliente));
    // Lower case is accepted when the colour is read, but the save writes it in the table's own
    // spelling, "clWhite".
    exec(db, QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET COR_GRADE_CELULA_SEL_FONTE = 'clwhite' WHERE CODIGO_EMPRESA = 2"));
    for (int empresa : {1, 2}) {
        const Outcome r = run(check(db, empresa));
        // The company and both outputs are streamed so a failing case shows what the command
        // printed.
        EXPECT_EQ(0, r.status) << empresa << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(QStringLiteral("0"), one(db, QStringLiteral("SELECT EXPORTAR_MODULO_PDV FROM VORTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = %1").arg(cliente)));
    EXPECT_EQ(QStringLiteral("clwhite"),
              one(db, QStringLiteral("SELECT COR_GRADE_CELULA_SEL_FONTE FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2")));

    // with --gravar the record is saved as "&Grava" saves it
    const Outcome r = run(check(db, 1) << QStringLiteral("--gravar"));
    EXPECT_EQ(0, r.status) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(QStringLiteral("1"), one(db, QStringLiteral("SELECT EXPORTAR_MODULO_PDV FROM VORTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = %1").arg(cliente)));
    const Outcome r2 = run(check(db, 2) << QStringLiteral("--gravar"));
    EXPECT_EQ(0, r2.status) << r2.err.toStdString();
    EXPECT_EQ(QStringLiteral("clWhite"),
              one(db, QStringLiteral("SELECT COR_GRADE_CELULA_SEL_FONTE FROM VORTA_PDV.PARAMETRO_EMPRESA WHERE CODIGO_EMPRESA = 2")));
}

// A refusal exits 1, and standard output must match the expected messages exactly.
TEST(ParametrosCommand, RefusalsArePrintedInOrder)
{
    const QString db = rg::test::freshDemoFile();
    struct Caso {
        const char* nome;
        QString sql;
        QString saida;
    };
    // The cases share one database, and each update stays in place, so a case runs with the
    // changes of every case before it and their order matters.
    const Caso casos[] = {
        {"a raised failure",
         QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET PERCENTUAL_GORJETA = 10.5, COBRAR_GORJETA = 1 WHERE CODIGO_EMPRESA = 1"),
         QStringLiteral("O valor de cobrança da gorjeta deve ser entre 0 e 10%.\n")},
        {"a warning shown, its line breaks kept",
         QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET SEQUENCIAL_ESPECIE_TITULO = NULL WHERE CODIGO_EMPRESA = 1"),
         QStringLiteral("É obrigatório informar a Espécie Título NFCe!\nVerifique se o código foi digitado corretamente.\n")},
        {"no receivables account",
         QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET SEQUENCIAL_ESPECIE_TITULO = 1, CODIGO_EMPENHO = NULL WHERE CODIGO_EMPRESA = 1"),
         QStringLiteral("É obrigatório informar a Conta Contábil!\nVerifique se o código foi digitado corretamente.\n")},
        // checked before every store rule: the only message
        {"attendants switched on, none registered",
         QStringLiteral("DELETE FROM VORTA_PDV.ATENDENTE_FRENTE_LOJA WHERE CODIGO_EMPRESA = 1"),
         QStringLiteral("O campo Utiliza Atendente Comanda/Cupom está marcado, é necessário cadastrar um atendente!\n")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(db, c.sql);
        const Outcome r = run(check(db, 1));
        EXPECT_EQ(1, r.status) << r.err.toStdString();
        EXPECT_EQ(c.saida, r.out);
    }
}

// Every error in these cases exits 2 and is reported on standard error, not standard output. Help
// exits 0 and prints to standard output.
TEST(ParametrosCommand, ArgumentsAndOtherErrors)
{
    const QString db = rg::test::freshDemoFile();
    struct Caso {
        QStringList args;
        int status;
        const char* diz;   // on standard error
    };
    const Caso casos[] = {
        {check(db, 3), 2, "company 3 has no POS parameter record"},
        {{QStringLiteral("verificar"), QStringLiteral("--db"), db}, 2, "--empresa N is required"},
        {{QStringLiteral("verificar"), QStringLiteral("--empresa"), QStringLiteral("1")}, 2, "--db FILE is required"},
        {{QStringLiteral("verificar"), QStringLiteral("--db"), db, QStringLiteral("--empresa"), QStringLiteral("um")}, 2,
         "--empresa needs a company code"},
        {{QStringLiteral("verificar"), QStringLiteral("--db"), QStringLiteral("/nonexistent.db"), QStringLiteral("--empresa"),
          QStringLiteral("1")},
         2, "no database file"},
        {check(db, 1) << QStringLiteral("--depressa"), 2, "unknown option --depressa"},
        {{QStringLiteral("apagar")}, 2, "unknown subcommand apagar"},
    };
    for (const Caso& c : casos) {
        const Outcome r = run(c.args);
        EXPECT_EQ(c.status, r.status) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        // Only a fragment of the message is checked, so wording may be added around it.
        EXPECT_TRUE(r.err.contains(QLatin1String(c.diz))) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
    }
    const Outcome help = run({QStringLiteral("verificar"), QStringLiteral("--help")});
    EXPECT_EQ(0, help.status);
    EXPECT_TRUE(help.out.contains(QStringLiteral("usage: retaguarda parametros verificar --db FILE --empresa N [--gravar] [--user NAME]")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("Exit status")));
    // listed by the host's own help
    QProcess p;
    p.start(QStringLiteral(RG_HOST_PATH), {QStringLiteral("--help")});
    // This call uses Qt's default wait of 30 seconds.
    p.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("parametros verificar")));
}

} // namespace
