#include "reports/movimento_caixa_layout.h"

#include "framework/print_services.h"
#include "framework/query_pipeline.h"
#include "report/datapipeline.h"
#include "report/reportdef.h"

#include <QColor>
#include <vector>

namespace rg::reports::movimento_caixa {

namespace {

using rg::report::Band;
using rg::report::Element;
using rg::report::ElementState;
using rg::report::Group;
using rg::report::HAlign;
using rg::report::PageSetup;
using rg::report::PrintContext;
using rg::report::Report;
using rg::report::SumScope;
using rg::report::SystemVariable;
using rg::report::VAlign;

const QString kValor = QStringLiteral("#,0.00;-#,0.00");
const QColor kVermelho(215, 0, 0);
const QColor kVerde(0, 128, 0);
const QColor kAzul(Qt::blue);

QRectF r(double x, double y, double w, double h) { return QRectF(x, y, w, h); }

// Where the two layouts differ: millimetres from the left margin, portrait
// or landscape.
struct Geometria {
    bool paisagem = false;
    double largura = 0;           // the body between the margins
    double caixaSituacao = 0;     // left of the state box (24 mm wide)
    double movimento = 0;         // "Movimento:" value
    double usuario = 0;           // footer "Usuário:"
    double emissao = 0;           // footer "Emissão:"
    double colunas[6] = {};       // Abertura, Suprimento, Sangria, Cancelamento, Venda, Fechamento
    double legenda = 0;           // first legend box of the movements
    double passoLegenda = 0;
    double fonteLegenda = 5;
    double estado = 0;            // movements: status column

    static Geometria de(Layout layout)
    {
        Geometria g;
        g.paisagem = layout == Layout::Paisagem;
        const PageSetup page = g.paisagem ? PageSetup::a4Landscape(6.35) : PageSetup::a4Portrait(6.35);
        g.largura = page.bodyWidth();
        if (g.paisagem) {
            g.caixaSituacao = 260;
            g.movimento = 254;
            g.usuario = 115;
            g.emissao = 230;
            const double c[6] = {58, 113, 149, 187, 219, 258};
            std::copy(std::begin(c), std::end(c), g.colunas);
            g.legenda = 110;
            g.passoLegenda = 40;
            g.fonteLegenda = 6;
            g.estado = 49;
        } else {
            g.caixaSituacao = 173.3;
            g.movimento = 169;
            g.usuario = 57;
            g.emissao = 140;
            const double c[6] = {37, 66, 88, 117, 139, 172};
            std::copy(std::begin(c), std::end(c), g.colunas);
            g.legenda = 75;
            g.passoLegenda = 30;
            g.fonteLegenda = 5;
            g.estado = 48;
        }
        return g;
    }
};

// A column of the movements list: its title, field and left edge in each
// layout (negative: not in that layout).
struct ColunaMovimento {
    const char* titulo;
    const char* campo;
    double retrato;
    double paisagem;
    enum Tipo { Texto, Numero, Valor, Estado, Cliente } tipo;
};

const ColunaMovimento kColunasMovimento[] = {
    {"Cupom", "NUMERO_CUPOM", 1, 1, ColunaMovimento::Numero},
    {"Horario", "DATA_CRIACAO", 12, 12, ColunaMovimento::Texto},
    {"Mod.", "MODELO", 25, 25, ColunaMovimento::Texto},
    {"Documento", "DOCUMENTO", 33, 33, ColunaMovimento::Numero},
    {"ST", "STATUS", 48, 49, ColunaMovimento::Estado},
    {"Dinheiro", "DINHEIRO", 55, 59, ColunaMovimento::Valor},
    {"Cheque", "CHEQUE", 66, 74, ColunaMovimento::Valor},
    {"Crédito", "CARTAO_CREDITO", 77, 85, ColunaMovimento::Valor},
    {"Débito", "CARTAO_DEBITO", 87, 97, ColunaMovimento::Valor},
    {"Bandeira", "BANDEIRA", 96, 108, ColunaMovimento::Texto},
    {"Convênio", "CONVENIO", 113, 125, ColunaMovimento::Valor},
    {"Voucher", "VOUCHER", 125, 139, ColunaMovimento::Valor},
    {"Ticket", "TICKET", 136, 152, ColunaMovimento::Valor},
    {"PIX", "PIX", -1, 164, ColunaMovimento::Valor},
    {"Boleto", "BOLETO", -1, 177, ColunaMovimento::Valor},
    {"A Prazo", "APRAZO", -1, 193, ColunaMovimento::Valor},
    {"Troco", "VALOR_TROCO", 147, 207, ColunaMovimento::Valor},
    {"Total", "VALOR_LIQUIDO", 157, 219, ColunaMovimento::Valor},
    {"Cliente", "CLIENTE", 170, 232, ColunaMovimento::Cliente},
};

// The columns of one layout with their widths (up to the next column).
struct Coluna {
    const ColunaMovimento* c;
    double x;
    double largura;
};

std::vector<Coluna> colunasMovimento(const Geometria& g)
{
    std::vector<Coluna> out;
    for (const ColunaMovimento& c : kColunasMovimento) {
        const double x = g.paisagem ? c.paisagem : c.retrato;
        if (x >= 0) out.push_back({&c, x, 0});
    }
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i].largura = (i + 1 < out.size() ? out[i + 1].x : g.largura) - out[i].x - 0.5;
    return out;
}

Element texto(const QRectF& rect, const QString& text, double pt, bool negrito = false)
{
    Element e = Element::label(rect, text);
    e.size(pt).bold(negrito);
    return e;
}

Element campo(const QRectF& rect, const char* field, double pt, const QString& mask = {})
{
    Element e = Element::field(rect, QLatin1String(field), mask);
    e.size(pt);
    return e;
}

// An amount: right-aligned, "#,0.00;-#,0.00". Its frame reaches 3 mm into
// the column on its left, so that a long total still prints whole.
Element valor(double x, double y, double w, double h, const char* field, double pt)
{
    Element e = campo(r(x - 3, y, w + 3, h), field, pt, kValor);
    e.right();
    return e;
}

Element soma(double x, double y, double w, double h, const char* field, double pt, SumScope scope = SumScope::Report,
             const QString& group = {})
{
    Element e = Element::sum(r(x - 3, y, w + 3, h), QLatin1String(field), kValor, scope, group);
    e.size(pt).right();
    return e;
}

// A sub-report's title in 12 pt bold.
void titulo(Report& rep, const QString& text, double altura = 7)
{
    rep.title.height = altura;
    rep.title.add(texto(r(0, 1, 120, 6), text, 12, true));
}

} // namespace

struct RelFechamento::Impl {
    Dados& dados;
    Layout layout;
    Geometria g;
    Report main;
    std::vector<std::unique_ptr<rg::framework::QueryPipeline>> pipes;
    std::vector<std::shared_ptr<Report>> subs;
    bool logoCarregado = false;
    QColor corCaixa = kVermelho;

    Impl(Dados& d, Layout l) : dados(d), layout(l), g(Geometria::de(l)) { build(); }

    rg::report::DataPipeline* pipe(rg::data::Query* q)
    {
        pipes.push_back(std::make_unique<rg::framework::QueryPipeline>(q));
        return pipes.back().get();
    }

    std::shared_ptr<Report> sub(rg::data::Query* q)
    {
        auto rep = std::make_shared<Report>();
        rep->data = pipe(q);
        // an empty list prints nothing, not even its title
        rep->printWhenEmpty = false;
        subs.push_back(rep);
        return rep;
    }

    // The closing's state box: its colour follows SITUACAO_FECHAMENTO and
    // stays as it was for a value it does not know.
    Element caixaSituacao()
    {
        Element e = campo(r(g.caixaSituacao, 1, 24, 4), "DESCRICAO_SITUACAO", 6);
        e.bold().center().valign(VAlign::Center).color(Qt::white).fill(kVermelho);
        e.named(QStringLiteral("caixaSituacao"));
        e.onPrint([this](ElementState& st, const PrintContext& ctx) {
            const QVariant v = ctx.value(QStringLiteral("SITUACAO_FECHAMENTO"));
            const QString s = v.isNull() ? QString() : v.toString();
            if (s == QLatin1String("A")) corCaixa = kAzul;
            else if (s == QLatin1String("P") || s == QLatin1String("D")) corCaixa = kVermelho;
            else if (s.isEmpty() || s == QLatin1String("C") || s == QLatin1String("F")) corCaixa = kVerde;
            st.fillColor = corCaixa;
        });
        return e;
    }

    // Caption right-aligned ending at 23 mm, value from 25 mm.
    void linha(Band& b, double y, const char* caption, Element value)
    {
        b.add(texto(r(0, y, 23, 4), QString::fromUtf8(caption), 8).right());
        value.rect = r(25, y, 100, 4);
        b.add(value);
    }

    Element empresa()
    {
        Element e = Element::computed(r(25, 0, 100, 4), [this](const PrintContext&) { return dados.razaoSocial(); });
        e.size(8);
        return e;
    }

    void titulosColunas(Band& b, double y)
    {
        b.add(Element::hline(0, y, g.largura));
        b.add(texto(r(1, y + 0.5, 35, 4), QStringLiteral("Forma de Pagamento"), 8, true));
        const char* titulos[6] = {"Abertura", "Suprimento", "Sangria", "Cancelamento", "Venda", "Fechamento"};
        for (int i = 0; i < 6; ++i)
            b.add(texto(r(g.colunas[i] - 8, y + 0.5, 25, 4), QString::fromUtf8(titulos[i]), 8, true).right());
        b.add(Element::hline(0, y + 4.5, g.largura));
    }

    void build()
    {
        Report& rep = main;
        rep.documentTitle = QStringLiteral("Fechamento de Caixa (Retaguarda)");
        rep.page = g.paisagem ? PageSetup::a4Landscape(6.35) : PageSetup::a4Portrait(6.35);
        rep.data = pipe(dados.qryRelatorio_BDE);
        const double w = g.largura;

        // the logo, loaded once when the layout first prints
        rep.beforePrint = [this] {
            corCaixa = kVermelho;
            if (logoCarregado) return;
            logoCarregado = true;
            if (Element* logo = main.pageHeader.find(QStringLiteral("logo")); logo && logo->isVisible)
                logo->imageBytes = rg::framework::logoBytes();
        };

        rep.pageHeader.height = 17.5;
        rep.pageHeader.add(Element::image(r(0, 0, 42, 16), {}, true)).named(QStringLiteral("logo"));
        rep.pageHeader.add(texto(r(44, 4, w - 44, 8), QStringLiteral("Fechamento de Caixa (Retaguarda)"), 14, true))
            .italic()
            .right();
        rep.pageHeader.add(Element::hline(0, 17, w));

        rep.pageFooter.height = 5;
        rep.pageFooter.add(Element::hline(0, 0.5, w));
        rep.pageFooter.add(texto(r(0, 1.2, 50, 3.5), QStringLiteral("KESTRANI - Software"), 7));
        rep.pageFooter.add(texto(r(g.usuario, 1.2, 11, 3.5), QStringLiteral("Usuário:"), 7));
        rep.pageFooter.add(Element::computed(r(g.usuario + 11.5, 1.2, 40, 3.5),
                                             [this](const PrintContext&) { return dados.nomeUsuario(); }))
            .size(7);
        rep.pageFooter.add(texto(r(g.emissao, 1.2, 11.5, 3.5), QStringLiteral("Emissão:"), 7));
        rep.pageFooter.add(Element::system(r(g.emissao + 12, 1.2, 27, 3.5), SystemVariable::PrintDateTime,
                                           QStringLiteral("dd/mm/yyyy hh:nn")))
            .size(7);
        rep.pageFooter.add(Element::system(r(w - 35, 1.2, 35, 3.5), SystemVariable::PageNofM, QStringLiteral("Página %1 de %2")))
            .size(7)
            .right();

        // group A: by day and opening time
        Group& dia = rep.addGroup(QStringLiteral("dia"), QStringLiteral("DATA_ABERTURA"));
        dia.startNewPage = true;
        dia.reprintHeader = true;
        dia.header.height = 23;
        dia.header.add(caixaSituacao());
        linha(dia.header, 1, "Empresa:", empresa());
        linha(dia.header, 5, "Ponto de Venda:", campo(QRectF(), "NOME_PDV", 8));
        linha(dia.header, 9, "Série:", campo(QRectF(), "SERIE_NOTA", 8));
        linha(dia.header, 13, "Operador:", campo(QRectF(), "OPERADOR", 8));
        dia.header.add(texto(r(g.movimento - 26, 9, 25, 4), QStringLiteral("Movimento:"), 8).right());
        dia.header.add(campo(r(g.movimento, 9, w - g.movimento, 4), "DATA_ABERTURA", 8));
        titulosColunas(dia.header, 18);

        // group B: the closing
        Group& fech = rep.addGroup(QStringLiteral("fechamento"), QStringLiteral("ID_FECHAMENTO"));
        fech.startNewPage = true;
        fech.reprintHeader = false;
        fech.header.height = 27;
        fech.header.add(caixaSituacao());
        fech.header.add(texto(r(0, 1, 23, 4), QStringLiteral("Fechamento:"), 8, true).right());
        fech.header.add(campo(r(25, 1, 40, 4), "ID_FECHAMENTO", 8)).bold();
        linha(fech.header, 5, "Empresa:", empresa());
        linha(fech.header, 9, "Ponto de Venda:", campo(QRectF(), "NOME_PDV", 8));
        linha(fech.header, 13, "Série:", campo(QRectF(), "SERIE_NOTA", 8));
        linha(fech.header, 17, "Operador:", campo(QRectF(), "OPERADOR", 8));
        fech.header.add(texto(r(g.movimento - 26, 13, 25, 4), QStringLiteral("Abertura:"), 8).right());
        fech.header.add(campo(r(g.movimento, 13, w - g.movimento, 4), "DATA_ABERTURA", 8));
        fech.header.add(texto(r(g.movimento - 26, 17, 25, 4), QStringLiteral("Fechamento:"), 8).right());
        fech.header.add(campo(r(g.movimento, 17, w - g.movimento, 4), "DATA_FECHAMENTO", 8));
        titulosColunas(fech.header, 22);

        // one line per payment form of the closing
        rep.detail.height = 4.2;
        rep.detail.add(campo(r(1, 0.2, 35, 3.8), "FORMA_PAGAMENTO", 8)).wrap();
        const char* campos[6] = {"ABERTURA_VALOR", "SUPRIMENTO_VALOR", "SANGRIA_VALOR",
                                 "CANCELAMENTO_VALOR", "VENDA_VALOR", "FECHAMENTO_VALOR"};
        for (int i = 0; i < 6; ++i) rep.detail.add(valor(g.colunas[i], 0.2, 17, 3.8, campos[i], 8));

        // the block's footer: totals, then the closing's detail lists
        Band& fim = fech.footer;
        fim.height = 14;
        fim.beforePrint = [this](const PrintContext& ctx) {
            Fechamento f;
            f.id = ctx.value(QStringLiteral("ID_FECHAMENTO")).toLongLong();
            f.dataAbertura = ctx.value(QStringLiteral("DATA_ABERTURA")).toString();
            f.sequencialPdv = ctx.value(QStringLiteral("SEQUENCIAL_PDV")).toLongLong();
            dados.AtualizaDetalhes(f);
            return true;
        };
        fim.add(Element::hline(0, 0.4, w));
        fim.add(texto(r(1, 0.8, 30, 4), QStringLiteral("TOTAL"), 8, true));
        for (int i = 0; i < 6; ++i)
            fim.add(soma(g.colunas[i], 0.8, 17, 4, campos[i], 8, SumScope::Group, QStringLiteral("fechamento"))).bold();

        double y = 6;
        auto place = [&](std::shared_ptr<Report> child, const char* name) -> Element& {
            Element& e = fim.add(Element::subReport(r(0, y, w, 1), std::move(child)));
            e.named(QLatin1String(name));
            y += 1;
            return e;
        };
        place(mensagemIntegracao(), "subMensagemIntegracao").onPrint([this](ElementState& st, const PrintContext&) {
            st.visible = dados.mostraMensagemIntegracao();
        });
        place(movimentos(), "subMovimentos");
        place(documentosPendentes(), "subDocumentosPendentes");
        place(inutilizacoes(), "subInutilizacoes");
        place(resumoOperadoras(), "subResumoOperadoras").onPrint([this](ElementState& st, const PrintContext&) {
            st.visible = dados.mostraResumoOperadoras();
        });
        place(cuponsEmFalta(), "subCuponsEmFalta");
        fim.height = y + 2;
    }

    std::shared_ptr<Report> mensagemIntegracao()
    {
        auto rep = sub(dados.qryMensagemIntegracao);
        rep->detail.height = 4;
        rep->detail.add(texto(r(0, 0.5, 31, 3.5), QStringLiteral("Mensagem de Integração:"), 7));
        rep->detail.add(campo(r(31.5, 0.5, 165, 3.5), "MSG_INTEGRACAO", 7)).wrap();
        return rep;
    }

    std::shared_ptr<Report> movimentos()
    {
        auto rep = sub(dados.qryRelatorioItem_BDE);
        const double w = g.largura;
        titulo(*rep, QStringLiteral("Movimentações do Caixa"), 8);
        // the status legend
        const char* legenda[4][2] = {{"AP", "Aguar. Processamento"},
                                     {"ER", "Erro de Processamento"},
                                     {"ST", "Situação Diferente PDV"},
                                     {"TR", "Contingência ñ Transmitida"}};
        for (int i = 0; i < 4; ++i) {
            const double x = g.legenda + i * g.passoLegenda;
            rep->title.add(texto(r(x, 2.5, 5, 3), QLatin1String(legenda[i][0]), g.fonteLegenda, true))
                .center()
                .valign(VAlign::Center)
                .color(Qt::white)
                .fill(kVermelho);
            rep->title.add(texto(r(x + 5.5, 2.5, g.passoLegenda - 6, 3), QString::fromUtf8(legenda[i][1]), g.fonteLegenda))
                .valign(VAlign::Center);
        }

        const std::vector<Coluna> cols = colunasMovimento(g);
        rep->columnHeader.height = 5;
        rep->columnHeader.add(Element::hline(0, 0.3, w));
        rep->columnHeader.add(Element::hline(0, 4.6, w));
        rep->detail.height = 3;
        for (const Coluna& c : cols) {
            const QString titulo = QString::fromUtf8(c.c->titulo);
            switch (c.c->tipo) {
            case ColunaMovimento::Valor:
                rep->columnHeader.add(texto(r(c.x - 3, 1, c.largura + 3, 3.5), titulo, 7, true)).right();
                rep->detail.add(valor(c.x, 0.3, c.largura, 2.6, c.c->campo, 6));
                break;
            case ColunaMovimento::Numero:
                // "Documento" needs a little of the status column's room
                rep->columnHeader.add(texto(r(c.x, 1, c.largura + 2, 3.5), titulo, 7, true))
                    .align(c.c->retrato == 1 ? HAlign::Right : HAlign::Left);
                rep->detail.add(campo(r(c.x, 0.3, c.largura, 2.6), c.c->campo, 6))
                    .blankWhenZero()
                    .align(c.c->retrato == 1 ? HAlign::Right : HAlign::Left);
                break;
            case ColunaMovimento::Estado:
                rep->columnHeader.add(texto(r(c.x, 1, c.largura, 3.5), titulo, 7, true)).center();
                // "OK" in green without a box; any other code (or none) white on red
                rep->detail.add(campo(r(c.x, 0.2, c.largura, 2.6), c.c->campo, 6))
                    .bold()
                    .center()
                    .valign(VAlign::Center)
                    .named(QStringLiteral("status"))
                    .onPrint([](ElementState& st, const PrintContext&) {
                        if (st.text == QLatin1String("OK")) {
                            st.fillColor = QColor();
                            st.textColor = kVerde;
                        } else {
                            st.fillColor = kVermelho;
                            st.textColor = Qt::white;
                        }
                    });
                break;
            case ColunaMovimento::Cliente:
                rep->columnHeader.add(texto(r(c.x, 1, c.largura, 3.5), titulo, 7, true));
                rep->detail.add(campo(r(c.x, 0.3, c.largura, 2.6), c.c->campo, 6)).wrap();
                break;
            default:
                rep->columnHeader.add(texto(r(c.x, 1, c.largura, 3.5), titulo, 7, true));
                rep->detail.add(campo(r(c.x, 0.3, c.largura, 2.6), c.c->campo, 6)).blankWhenZero();
                break;
            }
        }

        Group& tipo = rep->addGroup(QStringLiteral("tipo"), QStringLiteral("TIPO"));
        tipo.header.height = 4.2;
        tipo.header.add(campo(r(1, 0.5, 60, 3.7), "TIPO", 8)).bold();

        rep->summary.height = 5;
        rep->summary.add(Element::hline(0, 0.4, w));
        rep->summary.add(texto(r(1, 0.8, 20, 3.8), QStringLiteral("TOTAL"), 8, true));
        for (const Coluna& c : cols)
            if (c.c->tipo == ColunaMovimento::Valor) rep->summary.add(soma(c.x, 1.2, c.largura, 2.8, c.c->campo, 6));
        return rep;
    }

    std::shared_ptr<Report> documentosPendentes()
    {
        auto rep = sub(dados.qryDocumentosPendentes_BDE);
        const double w = g.largura;
        titulo(*rep, QStringLiteral("Documentos Pendentes de Transmissão"));
        rep->columnHeader.height = 5;
        rep->columnHeader.add(Element::hline(0, 0.3, w));
        rep->columnHeader.add(texto(r(1, 0.8, 14, 3.8), QStringLiteral("Cupom"), 8, true)).right();
        rep->columnHeader.add(texto(r(20, 0.8, 23, 3.8), QStringLiteral("Documento"), 8, true)).right();
        rep->columnHeader.add(texto(r(56, 0.8, 25, 3.8), QStringLiteral("Modelo"), 8, true));
        rep->columnHeader.add(texto(r(84, 0.8, 76, 3.8), QStringLiteral("Chave Acesso"), 8, true));
        rep->columnHeader.add(texto(r(163, 0.8, 30, 3.8), QStringLiteral(" Valor Liquido"), 8, true)).right();
        rep->columnHeader.add(Element::hline(0, 4.7, w));
        rep->detail.height = 4;
        rep->detail.add(campo(r(1, 0.2, 14, 3.6), "NUMERO_CUPOM", 8)).right();
        rep->detail.add(campo(r(27, 0.2, 16, 3.6), "DOCUMENTO", 8)).right();
        rep->detail.add(campo(r(56, 0.2, 25, 3.6), "MODELO", 8));
        // the 44 digits of a key need a little more than the column's 76 mm
        rep->detail.add(campo(r(84, 0.2, 86, 3.6), "CHAVE_ACESSO", 8));
        rep->detail.add(valor(173, 0.2, 20, 3.6, "VALOR_LIQUIDO", 8));
        return rep;
    }

    std::shared_ptr<Report> inutilizacoes()
    {
        auto rep = sub(dados.qryINUTILIZACOES_BDE);
        const double w = g.largura;
        titulo(*rep, QStringLiteral("Inutilizações"));
        rep->columnHeader.height = 5;
        rep->columnHeader.add(Element::hline(0, 0.3, w));
        struct T {
            const char* t;
            double x, w;
            bool direita;
        } const titulos[] = {{"Rotina", 1, 13, false},     {"Série", 15, 11, true},      {"Nº Inicial", 28, 17, true},
                             {"Nº Final", 48, 17, true},   {"Forma", 68, 22, false},     {"Data", 91, 28, false},
                             {"Protocolo", 120, 27, false}, {"Motivo", 148, 46, false}};
        for (const T& t : titulos)
            rep->columnHeader.add(texto(r(t.x, 0.8, t.w, 3.8), QString::fromUtf8(t.t), 8, true))
                .align(t.direita ? HAlign::Right : HAlign::Left);
        rep->columnHeader.add(Element::hline(0, 4.7, w));
        rep->detail.height = 4;
        rep->detail.add(campo(r(1, 0.2, 13, 3.6), "ROTINA", 8));
        rep->detail.add(campo(r(15, 0.2, 11, 3.6), "SERIE", 8)).right();
        rep->detail.add(campo(r(28, 0.2, 17, 3.6), "NUMERO_INICIAL", 8)).right();
        rep->detail.add(campo(r(48, 0.2, 17, 3.6), "NUMERO_FINAL", 8)).right();
        rep->detail.add(campo(r(68, 0.2, 22, 3.6), "FORMA_CRIACAO", 8));
        rep->detail.add(campo(r(91, 0.2, 28, 3.6), "DATA_CRIACAO", 8, QStringLiteral("dd/mm/yyyy hh:nn")));
        rep->detail.add(campo(r(120, 0.2, 27, 3.6), "NUMERO_PROTOCOLO", 8));
        rep->detail.add(campo(r(148, 0.2, 46, 3.6), "MOTIVO", 8)).wrap();
        return rep;
    }

    std::shared_ptr<Report> resumoOperadoras()
    {
        auto rep = sub(dados.qryResumoOperadoras_BDE);
        titulo(*rep, QStringLiteral("Resumo Operadoras de Cartões"));
        rep->columnHeader.height = 5;
        rep->columnHeader.add(Element::hline(0, 0.3, 152));
        rep->columnHeader.add(texto(r(1, 0.8, 60, 3.8), QStringLiteral("Operadora"), 8, true));
        rep->columnHeader.add(texto(r(73, 0.8, 21, 3.8), QStringLiteral("Crédito"), 8, true)).right();
        rep->columnHeader.add(texto(r(102, 0.8, 20, 3.8), QStringLiteral("Débito"), 8, true)).right();
        rep->columnHeader.add(texto(r(132, 0.8, 20, 3.8), QStringLiteral("Total"), 8, true)).right();
        rep->columnHeader.add(Element::hline(0, 4.7, 152));
        rep->detail.height = 4;
        rep->detail.add(campo(r(1, 0.2, 60, 3.6), "DESCRICAO", 8));
        rep->detail.add(valor(73, 0.2, 21, 3.6, "VALOR_CREDITO", 8));
        rep->detail.add(valor(102, 0.2, 20, 3.6, "VALOR_DEBITO", 8));
        rep->detail.add(valor(132, 0.2, 20, 3.6, "TOTAL", 8));
        rep->summary.height = 5;
        rep->summary.add(Element::hline(0, 0.4, 152));
        rep->summary.add(texto(r(1, 0.8, 30, 3.8), QStringLiteral("TOTAL"), 8, true));
        rep->summary.add(soma(73, 0.8, 21, 3.8, "VALOR_CREDITO", 8)).bold();
        rep->summary.add(soma(102, 0.8, 20, 3.8, "VALOR_DEBITO", 8)).bold();
        rep->summary.add(soma(132, 0.8, 20, 3.8, "TOTAL", 8)).bold();
        return rep;
    }

    std::shared_ptr<Report> cuponsEmFalta()
    {
        auto rep = sub(dados.qryCuponsEmFalta);
        const double w = g.largura;
        titulo(*rep, QStringLiteral("Cupons em Falta na Retaguarda"), 8);
        rep->title.add(texto(r(w - 40, 4, 40, 3), QStringLiteral("ID do Cupom + Situação"), 6, true)).right();
        rep->title.add(Element::hline(0, 7.5, w));
        rep->detail.columns = 8;
        rep->detail.height = 3.5;
        const double cw = w / 8;
        rep->detail.add(campo(r(1, 0.3, cw - 8, 3), "ID_CUPOM_OFFLINE", 7)).right();
        rep->detail.add(campo(r(cw - 6.5, 0.3, 6, 3), "SITUACAO", 7));
        return rep;
    }
};

RelFechamento::RelFechamento(Dados& dados, Layout layout) : d(std::make_unique<Impl>(dados, layout)) {}

RelFechamento::~RelFechamento() = default;

Layout RelFechamento::layout() const { return d->layout; }

const rg::report::Report& RelFechamento::prepara()
{
    const bool porDia = d->dados.filtro().porDia;
    d->main.group(QStringLiteral("dia"))->header.visible = porDia;
    d->main.group(QStringLiteral("fechamento"))->header.visible = !porDia;
    return d->main;
}

rg::report::Report& RelFechamento::report() { return d->main; }

bool RelFechamento::logoCarregado() const { return d->logoCarregado; }

} // namespace rg::reports::movimento_caixa
