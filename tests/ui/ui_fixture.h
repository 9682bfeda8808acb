/*
 * Each test gets a fresh demo connection with the table created and filled, a Database registered
 * under the name that makeQuery's queries look up, and one cached-updates query over the table
 * that writes through upd and is offered to controls via source. Windows are built lazily: add
 * widgets first, then call activate before focus or type, since focus only sticks in an active
 * window. TearDown drops the window and resets the process-wide dialog service.
 */
#pragma once
// The demo database with a small table of every column kind the controls
// edit, reached through "Data_Base" in a registry of the test's own, and a
// window to hold controls so that focus moves as it does for a user.
#include "data/database.h"
#include "data/datasource.h"
#include "data/query.h"
#include "data/updatesql.h"
#include "test_db.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// Lets gtest show QString values quoted in failure messages; being at global scope beside QString,
// argument lookup finds it.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace rg::ui::test {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        conn = rg::test::openFreshDemo();
        conn->execute(QStringLiteral(
            "CREATE TABLE VORTA.UI_TESTE (ID NUMBER(10) NOT NULL, NOME VARCHAR2(30), ATIVO NUMBER(1), FLAG VARCHAR2(1), "
            "DATA DATE, HORA VARCHAR2(5), VALOR NUMBER(15,2), OBS VARCHAR2(200), TIPO VARCHAR2(1), QTDE NUMBER(6), "
            "GRUPO VARCHAR2(10), CONSTRAINT PK_UI_TESTE PRIMARY KEY (ID))"));
        conn->execute(QStringLiteral(
            "INSERT INTO VORTA.UI_TESTE VALUES (1, 'ana', 1, 'S', TO_DATE('15/03/2024','DD/MM/YYYY'), '08:15', 1234.5, "
            "'linha', 'F', 3, 'A')"));
        // Row 2 leaves DATA, HORA, OBS and QTDE null, so controls can be checked on empty values
        // next to the fully filled row 1.
        conn->execute(QStringLiteral(
            "INSERT INTO VORTA.UI_TESTE VALUES (2, 'bruno', 0, 'N', NULL, NULL, 10, NULL, 'J', NULL, 'B')"));
        conn->execute(QStringLiteral(
            "INSERT INTO VORTA.UI_TESTE VALUES (3, 'carla', 1, 'S', NULL, NULL, 0.25, NULL, 'X', 7, 'A')"));
        // The name must match the one makeQuery sets; the registry is declared first, so it
        // outlives db and every query holding its address.
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"), &registry);
        db->setConnection(conn.get());
        // ID is not in the set list; the row is located by its key before editing, through OLD_ID.
        upd.setModifySQL({QStringLiteral("update VORTA.UI_TESTE set NOME = :NOME, ATIVO = :ATIVO, FLAG = :FLAG, DATA = :DATA,"),
                          QStringLiteral(" HORA = :HORA, VALOR = :VALOR, OBS = :OBS, TIPO = :TIPO, QTDE = :QTDE, GRUPO = :GRUPO"),
                          QStringLiteral("where ID = :OLD_ID")});
        upd.setInsertSQL({QStringLiteral("insert into VORTA.UI_TESTE (ID, NOME, ATIVO, FLAG, DATA, HORA, VALOR, OBS, TIPO, QTDE, GRUPO)"),
                          QStringLiteral("values (:ID, :NOME, :ATIVO, :FLAG, :DATA, :HORA, :VALOR, :OBS, :TIPO, :QTDE, :GRUPO)")});
        upd.setDeleteSQL({QStringLiteral("delete from VORTA.UI_TESTE where ID = :OLD_ID")});
        query = makeQuery(QStringLiteral("SELECT * FROM VORTA.UI_TESTE ORDER BY ID"));
        query->setUpdateObject(&upd);
        query->setCachedUpdates(true);
        source.setDataSet(query.get());
    }

    void TearDown() override
    {
        // The dialog service is a singleton that outlives the fixture, so its responder and
        // history are cleared after the window is gone, leaving none for the next test.
        window.reset();
        DialogService::instance().clearResponder();
        DialogService::instance().clearHistory();
    }

    std::unique_ptr<rg::data::Query> makeQuery(const QString& sql)
    {
        auto q = std::make_unique<rg::data::Query>(nullptr, &registry);
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL().setText(sql);
        return q;
    }

    // A shown, active window; controls added to it take part in focus moves.
    QWidget* shownWindow()
    {
        if (!window) {
            window = std::make_unique<QWidget>();
            // The layout is parented on the window, so window->layout() returns it and add can
            // place widgets, which the window then owns.
            new QVBoxLayout(window.get());
        }
        return window.get();
    }
    template <class W>
    W* add(W* w)
    {
        shownWindow()->layout()->addWidget(w);
        return w;
    }
    void activate()
    {
        QWidget* w = shownWindow();
        w->show();
        QApplication::setActiveWindow(w);
        // A fatal assertion here only returns from activate; callers may wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus()) << w->metaObject()->className();
    }
    // Types any text, accented letters included, one key at a time.
    static void type(QWidget* w, const QString& text)
    {
        // ASCII letters and digits go as real key codes; anything else, such as a space or "é",
        // arrives as Key_unknown carrying the character as text.
        for (QChar c : text) {
            if (c.unicode() < 128 && c.isLetterOrNumber())
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    rg::data::DatabaseRegistry registry;
    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    rg::data::UpdateSql upd;
    std::unique_ptr<rg::data::Query> query;
    rg::data::DataSource source;
    std::unique_ptr<QWidget> window;
};

} // namespace rg::ui::test
