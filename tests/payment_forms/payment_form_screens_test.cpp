// The payment-form list and its editor on the demo database, offscreen, with
// every message and modal window answered by script.
#include "payment_forms/tf_formapagamentopdv.h"
#include "payment_forms/tf_formapagamentopdvdetalhe.h"
#include "framework/tf_filtroglobal2.h"
#include "framework/pesquisa_global.h"
#include "framework/tf_pesquisaglobal5.h"
#include "payment_forms/payment_form_rules.h"

#include "data/database.h"
#include "data/datasource.h"
#include "data/errors.h"
#include "data/query.h"
#include "schema/erp.h"
#include "test_db.h"
#include "ui/dbcontrols.h"
#include "ui/dbgrid.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>

using namespace rg::pdv;
using rg::ui::Answer;
using rg::ui::Request;

namespace {

class PaymentFormScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new connection is opened for every test here, and the Database below is given it
        // before the list is built, so the list's MainTable can open during SetUp.
        conn = rg::test::openFreshDemo();
        db = std::make_unique<rg::data::Database>(QStringLiteral("Data_Base"));
        db->setConnection(conn.get());
        // no terminal at work: changes go ahead without asking any terminal
        conn->execute(QStringLiteral("UPDATE VORTA_FIN.PDV SET ATIVO = 0"));
        // The responder is set before any window exists, so every request the screens raise is
        // answered by script. Modal requests are counted; the editor goes to onModal and any other
        // dialog to onOtherModal, and each unset hook gives 0. Plain messages are recorded and
        // answered.
        rg::ui::DialogService::instance().setResponder([this](const Request& r) {
            if (r.type == Request::Type::Modal) {
                ++modals;
                // qobject_cast returns null for any other dialog class, so the filter and search
                // dialogs fall through to onOtherModal.
                if (auto* e = qobject_cast<TF_FormaPagamentoPDVDetalhe*>(r.dialog))
                    return Answer::dialogResult(onModal ? onModal(e) : 0);
                return Answer::dialogResult(onOtherModal ? onOtherModal(r.dialog) : 0);
            }
            // Messages are kept in the order they arrive, which is why tests compare texts() as a
            // list or read the last entry.
            messages.push_back(r);
            // Yes is pressed whenever the buttons offer it, and Ok otherwise. A confirmation such
            // as "Deseja excluir registro?" is therefore always accepted, and the code after it
            // runs.
            return Answer::pressed((r.buttons & rg::ui::Yes) ? rg::ui::Yes : rg::ui::Ok);
        });
        // The list is constructed only after the responder is in place, so a message raised while
        // it opens is answered instead of blocking.
        list = std::make_unique<TF_FormaPagamentoPDV>();
        list->show();
        QApplication::processEvents();
        // SetUp stops the test here when the list's table did not open, before any test body uses
        // field() or select().
        ASSERT_TRUE(list->MainTable->Active());
    }
    // The list goes first, while its data sets still have db and conn to release through. The
    // responder and its history are then cleared, so the next test starts with no scripted
    // answers.
    void TearDown() override
    {
        list.reset();
        rg::ui::DialogService::instance().clearResponder();
        rg::ui::DialogService::instance().clearHistory();
        db.reset();
        conn.reset();
    }

    // Returns the first column of the first row, or a null QVariant when the query returns
    // nothing; toInt() on that null gives 0.
    QVariant one(const QString& sql)
    {
        auto r = conn->query(sql);
        return r.rows.empty() ? QVariant() : r.rows[0][0];
    }
    // Reads the column on the list's current record, which select(), the grid and the editor all
    // move.
    rg::data::Field& field(const char* name) { return list->MainTable->FieldByName(QLatin1String(name)); }
    void select(int code)
    {
        // Locate makes the matching row current. The code is streamed into the failure text, so a
        // missing demo row names itself.
        ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), code)) << code;
    }
    static void activate(QWidget* w)
    {
        // Showing the window and waiting until it is really active lets QTest key clicks and focus
        // changes reach its widgets offscreen.
        w->show();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Replaces the text of an edit as a user would.
    static void typeInto(QLineEdit* w, const QString& text)
    {
        // Tab focus runs the same focus-in handling as a user tabbing in. The assertion names the
        // edit that would not take focus, for example one that is disabled.
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
        // Clearing by select-all and Delete, then typing key by key, sends the text through the
        // edit's input rules. setText would bypass them.
        w->selectAll();
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, text);
    }
    static void chooseKind(TF_FormaPagamentoPDVDetalhe* e, const QString& caption)
    {
        // The radio group's captions are matched exactly; a caption it does not hold gives -1 and
        // fails the assertion.
        const int i = int(e->dbrgTipoPgto->items().indexOf(caption));
        ASSERT_GE(i, 0);
        e->dbrgTipoPgto->button(i)->click();
    }
    static void chooseSefaz(TF_FormaPagamentoPDVDetalhe* e, const QString& code)
    {
        rg::ui::DBLookupComboBox* c = e->edtCODIGO_PAGAMENTO_SEFAZ;
        int found = -1;
        // An item is matched by its "code - " prefix. "03" matches "03 - ..." but not "030 - ...".
        // When several items match, the last one wins.
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(code + QStringLiteral(" - "))) found = i;
        ASSERT_GE(found, 0) << code.toStdString();
        c->setCurrentIndex(found);
        // Qt emits activated only for user choices, never for setCurrentIndex, so it is emitted by
        // hand for the combo's handlers to react as to a user pick.
        emit c->activated(found);
    }
    QStringList texts() const
    {
        QStringList out;
        // Only the text of each request is kept here, in arrival order; kind and title stay
        // available in messages.
        for (const Request& r : messages) out << r.text;
        return out;
    }
    bool anyError() const
    {
        for (const Request& r : messages)
            if (r.kind == rg::ui::MessageKind::Error) return true;
        return false;
    }

    std::unique_ptr<rg::sql::Connection> conn;
    std::unique_ptr<rg::data::Database> db;
    std::unique_ptr<TF_FormaPagamentoPDV> list;
    // Holds every non-modal request since the last clear(); tests clear it before the step they
    // check.
    std::vector<Request> messages;
    // The int returned becomes the editor's dialog result; tests return 0 or 1.
    std::function<int(TF_FormaPagamentoPDVDetalhe*)> onModal;
    std::function<int(QDialog*)> onOtherModal;   // the filter, the search dialog
    // Counts every modal run, whether of the editor or of any other dialog, across the whole test.
    int modals = 0;
};

TEST_F(PaymentFormScreens, SystemRecordsAreLockedAndKept)
{
    struct Case { int code; bool description; bool group; };
    // system records: description read-only and kind locked; others: the kind is fixed once stored
    const Case cases[] = {{3, false, false}, {6, false, false}, {12, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        select(c.code);
        bool seen = false;
        // The lambda captures c by reference, so it is replaced on each pass to check the current
        // case.
        onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
            seen = true;
            EXPECT_EQ(!c.description, e->dbedtDescricao->isReadOnly());
            EXPECT_EQ(c.group, e->dbrgTipoPgto->isEnabled());
            EXPECT_EQ(QString::number(c.code), e->dbtxtCodigo->text());
            return 0;
        };
        // The Altera click runs the editor modally through the responder. seen proves the checks
        // above actually ran for this code.
        list->B_Altera->click();
        EXPECT_TRUE(seen);
    }

    select(3);
    onModal = nullptr;
    // Deleting system record 3 produces two messages: the confirmation, answered Yes, then the
    // refusal with the " Atenção " title.
    list->B_Exclui->click();
    ASSERT_EQ(2, int(messages.size())) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QStringLiteral("Deseja excluir registro?"), messages[0].text);
    EXPECT_EQ(QStringLiteral("Exclusão não Permitida !\rRegistro Padrão do Sistema."), messages[1].text);
    EXPECT_EQ(QStringLiteral(" Atenção "), messages[1].title);
    // The refused delete leaves the row stored, and the list stays on it.
    EXPECT_EQ(1, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = 3")).toInt());
    EXPECT_EQ(3, field("CODIGO_FORMA_PAGAMENTO").AsInteger());

    // an ordinary record goes
    messages.clear();
    select(12);
    // For ordinary record 12, the same confirmation answered Yes lets the delete go through with
    // no error message.
    list->B_Exclui->click();
    EXPECT_FALSE(anyError()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(0, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = 12")).toInt());
}

TEST_F(PaymentFormScreens, NewRecordStartsWithDefaultsAndNeedsMeansDescription)
{
    // A new record is expected to take the highest stored code plus one; with codes up to 12, for
    // example, the editor should show 13.
    const int next = one(QStringLiteral("SELECT MAX(CODIGO_FORMA_PAGAMENTO) + 1 FROM VORTA_PDV.FORMA_PAGAMENTO")).toInt();
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        EXPECT_EQ(QString::number(next), e->dbtxtCodigo->text());
        EXPECT_TRUE(e->dbcbAtiva->isChecked());
        EXPECT_TRUE(e->dbChkIncluirNoFechamento->isChecked());
        EXPECT_EQ(QStringLiteral("99"), e->edtCODIGO_PAGAMENTO_SEFAZ->keyValue().toString());
        EXPECT_FALSE(e->dbeDescricaoMeioPagamento->isReadOnly());
        EXPECT_EQ(QStringLiteral("<Descrição Espécie Cobrança>"), e->dbtxtEspecieCobranca->text());
        EXPECT_TRUE(e->dbrgTipoPgto->isEnabled());
        // On a new record the group is open, but the Dinheiro, Cheque and Duplicata buttons stay
        // disabled.
        for (const char* locked : {"Dinheiro", "Cheque", "Duplicata"})
            EXPECT_FALSE(e->dbrgTipoPgto->button(int(e->dbrgTipoPgto->items().indexOf(QLatin1String(locked))))->isEnabled());

        typeInto(e->dbedtDescricao, QStringLiteral("VALE TROCA LOJA"));
        chooseKind(e, QStringLiteral("Outros"));
        // Typing 1 and then moving focus away resolves the code on exit, which fills the label
        // with "CARTEIRA".
        typeInto(e->dbedtEspecieCobranca, QStringLiteral("1"));
        e->dbedtDescricao->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QStringLiteral("CARTEIRA"), e->dbtxtEspecieCobranca->text());

        struct Attempt { const char* means; const char* message; };
        // The SEFAZ code starts at 99, so the means description is checked. Both attempts are
        // expected to be refused with a warning, each with the exact message quoted.
        const Attempt attempts[] = {
            {"", "Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário informar a "
                 "Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!"},
            {"outras", "Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, verifique!"},
        };
        for (const Attempt& a : attempts) {
            SCOPED_TRACE(a.means);
            messages.clear();
            typeInto(e->dbeDescricaoMeioPagamento, QLatin1String(a.means));
            e->B_Grava->click();
            EXPECT_EQ(QStringList{QString::fromUtf8(a.message)}, texts());
            EXPECT_EQ(rg::ui::MessageKind::Warning, messages.empty() ? rg::ui::MessageKind::Custom : messages[0].kind);
            // A refused save leaves the table in Insert state, so what was typed stays for the
            // next attempt.
            EXPECT_EQ(rg::data::DataSetState::Insert, list->MainTable->State());
        }
        messages.clear();
        typeInto(e->dbeDescricaoMeioPagamento, QStringLiteral("troca"));
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('|')).toStdString();
        // Returning 1 only ends the modal run; the record was already stored by the Grava click.
        return 1;
    };
    list->B_Novo->click();
    ASSERT_EQ(1, modals);
    // The stored row is read as one joined string. The "Outros" kind is stored as TIPO_PAGAMENTO
    // 4, the defaults give ATIVO 1, SEFAZ 99 and INCLUIR_NO_FECHAMENTO 1, and the typed "troca" is
    // stored as "TROCA".
    EXPECT_EQ(QStringLiteral("VALE TROCA LOJA|4|1|1|99|1|TROCA"),
              one(QStringLiteral("SELECT DESCRICAO || '|' || TIPO_PAGAMENTO || '|' || ID_ESPECIE_COBRANCA || '|' || ATIVO || '|' || "
                                 "CODIGO_FORMA_PGTO_SEFAZ || '|' || INCLUIR_NO_FECHAMENTO || '|' || DESC_MEIO_PAGAMENTO_SEFAZ "
                                 "FROM VORTA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = %1")
                      .arg(next))
                  .toString());
    // the list shows the new row at once
    EXPECT_EQ(next, field("CODIGO_FORMA_PAGAMENTO").AsInteger());
}

TEST_F(PaymentFormScreens, OnlyOneVoucherButManyCards)
{
    struct Case { const char* kind; const char* sefaz; bool refused; };
    // The demo data already holds a voucher, so a second one is refused. A second card with SEFAZ
    // 03 is accepted.
    const Case cases[] = {{"Voucher", "12", true}, {"Cartão", "03", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const int before = one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO")).toInt();
        messages.clear();
        onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
            activate(e);
            typeInto(e->dbedtDescricao, QStringLiteral("OUTRO"));
            chooseKind(e, QString::fromUtf8(c.kind));
            typeInto(e->dbedtEspecieCobranca, QStringLiteral("8"));
            chooseSefaz(e, QLatin1String(c.sefaz));
            e->B_Grava->click();
            if (c.refused) {
                EXPECT_EQ(QStringList{QStringLiteral("Já existe um registro com o mesmo Tipo de Pagamento. Por favor, verifique.")},
                          texts());
                EXPECT_EQ(QStringLiteral(" Atenção "), messages.empty() ? QString() : messages[0].title);
                // After the refusal the table is still in Insert state; the editor's 0 result then
                // discards the new row.
                EXPECT_EQ(rg::data::DataSetState::Insert, list->MainTable->State());
            } else {
                EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('|')).toStdString();
            }
            return 0;
        };
        list->B_Novo->click();
        // The row count rises by one only for the accepted case. The Grava click stores the row
        // even though the editor returns 0.
        EXPECT_EQ(before + (c.refused ? 0 : 1), one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO")).toInt());
    }
}

TEST_F(PaymentFormScreens, ChequeTakesOnlyChequeTiposDeBaixa)
{
    select(2);   // CHEQUE
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        // Record 2 starts with tipo de baixa "CHEQUE PRÉ-DATADO".
        EXPECT_EQ(QStringLiteral("CHEQUE PRÉ-DATADO"), e->dbtxtTipoBaixa->text());
        // Typing 2 and then moving focus away runs the check on exit. The field is cleared to
        // null, the label shows its placeholder, and focus returns to the code edit.
        typeInto(e->dbedtTipoBaixa, QStringLiteral("2"));   // a "B" type
        e->dbedtDescricao->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(QStringList{QStringLiteral("Tipo Baixa Inválido!\rO Tipo de Baixa informado deve ser do Tipo Cheque.")}, texts());
        EXPECT_TRUE(field("CODIGO_TIPO_BAIXA").IsNull());
        EXPECT_EQ(QStringLiteral("<Descrição Tipo Baixa>"), e->dbtxtTipoBaixa->text());
        EXPECT_TRUE(e->dbedtTipoBaixa->hasFocus());
        return 0;
    };
    list->B_Altera->click();
    ASSERT_EQ(1, modals);
    // The editor returns 0 without saving, so the stored tipo de baixa is still 5.
    EXPECT_EQ(5, one(QStringLiteral("SELECT CODIGO_TIPO_BAIXA FROM VORTA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = 2")).toInt());
}

TEST_F(PaymentFormScreens, HistoryUsedAtClosingNamesTheCompany)
{
    const int company = one(QStringLiteral("SELECT MAX(CODIGO_EMPRESA) FROM VORTA_PDV.PARAMETRO_EMPRESA")).toInt();
    // The closing history of the highest-numbered company is set to 205, the same bank history
    // that record 5 carries, so saving record 5 must be refused and name that company.
    conn->execute(QStringLiteral("UPDATE VORTA_PDV.PARAMETRO_EMPRESA SET SEQUENCIAL_HIST_FECHAMENTO = 205 WHERE CODIGO_EMPRESA = %1")
                      .arg(company));
    select(5);   // CONVÊNIO, bank history 205
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        e->B_Grava->click();
        EXPECT_EQ(QStringList{QStringLiteral("O Histórico Bancário Informado Para a Forma de Pagamento já Existe Informado no "
                                             "\rCadastro de Parâmetros na aba Movimentação Caixa.\rPara o tipo FECHAMENTO na "
                                             "Empresa: %1")
                                  .arg(company)},
                  texts());
        // The refusal keeps the table in Edit state with focus on the history edit, and the
        // description is unchanged.
        EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State());
        EXPECT_TRUE(e->dbedtHistoricoBanc->hasFocus());
        EXPECT_EQ(QStringLiteral("CONVÊNIO"), field("DESCRICAO").AsString());
        return 0;
    };
    list->B_Altera->click();
    ASSERT_EQ(1, modals);
}

TEST_F(PaymentFormScreens, WorkingTerminalStopsEveryChange)
{
    const int company = one(QStringLiteral("SELECT MIN(CODIGO_EMPRESA) FROM VORTA_PDV.PARAMETRO_EMPRESA")).toInt();
    // The new terminal is active and online, and gets both a cupom and an abertura in situation
    // 'A'. With these, the refusal message names PDV 77 and the company.
    conn->execute(QStringLiteral("INSERT INTO VORTA_FIN.PDV (SEQUENCIAL_PDV, CODIGO_PDV, NOME_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO) "
                                 "VALUES (9901, '77', 'CAIXA TESTE', %1, 1, 'ONLINE')")
                      .arg(company));
    conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, CRIACAO_DATA, SITUACAO) "
                                 "VALUES (990001, 9901, %1, SYSDATE, 'A')")
                      .arg(company));
    conn->execute(QStringLiteral("INSERT INTO VORTA_PDV.ABERTURA (ID_ABERTURA, SEQUENCIAL_PDV, CODIGO_EMPRESA, DATA_ABERTURA, SITUACAO) "
                                 "VALUES (990001, 9901, %1, SYSDATE, 'A')")
                      .arg(company));
    select(12);
    const QString refusal = QStringLiteral("Operação não permitida! Já existe Caixa Aberto no PDV Online! Para alterar os dados é "
                                           "necessário que todos os \"Caixas\" estejam fechados!\rPDV: 77 Empresa:%1")
                                .arg(company);
    // Each of the three buttons is refused with the same message, before any editor opens, which
    // is why modals stays 0.
    for (QToolButton* b : {list->B_Novo, list->B_Altera, list->B_Exclui}) {
        SCOPED_TRACE(b->objectName().toStdString());
        messages.clear();
        b->click();
        EXPECT_EQ(QStringList{refusal}, texts());
    }
    EXPECT_EQ(0, modals);
    EXPECT_EQ(1, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = 12")).toInt());
}

// Two workstations on one payment form: a save over what the other stored
// after the list was read, or while the other is saving it, is refused with a
// clear message; the editor stays open with what the user typed; once it is
// closed the list is read again, and then the save goes through.
TEST_F(PaymentFormScreens, ASaveOverAnotherWorkstationIsRefusedAndKeepsTheTyping)
{
    using Reason = rg::data::EUpdateConflict::Reason;
    // the module's connection gives up on a lock soon: the test cannot wait
    list.reset();
    // The module gets its own connection to the same file. Its 200 ms busy timeout makes a save
    // against a lock held by `other` fail quickly instead of waiting.
    auto mine = rg::erp::open(conn->path(), {.busyTimeoutMs = 200, .durable = false});
    db->setConnection(mine.get());
    // The list is rebuilt after db switches connection, so its tables read and write through
    // `mine`.
    list = std::make_unique<TF_FormaPagamentoPDV>();
    list->show();
    QApplication::processEvents();
    // A second, independent connection plays the other workstation; its writes are seen by the
    // module only after they are committed.
    auto other = rg::erp::open(conn->path(), {.durable = false});
    const QString otherChange =
        QStringLiteral("UPDATE VORTA_PDV.FORMA_PAGAMENTO SET DESCRICAO = 'BOLETO MATRIZ' WHERE CODIGO_FORMA_PAGAMENTO = 8");
    // Reads through the fixture's own connection, so it shows only what is committed.
    auto description = [&] {
        return one(QStringLiteral("SELECT DESCRICAO FROM VORTA_PDV.FORMA_PAGAMENTO WHERE CODIGO_FORMA_PAGAMENTO = 8")).toString();
    };

    struct Case {
        const char* name;
        bool remove;      // "&Exclui" instead of "&Altera"
        bool committed;   // the other's change is stored; else it is still being saved
        Reason refused;
        const char* stays;
    };
    const Case cases[] = {
        {"edit over a stored change", false, true, Reason::Changed, "BOLETO MATRIZ"},
        {"edit while the other saves", false, false, Reason::Locked, "BOLETO BANCÁRIO"},
        {"delete of a changed form", true, true, Reason::Changed, "BOLETO MATRIZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case restores the description and rereads the list, so every case starts from the
        // same stored value.
        conn->execute(QStringLiteral("UPDATE VORTA_PDV.FORMA_PAGAMENTO SET DESCRICAO = 'BOLETO BANCÁRIO' WHERE CODIGO_FORMA_PAGAMENTO = 8"));
        list->MainTable->Close();
        list->MainTable->Open();
        select(8);
        messages.clear();
        const QString refusal = rg::data::EUpdateConflict::messageFor(c.refused);
        // In the committed case the update is stored at once. Otherwise a transaction is left open
        // holding the row, and the module's save meets a lock.
        auto otherSaves = [&] {
            if (c.committed) {
                other->execute(otherChange);
            } else {
                other->begin();
                other->execute(otherChange);
            }
        };
        // For a delete the other change is stored before the click. The refusal comes after the
        // confirmation, so it is read as the last message.
        if (c.remove) {
            otherSaves();
            list->B_Exclui->click();
            EXPECT_EQ(refusal, texts().value(texts().size() - 1));
            EXPECT_EQ(rg::ui::MessageKind::Error, messages.back().kind);
        } else {
            onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
                activate(e);
                typeInto(e->dbedtDescricao, QStringLiteral("BOLETO DA LOJA"));
                // The other workstation saves after the user has typed, so the list's copy is
                // older than what is stored.
                otherSaves();
                e->B_Grava->click();
                EXPECT_EQ(QStringList{refusal}, texts());
                EXPECT_EQ(rg::ui::MessageKind::Error, messages.empty() ? rg::ui::MessageKind::Custom : messages[0].kind);
                // After the refusal the table is still in Edit state, and both the field and the
                // edit keep "BOLETO DA LOJA".
                EXPECT_EQ(rg::data::DataSetState::Edit, list->MainTable->State());
                EXPECT_EQ(QStringLiteral("BOLETO DA LOJA"), field("DESCRICAO").AsString());
                EXPECT_EQ(QStringLiteral("BOLETO DA LOJA"), e->dbedtDescricao->text());
                return 0;
            };
            list->B_Altera->click();
        }
        // once the editor is done the list is read again: it shows what is stored
        ASSERT_EQ(rg::data::DataSetState::Browse, list->MainTable->State());
        EXPECT_EQ(8, field("CODIGO_FORMA_PAGAMENTO").AsInteger()) << "on the same record";
        EXPECT_EQ(QString::fromUtf8(c.stays), field("DESCRICAO").AsString());
        // The rollback releases the lock and drops the uncommitted change, so the stored
        // description stays "BOLETO BANCÁRIO".
        if (!c.committed) other->rollback();
        EXPECT_EQ(QString::fromUtf8(c.stays), description());
    }

    // on the list as read again, the user's change goes through
    select(8);
    messages.clear();
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        typeInto(e->dbedtDescricao, QStringLiteral("BOLETO DA LOJA"));
        e->B_Grava->click();
        EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('|')).toStdString();
        return 1;
    };
    list->B_Altera->click();
    EXPECT_EQ(QStringLiteral("BOLETO DA LOJA"), description());
    // The list is destroyed and db points back to conn before `mine` goes out of scope at the end
    // of the test, so TearDown works only with live objects.
    list.reset();
    db->setConnection(conn.get());
}

} // namespace

// The editor's edits take what their columns hold: the description
// (VARCHAR2(60)) refuses the 61st character, a code edit takes digits only.
TEST_F(PaymentFormScreens, EditsRefuseWhatTheirColumnsCannotHold)
{
    select(7);
    bool seen = false;
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        seen = true;
        activate(e);
        EXPECT_FALSE(e->dbedtDescricao->isReadOnly());
        // Sixty characters ending in Z, so a 61st character, had it been taken, would show after
        // the Z.
        const QString sixty = QString(59, u'A') + u'Z';
        typeInto(e->dbedtDescricao, sixty);
        EXPECT_EQ(sixty, e->dbedtDescricao->text());
        QTest::keyClicks(e->dbedtDescricao, QStringLiteral("B"));
        EXPECT_EQ(sixty, e->dbedtDescricao->text()) << "the 61st character is refused";
        // pasted text is cut at the column's length too
        e->dbedtDescricao->selectAll();
        // insert replaces the selection with 70 characters, and only the first 60 are kept.
        e->dbedtDescricao->insert(QString(70, u'C'));
        EXPECT_EQ(QString(60, u'C'), e->dbedtDescricao->text());

        // The minus sign and the letter are dropped: "-1x2" becomes "12".
        typeInto(e->dbedtEspecieCobranca, QStringLiteral("-1x2"));
        EXPECT_EQ(QStringLiteral("12"), e->dbedtEspecieCobranca->text()) << "a code takes digits only";
        // Eight digits are cut to six: "12345678" becomes "123456".
        typeInto(e->dbedtEspecieCobranca, QStringLiteral("12345678"));
        EXPECT_EQ(QStringLiteral("123456"), e->dbedtEspecieCobranca->text()) << "ID_ESPECIE_COBRANCA is NUMBER(6)";
        return 0;
    };
    list->B_Altera->click();
    EXPECT_TRUE(seen);
}

// The list as a clerk uses it: Enter opens the row, a title click orders the
// list (a second click the other way round), a filter is marked while it
// holds and one click clears it.
TEST_F(PaymentFormScreens, ListOpensOrdersAndMarksItsFilter)
{
    // The title is saved before any filter, so the filtered title can be compared against it.
    const QString caption = list->windowTitle();
    select(12);
    int opened = -1;
    onModal = [&](TF_FormaPagamentoPDVDetalhe*) {
        opened = int(field("CODIGO_FORMA_PAGAMENTO").AsInteger());
        return 0;
    };
    list->cxGrid1->setFocus();
    // Return on the grid opens the editor for the current row; the hook reads that row's code.
    QTest::keyClick(list->cxGrid1, Qt::Key_Return);
    EXPECT_EQ(12, opened);
    EXPECT_EQ(1, modals);

    // Walks every record and then restores RecNo, so collecting the descriptions does not move the
    // current row.
    auto descriptions = [this] {
        QStringList out;
        const int keep = list->MainTable->RecNo();
        for (list->MainTable->First(); !list->MainTable->Eof(); list->MainTable->Next())
            out << field("DESCRICAO").AsString();
        list->MainTable->setRecNo(keep);
        return out;
    };
    auto clickTitle = [this](int column) {
        QHeaderView* h = list->cxGrid1->header();
        // The click lands 5 px inside the start of the section, halfway down the header.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(column) + 5, h->height() / 2));
    };
    // The expected order is QString's operator<, which the grid's order must match for the demo
    // descriptions. The second click must give exactly the reverse.
    QStringList sorted = descriptions();
    std::sort(sorted.begin(), sorted.end());
    clickTitle(1);
    EXPECT_EQ(sorted, descriptions());
    EXPECT_EQ(12, field("CODIGO_FORMA_PAGAMENTO").AsInteger()) << "the row in view stays current";
    EXPECT_TRUE(list->cxGrid1->header()->isSortIndicatorShown());
    EXPECT_EQ(1, list->cxGrid1->header()->sortIndicatorSection());
    EXPECT_EQ(Qt::AscendingOrder, list->cxGrid1->header()->sortIndicatorOrder());
    clickTitle(1);
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, descriptions());
    EXPECT_EQ(Qt::DescendingOrder, list->cxGrid1->header()->sortIndicatorOrder());

    // a filter on the description: the title and the status line say so
    list->MainTable->Close();
    list->MainTable->SQL().setLines(rg::pdv::SQLFormaPagamento());
    list->MainTable->Open();
    const int all = list->MainTable->RecordCount();
    EXPECT_FALSE(list->StatusLine->isVisible());
    bool flagOffered = false;
    QPoint dialogCentre;
    // The filter dialog gets one criteria row. The ATIVO column must offer a Sim/Não flag combo in
    // place of the text edit. The criterion is then set to DESCRICAO CONTENDO "cart", and the
    // dialog is accepted.
    onOtherModal = [&](QDialog* d) {
        auto* f = qobject_cast<rg::framework::TF_FiltroGlobal2*>(d);
        if (!f) return 0;
        dialogCentre = f->geometry().center();
        f->navInsert->click();
        const auto& row = f->rows().at(0);
        // the grid's captions with their accents, the yes/no fields as "Sim" / "Não"
        EXPECT_EQ(QStringLiteral("Descrição"), row.DBComboBox1->itemText(row.DBComboBox1->findData(QStringLiteral("DESCRICAO"))));
        EXPECT_EQ(QStringLiteral("Código"), row.DBComboBox1->itemText(row.DBComboBox1->findData(QStringLiteral("CODIGO_FORMA_PAGAMENTO"))));
        row.DBComboBox1->setCurrentIndex(row.DBComboBox1->findData(QStringLiteral("ATIVO")));
        EXPECT_EQ(QStringLiteral("Ativa"), row.DBComboBox1->currentText());
        flagOffered = !row.cmbFlag->isHidden() && row.DBEdit1->isHidden() && row.cmbFlag->itemText(0) == QStringLiteral("Sim")
                   && row.cmbFlag->itemText(1) == QStringLiteral("Não");
        row.DBComboBox1->setCurrentIndex(row.DBComboBox1->findData(QStringLiteral("DESCRICAO")));
        row.DBComboBox2->setCurrentIndex(row.DBComboBox2->findText(QStringLiteral("CONTENDO")));
        row.DBEdit1->setText(QStringLiteral("cart"));
        return int(QDialog::Accepted);
    };
    list->B_Filtro->click();
    EXPECT_TRUE(flagOffered);
    // (within the width of a window frame)
    EXPECT_LE((dialogCentre - list->geometry().center()).manhattanLength(), 24) << "the filter opens centred on its list";
    // While the filter holds, the list has fewer rows, its title extends the original caption, and
    // the status line and the clear button are shown.
    ASSERT_TRUE(list->filterActive());
    EXPECT_LT(list->MainTable->RecordCount(), all);
    EXPECT_TRUE(list->windowTitle().startsWith(caption));
    EXPECT_NE(caption, list->windowTitle());
    EXPECT_TRUE(list->StatusLine->isVisible());
    EXPECT_TRUE(list->btnLimpaFiltro->isVisible());
    EXPECT_TRUE(list->lblStatus->text().contains(QLatin1String("1")));

    // One click on the clear button restores the row count, the title and the hidden status line,
    // and empties the stored criteria.
    list->btnLimpaFiltro->click();
    EXPECT_FALSE(list->filterActive());
    EXPECT_EQ(all, list->MainTable->RecordCount());
    EXPECT_EQ(caption, list->windowTitle());
    EXPECT_FALSE(list->StatusLine->isVisible());
    EXPECT_TRUE(list->Q_Criterio_Filtro2->IsEmpty()) << "the next filter starts without the cleared criteria";
}

// A new record saved from the list is read back in the list's order and is
// the selected row.
TEST_F(PaymentFormScreens, SavedNewRecordIsSelectedInItsPlace)
{
    QHeaderView* h = list->cxGrid1->header();
    // The list is ordered by column 1 before the new record is added, so its place in that order
    // can be checked.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        typeInto(e->dbedtDescricao, QStringLiteral("AAA PRIMEIRA"));
        chooseKind(e, QStringLiteral("Outros"));
        typeInto(e->dbedtEspecieCobranca, QStringLiteral("1"));
        typeInto(e->dbeDescricaoMeioPagamento, QStringLiteral("VALE DA CASA"));
        e->B_Grava->click();
        return 0;
    };
    list->B_Novo->click();
    EXPECT_EQ(QStringLiteral("AAA PRIMEIRA"), field("DESCRICAO").AsString());
    // Counts the stored descriptions below 'AAA PRIMEIRA'. RecNo counts from 1 and grid rows from
    // 0: with 0 rows below it, RecNo must be 1 and the current row 0.
    const int before = one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO WHERE DESCRICAO < 'AAA PRIMEIRA'")).toInt();
    EXPECT_EQ(before + 1, list->MainTable->RecNo()) << "in its place in the order by description";
    EXPECT_EQ(before, list->cxGrid1->currentIndex().row());
    EXPECT_EQ(1, one(QStringLiteral("SELECT COUNT(*) FROM VORTA_PDV.FORMA_PAGAMENTO WHERE DESCRICAO = 'AAA PRIMEIRA'")).toInt());
}

// A new record starts in the description (the editor's first field) and Tab
// walks the fields as they are laid out; clicking a read-only field takes
// the focus away from the field before it, so a space typed next changes
// nothing.
TEST_F(PaymentFormScreens, FocusStartsInTheDescriptionAndTabFollowsTheLayout)
{
    const QStringList expected = {QStringLiteral("dbedtDescricao"), QStringLiteral("dbedtEspecieCobranca"),
                                  QStringLiteral("dbedtTipoBaixa"), QStringLiteral("dbedtHistoricoBanc"),
                                  QStringLiteral("dbcbAtiva"), QStringLiteral("dbChkIncluirNoFechamento"),
                                  QStringLiteral("edtCODIGO_PAGAMENTO_SEFAZ"), QStringLiteral("dbeDescricaoMeioPagamento")};
    QStringList walked;
    QString first, afterNovo;
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        first = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // Tab from the first field round to it again
        for (int i = 0; i < 40; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f) break;
            if (expected.contains(f->objectName()) && !walked.contains(f->objectName())) walked << f->objectName();
            QTest::keyClick(f, Qt::Key_Tab);
        }
        // Hiding the editor stops its focus from reaching the next editor, which opens in the same
        // process.
        e->hide();   // as the end of its modal run does
        return 0;
    };
    list->B_Novo->click();
    EXPECT_EQ(QStringLiteral("dbedtDescricao"), first);
    EXPECT_EQ(expected, walked);

    // a system record: the grey description is clicked after the check box
    select(3);
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        EXPECT_NE(QStringLiteral("dbedtDescricao"), QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString())
            << "the read-only description is not where typing starts";
        // Focus is placed on the check box, then the read-only description is clicked. If that
        // click did not take focus, the Space would toggle the check box.
        const bool ativa = e->dbcbAtiva->isChecked();
        e->dbcbAtiva->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(e->dbedtDescricao, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(ativa, e->dbcbAtiva->isChecked()) << "the space did not reach the check box";
        EXPECT_EQ(e->dbedtDescricao, QApplication::focusWidget());
        return 0;
    };
    list->B_Altera->click();
}

// A field locked by a rule says why, in its tooltip and in the status line.
TEST_F(PaymentFormScreens, LockedFieldsSayWhy)
{
    struct Case {
        int code;
        bool descriptionLocked;
        bool kindLocked;
    };
    // Record 3 has both its description and its kind locked. Record 12 has only its kind locked.
    const Case cases[] = {{3, true, true}, {12, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        select(c.code);
        onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
            activate(e);
            EXPECT_EQ(c.descriptionLocked, !e->dbedtDescricao->toolTip().isEmpty());
            EXPECT_EQ(c.kindLocked, !e->dbrgTipoPgto->toolTip().isEmpty());
            if (c.descriptionLocked) {
                QTest::mouseClick(e->dbedtDescricao, Qt::LeftButton);
                // Clicking a locked field copies its tooltip into the editor's status line.
                EXPECT_EQ(e->dbedtDescricao->toolTip(), e->lblStatus->text());
                EXPECT_TRUE(e->lblStatus->text().contains(QLatin1String("sistema")));
            } else {
                // For record 12, where nothing locked has focus, the status line shows the kind
                // group's reason.
                EXPECT_EQ(e->dbrgTipoPgto->toolTip(), e->lblStatus->text()) << "the first reason while nothing locked has the focus";
            }
            // the means description opens with SEFAZ 99 only, and says so otherwise
            const bool outros = e->edtCODIGO_PAGAMENTO_SEFAZ->keyValue().toString() == QStringLiteral("99");
            EXPECT_EQ(outros, e->dbeDescricaoMeioPagamento->toolTip().isEmpty());
            return 0;
        };
        list->B_Altera->click();
    }
    // a new record: nothing locked but the system's own kinds
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        EXPECT_TRUE(e->dbedtDescricao->toolTip().isEmpty());
        EXPECT_TRUE(e->dbrgTipoPgto->toolTip().isEmpty());
        const int dinheiro = int(e->dbrgTipoPgto->items().indexOf(QStringLiteral("Dinheiro")));
        // On a new record the group itself has no tooltip, but the Dinheiro button carries one.
        EXPECT_FALSE(e->dbrgTipoPgto->button(dinheiro)->toolTip().isEmpty());
        return 0;
    };
    list->B_Novo->click();
}

// Every lookup opens the module's one search dialog, so what the clerk typed,
// the case option and "&Localizar" are there again at the next lookup. The
// code edit takes the focus before the search opens and keeps it when the
// search is cancelled.
TEST_F(PaymentFormScreens, LookupsShareOneSearchDialogAndFocusTheirCodeFirst)
{
    select(7);   // PIX: every lookup open
    struct Lookup {
        const char* name;
        // Pointers to members let one loop drive each lookup's button and the code edit it should
        // focus.
        QToolButton* TF_FormaPagamentoPDVDetalhe::*button;
        rg::ui::DBEdit* TF_FormaPagamentoPDVDetalhe::*edit;
    } const lookups[] = {
        {"espécie de cobrança", &TF_FormaPagamentoPDVDetalhe::btnEspecieCobranca, &TF_FormaPagamentoPDVDetalhe::dbedtEspecieCobranca},
        {"tipo de baixa", &TF_FormaPagamentoPDVDetalhe::btnTipoBaixa, &TF_FormaPagamentoPDVDetalhe::dbedtTipoBaixa},
        {"histórico bancário", &TF_FormaPagamentoPDVDetalhe::btnHistoricoBanc, &TF_FormaPagamentoPDVDetalhe::dbedtHistoricoBanc},
        {"espécie de cobrança again", &TF_FormaPagamentoPDVDetalhe::btnEspecieCobranca, &TF_FormaPagamentoPDVDetalhe::dbedtEspecieCobranca},
    };
    int searches = 0;
    onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
        activate(e);
        for (const Lookup& l : lookups) {
            SCOPED_TRACE(l.name);
            e->dbedtDescricao->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QWidget* focusAtOpen = nullptr;
            // The hook is replaced for each lookup, so focusAtOpen records where focus was when
            // that search opened.
            onOtherModal = [&](QDialog* d) {
                auto* search = qobject_cast<rg::framework::TF_PesquisaGlobal5*>(d);
                // Each lookup must open the same object that PesquisaGlobal5() returns; a cast
                // that fails gives null and fails the comparison.
                EXPECT_EQ(&rg::framework::PesquisaGlobal5(), search);
                if (!search) return 0;
                focusAtOpen = QApplication::focusWidget();
                // The first search sets the text and the case option. Later ones must find both
                // still set, with Localizar enabled.
                if (searches++ == 0) {
                    search->Word_Search->setText(QStringLiteral("cart"));
                    search->RadioMinuscula->setChecked(true);
                } else {
                    EXPECT_EQ(QStringLiteral("cart"), search->Word_Search->text());
                    EXPECT_TRUE(search->RadioMinuscula->isChecked());
                    EXPECT_TRUE(search->B_Localiza->isEnabled());
                }
                // Rejecting cancels the search; focus must then stay on the code edit.
                return int(QDialog::Rejected);
            };
            (e->*l.button)->click();
            QApplication::processEvents();
            EXPECT_EQ(e->*l.edit, focusAtOpen);
            EXPECT_TRUE((e->*l.edit)->hasFocus());
        }
        return 0;
    };
    list->B_Altera->click();
    // The count is one editor run plus one search per lookup: 1 + 4 = 5.
    ASSERT_EQ(1 + int(std::size(lookups)), modals);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

// The ten kinds of payment stand in five columns of two, filled column by
// column ("Dinheiro" over "Outros", "Cheque" over "Voucher" ...). Locked
// fields take the desktop's button face, open ones its window colour.
TEST_F(PaymentFormScreens, KindsInFiveColumnsAndColoursFromThePalette)
{
    const QPalette before = QApplication::palette();
    // Restore puts the original palette back when the test ends, including after an early return.
    struct Restore {
        QPalette p;
        ~Restore() { QApplication::setPalette(p); }
    } restore{before};
    QPalette desktop = before;
    // Two colours no default palette holds, so each field's colour shows whether it took the
    // button face or the window colour.
    const QColor face(0x12, 0x34, 0x56), window(0xfe, 0xdc, 0xba);
    desktop.setColor(QPalette::Button, face);
    desktop.setColor(QPalette::Base, window);
    QApplication::setPalette(desktop);

    struct Case {
        int code;
        QColor descricao;
        QColor tipoBaixa;
    } const cases[] = {
        {3, face, window},     // system record: description locked
        {6, face, face},       // DUPLICATA: no tipo de baixa nor history either
        {7, window, window},   // PIX: all open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        select(c.code);
        onModal = [&](TF_FormaPagamentoPDVDetalhe* e) {
            activate(e);
            EXPECT_EQ(c.descricao, e->dbedtDescricao->palette().color(QPalette::Base));
            EXPECT_EQ(c.tipoBaixa, e->dbedtTipoBaixa->palette().color(QPalette::Base));
            EXPECT_EQ(c.tipoBaixa, e->dbedtHistoricoBanc->palette().color(QPalette::Base));

            const QStringList kinds = e->dbrgTipoPgto->items();
            EXPECT_EQ(10, kinds.size());
            // Returning early keeps the index loop below from reading past a list of the wrong
            // size.
            if (kinds.size() != 10) return 0;
            EXPECT_EQ(QStringLiteral("Dinheiro"), kinds[0]);
            EXPECT_EQ(QStringLiteral("Outros"), kinds[1]);
            for (int i = 0; i < kinds.size(); ++i)
                for (int j = 0; j < kinds.size(); ++j) {
                    const QPoint a = e->dbrgTipoPgto->button(i)->geometry().topLeft();
                    const QPoint b = e->dbrgTipoPgto->button(j)->geometry().topLeft();
                    // Kinds i and j share a column exactly when i/2 equals j/2; for example, 0
                    // (Dinheiro) and 1 (Outros) share x.
                    EXPECT_EQ(i / 2 == j / 2, a.x() == b.x()) << kinds[i].toStdString() << " / " << kinds[j].toStdString();
                    // Kinds share a row exactly when i and j have the same parity; for example, 0
                    // and 2 share y.
                    EXPECT_EQ(i % 2 == j % 2, a.y() == b.y()) << kinds[i].toStdString() << " / " << kinds[j].toStdString();
                }
            e->hide();
            return 0;
        };
        list->B_Altera->click();
    }
    // One editor run is expected per case, so a case whose editor did not open is caught here.
    EXPECT_EQ(int(std::size(cases)), modals);
}
