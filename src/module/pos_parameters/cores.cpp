#include "pos_parameters/cores.h"

#include "ui/dialogs.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <array>

namespace rg::pdv {

namespace {

struct NomeCor {
    const char* nome;
    CorTerminal valor;
};

// The fixed colours, then the interface colours (FF000000 plus the number).
constexpr std::array<NomeCor, 50> kNomes = {{
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},   {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},   {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},      {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF},  {"clAqua", 0xFFFF00},       {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6},  {"clCream", 0xF0FBFF},      {"clMedGray", 0xA4A0A0},
    {"clScrollBar", 0xFF000000},           {"clBackground", 0xFF000001},           {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003},     {"clMenu", 0xFF000004},                 {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006},         {"clMenuText", 0xFF000007},             {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009},         {"clActiveBorder", 0xFF00000A},         {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C},        {"clHighlight", 0xFF00000D},            {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F},             {"clBtnShadow", 0xFF000010},            {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012},             {"clInactiveCaptionText", 0xFF000013},  {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015},          {"cl3DLight", 0xFF000016},              {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018},              {"clHotLight", 0xFF00001A},             {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C}, {"clMenuHighlight", 0xFF00001D},    {"clMenuBar", 0xFF00001E},
}};

// How the interface colours look in the terminals' classic scheme (RGB).
QRgb corDeInterface(int numero)
{
    static const QRgb cores[] = {
        qRgb(212, 208, 200), qRgb(58, 110, 165),  qRgb(10, 36, 106),    qRgb(128, 128, 128), qRgb(212, 208, 200),
        qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(0, 0, 0),        qRgb(0, 0, 0),       qRgb(255, 255, 255),
        qRgb(212, 208, 200), qRgb(212, 208, 200), qRgb(128, 128, 128),  qRgb(10, 36, 106),   qRgb(255, 255, 255),
        qRgb(212, 208, 200), qRgb(128, 128, 128), qRgb(128, 128, 128),  qRgb(0, 0, 0),       qRgb(212, 208, 200),
        qRgb(255, 255, 255), qRgb(64, 64, 64),    qRgb(212, 208, 200),  qRgb(0, 0, 0),       qRgb(255, 255, 225),
        qRgb(181, 181, 181), qRgb(0, 0, 128),     qRgb(166, 202, 240),  qRgb(192, 192, 192), qRgb(49, 106, 197),
        qRgb(212, 208, 200),
    };
    return numero >= 0 && numero < int(std::size(cores)) ? cores[numero] : qRgb(0, 0, 0);
}

} // namespace

std::optional<CorTerminal> LeCor(const QString& textoLido)
{
    const QString texto = textoLido.trimmed();
    if (texto.isEmpty()) return std::nullopt;
    for (const NomeCor& n : kNomes)
        if (texto.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) return n.valor;
    bool ok = false;
    qint64 valor = 0;
    if (texto.startsWith(u'$'))
        valor = texto.mid(1).toLongLong(&ok, 16);
    else if (texto.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        valor = texto.mid(2).toLongLong(&ok, 16);
    else
        valor = texto.toLongLong(&ok, 10);
    // a 32-bit value, written as a signed number too ("-16777201" is clBtnFace)
    if (!ok || valor > 0xFFFFFFFFLL || valor < -0x80000000LL) return std::nullopt;
    return CorTerminal(quint32(valor));
}

QString TextoCor(CorTerminal cor)
{
    for (const NomeCor& n : kNomes)
        if (n.valor == cor) return QLatin1String(n.nome);
    return QStringLiteral("$%1").arg(cor, 8, 16, QLatin1Char('0')).toUpper();
}

QColor CorNaTela(CorTerminal cor)
{
    if ((cor & 0xFF000000u) == 0xFF000000u) return QColor(corDeInterface(int(cor & 0xFFu)));
    return QColor(int(cor & 0xFFu), int((cor >> 8) & 0xFFu), int((cor >> 16) & 0xFFu));
}

CorTerminal CorDeRGB(int vermelho, int verde, int azul)
{
    return CorTerminal(quint32(azul & 0xFF) << 16 | quint32(verde & 0xFF) << 8 | quint32(vermelho & 0xFF));
}

CaixaCor::CaixaCor(QWidget* parent) : QWidget(parent), amostra_(new QLabel(this)), botao_(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    amostra_->setMinimumWidth(90);
    amostra_->setFrameShape(QFrame::Box);
    amostra_->setAlignment(Qt::AlignCenter);
    amostra_->setAutoFillBackground(true);
    botao_->setText(QStringLiteral("..."));
    layout->addWidget(amostra_, 1);
    layout->addWidget(botao_);
    connect(botao_, &QToolButton::clicked, this, [this] { escolhe(); });
    setCor(0);
}

void CaixaCor::setCor(CorTerminal cor)
{
    cor_ = cor;
    const QColor tela = CorNaTela(cor);
    amostra_->setText(QStringLiteral("$%1").arg(cor, 8, 16, QLatin1Char('0')).toUpper());
    // a palette, not a style sheet: fifteen boxes are built with every editor
    QPalette p = amostra_->palette();
    p.setColor(QPalette::Window, tela);
    p.setColor(QPalette::WindowText, tela.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black));
    amostra_->setPalette(p);
}

void CaixaCor::escolhe()
{
    QColorDialog dialogo(CorNaTela(cor_), window());
    if (rg::ui::DialogService::instance().execModal(&dialogo) != QDialog::Accepted) return;
    const QColor c = dialogo.selectedColor();
    if (!c.isValid()) return;
    setCor(CorDeRGB(c.red(), c.green(), c.blue()));
    emit corAlterada();
}

} // namespace rg::pdv
