#pragma once
// The parameter list screen on a fresh demo database, offscreen, with every
// message answered (OK) and recorded, and the editor's modal run handed to
// the test.
#include "pos_parameters/tf_parametropdvempresa.h"
#include "pos_parameters/tf_parametropdvempresadetalhe.h"

#include "data/database.h"
#include "data/query.h"
#include "test_db.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace rg::test {

class ParameterScreens : public ::testing::Test {
protected:
    using Editor = rg::pdv::TF_ParametroPDVEmpresaDetalhe;

    void SetUp() override
    {
        conn = openFreshDemo();
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"));
        db->setConnection(conn.get());
        // the editor to onModal, every other window to onDialog; a folder or
        // file asked for gets chosenFile; a question with Yes gets answerYes
        rg::ui::DialogService::instance().setResponder([this](const rg::ui::Request& r) {
            if (r.type == rg::ui::Request::Type::Modal) {
                ++modals;
                if (auto* e = dynamic_cast<Editor*>(r.dialog)) return rg::ui::Answer::dialogResult(onModal ? onModal(e) : 0);
                return rg::ui::Answer::dialogResult(onDialog ? onDialog(r.dialog) : 0);
            }
            if (r.type == rg::ui::Request::Type::Folder) folderAskedFrom = r.directory;
            if (r.type != rg::ui::Request::Type::Message) return rg::ui::Answer::chosen(chosenFile);
            messages.push_back(r);
            return rg::ui::Answer::pressed((r.buttons & rg::ui::Yes) ? answerYes : rg::ui::Ok);
        });
        list = std::make_unique<rg::pdv::TF_ParametroPDVEmpresa>();
        list->show();
        QApplication::processEvents();
        ASSERT_TRUE(list->MainTable->Active());
    }
    void TearDown() override
    {
        list.reset();
        rg::ui::DialogService::instance().clearResponder();
        rg::ui::DialogService::instance().clearHistory();
        db.reset();
        conn.reset();
    }

    QVariant one(const QString& sql)
    {
        auto r = conn->query(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    rg::data::Field& field(const char* name) { return list->MainTable->FieldByName(QLatin1String(name)); }
    void select(int empresa)
    {
        ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("CODIGO_EMPRESA"), empresa)) << empresa;
    }
    // Opens the editor on the company's record and runs the body while it is open.
    void edit(int empresa, std::function<void(Editor*)> body)
    {
        select(empresa);
        bool ran = false;
        onModal = [&](Editor* e) {
            ran = true;
            body(e);
            return 0;
        };
        list->B_Altera->click();
        onModal = nullptr;
        EXPECT_TRUE(ran);
    }
    static void activate(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Replaces the text of an edit as a user would and leaves it.
    static void typeInto(QLineEdit* w, const QString& text, QWidget* next = nullptr)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
        w->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(w, text);
        if (next) {
            next->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
        }
    }
    QStringList texts() const
    {
        QStringList out;
        for (const rg::ui::Request& r : messages) out << r.text;
        return out;
    }

    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    std::unique_ptr<rg::pdv::TF_ParametroPDVEmpresa> list;
    std::vector<rg::ui::Request> messages;
    std::function<int(Editor*)> onModal;
    std::function<int(QDialog*)> onDialog;
    QString chosenFile;
    QString folderAskedFrom;
    int answerYes = rg::ui::Yes;
    int modals = 0;
};

} // namespace rg::test
