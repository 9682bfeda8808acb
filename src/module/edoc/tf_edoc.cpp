/*
 * Talks to the Manager for one company at a time and writes emission-type changes to the terminal
 * tables. CarregaParametrosEDoc must run first: it reads the company's parameter row, checks it,
 * and sets the host, port, delimiter and cookie, or leaves the client unconfigured. Get refuses to
 * send without that configuration and returns the decoded body. The status and mode calls pass
 * that body to VerificaRetornoExcecao and VerificaCertificadoVencido. The terminal update and the
 * log are PL/SQL text, each run on a fresh query, and LeStatusNFe parses a status reply by fixed
 * offsets.
 */
#include "edoc/tf_edoc.h"

#include "data/errors.h"
#include "data/query.h"
#include "db/database_name.h"
#include "db/exception.h"
#include "net/http_exchange.h"
#include "net/windows1252.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QUrl>
#include <cstring>

namespace rg::edoc {

namespace {

// Sent as the User-Agent of every request Get makes.
const QString kAgente = QStringLiteral("Mozilla/3.0 (compatible; Indy Library)");

// Delphi's Pos: 1-based position of the first occurrence, 0 when absent.
int pos(const QString& sub, const QString& s)
{
    // Example: pos("b", "abc") is 2, and indexOf's -1 for an absent string becomes 0.
    return int(s.indexOf(sub)) + 1;
}
// Delphi's Copy(s, 1, n): nothing for n below 1.
QString inicio(const QString& s, int n)
{
    return n < 1 ? QString() : s.left(n);
}
// Delphi's Delete(s, 1, n): nothing removed for n below 1.
void corta(QString& s, int n)
{
    if (n > 0) s.remove(0, n);
}
// Blanks and control characters off both ends, as the workstation's Trim.
QString apara(const QString& s)
{
    // Every code point up to 0x20 counts as blank, so tabs and other control characters are
    // removed too.
    qsizetype a = 0, b = s.size();
    while (a < b && s[a].unicode() <= 0x20) ++a;
    while (b > a && s[b - 1].unicode() <= 0x20) --b;
    return s.mid(a, b - a);
}
// Upper case of the ASCII letters only: the markers are ASCII words, and no
// other letter may turn into one of theirs.
QString maiusculasAscii(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return out;
}
QString literal(const QString& s)
{
    // Wraps the text in single quotes and doubles each inner quote: d'agua becomes 'd''agua'.
    return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// The wait cursor while a request waits, when there is a screen.
class CursorEspera {
public:
    CursorEspera()
    {
        // Only a QGuiApplication gets the cursor, and the destructor restores only what was set.
        // This keeps the override cursor balanced even when the request throws.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            ativo_ = true;
        }
    }
    ~CursorEspera()
    {
        if (ativo_) QGuiApplication::restoreOverrideCursor();
    }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool ativo_ = false;
};

} // namespace

// The names offered for the NF-e mode. AlteraModoNFe sends "FS-DA" as "FSDA" and the others as
// listed.
const QStringList& ModosNFe()
{
    static const QStringList modos{QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("DPEC"),
                                   QStringLiteral("SCAN"),   QStringLiteral("SVCAN"), QStringLiteral("SVCRS")};
    return modos;
}

TF_eDoc::TF_eDoc(QObject* owner, ConfiguracaoHttp configuracao)
    : QObject(owner), configuracao_(configuracao), Q_Parametros(new rg::data::Query(this))
{
    setObjectName(QStringLiteral("TF_eDoc"));
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    // The query is a child of this object; its text is set once and the query is reopened for each
    // company.
    Q_Parametros->SQL().setLines(SQLParametros());
}

TF_eDoc::~TF_eDoc() = default;

// There is one bind parameter, :codigo_empresa. The financial parameters are outer-joined, so a
// company without them still yields a row, with enviar_email_boleto 0. The svc column depends only
// on the company's state.
QStringList TF_eDoc::SQLParametros()
{
    return {
        QStringLiteral("SELECT p.edoc_usuario"),
        QStringLiteral("      ,p.edoc_host"),
        QStringLiteral("      ,p.edoc_porta"),
        QStringLiteral("      ,p.edoc_grupo"),
        QStringLiteral("      ,p.edoc_senha"),
        QStringLiteral("      ,p.edoc_serie_scan"),
        QStringLiteral("      ,p.edoc_motivos_contingencia"),
        QStringLiteral("      ,p.edoc_delimitador"),
        QStringLiteral("      ,vorta.so_numero(e.cgc) cnpj"),
        QStringLiteral("      ,p.impressoras_edoc"),
        QStringLiteral("      ,p.versao_cte_modal"),
        QStringLiteral("      ,CASE WHEN (e.uf IN('AC', 'AL', 'AP', 'DF', 'ES', 'MG', 'PB', 'RJ', 'RN', 'RO', 'RR', 'RS', 'SC', 'SE', 'SP', 'TO')) THEN"),
        QStringLiteral("            'SVC-AN'"),
        QStringLiteral("       ELSE 'SVC-RS'"),
        QStringLiteral("       END svc"),
        QStringLiteral("      ,nvl(p.qtd_dias_notificacao,50) qtd_dias_notificacao"),
        QStringLiteral("      ,e.cidade"),
        QStringLiteral("      ,nvl(pf.enviar_email_boleto,0) enviar_email_boleto"),
        QStringLiteral("      ,p.codigo_empresa"),
        QStringLiteral("      ,nvl(p.identificacao_ambiente_nfe, 2) identificacao_ambiente_nfe"),
        QStringLiteral("  FROM vorta_nfe.parametros p"),
        QStringLiteral("      ,vorta_fis.empresa e"),
        QStringLiteral("      ,vorta_fin.parametros pf"),
        QStringLiteral(" WHERE p.codigo_empresa = e.codigo_empresa"),
        QStringLiteral("   AND e.codigo_empresa = pf.codigo_empresa(+)"),
        QStringLiteral("   AND p.codigo_empresa = :codigo_empresa"),
    };
}

void TF_eDoc::desconfigura()
{
    // http_ and cookies_ are left as they are, so cookies the server set stay in the jar when
    // another company is loaded on the same client.
    configurado_ = false;
    host_.clear();
    porta_ = 0;
    cookie_.clear();
    delimitador_.clear();
}

void TF_eDoc::CarregaParametrosEDoc(int codigoEmpresa)
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
    Q_Parametros->Open();
    const bool vazio = Q_Parametros->IsEmpty();
    auto valor = [&](const char* coluna) {
        return vazio ? QString() : Q_Parametros->FieldByName(QLatin1String(coluna)).AsString();
    };
    const QString cnpj = valor("cnpj"), host = valor("edoc_host"), porta = valor("edoc_porta"), grupo = valor("edoc_grupo"),
                  usuario = valor("edoc_usuario"), senha = valor("edoc_senha"), delimitador = valor("edoc_delimitador");
    Q_Parametros->Close(); // the password stays no longer than needed
    // Whatever happens below, what was configured for another company is
    // never used for this one.
    desconfigura();
    // When there is no parameter row, the client stays unconfigured and no error is raised here;
    // the next Get throws instead.
    if (vazio) return;

    struct Obrigatorio {
        const QString& valor;
        const char* mensagem;
    };
    const Obrigatorio obrigatorios[] = {
        {host, "Atenção! Host não configurado!"},
        {porta, "Atenção! Porta não configurada!"},
        {grupo, "Atenção! Grupo não configurado!"},
        {usuario, "Atenção! Usuario não configurado!"},
        {senha, "Atenção! Senha não configurada!"},
        {delimitador, "Atenção! Delimitador não configurado!"},
    };
    // The values are checked in this order, and the first blank one throws. They are trimmed only
    // for this check and are stored as read.
    for (const Obrigatorio& o : obrigatorios)
        if (apara(o.valor).isEmpty()) throw rg::module::Exception(QString::fromUtf8(o.mensagem));

    bool ok = false;
    // The port is trimmed and must lie in 1..65535: " 8080 " is accepted, while "0" or "80a" throw
    // EConvertError.
    const int numero = apara(porta).toInt(&ok);
    if (!ok || numero < 1 || numero > 65535)
        throw rg::data::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(porta));

    // The values go into the cookie as they are, but a line break would end
    // the header and start another one of the value's choosing.
    for (const QString* v : {&cnpj, &grupo, &usuario, &senha})
        if (v->contains(u'\r') || v->contains(u'\n') || v->contains(QChar(0)))
            throw rg::module::Exception(
                QStringLiteral("Atenção! O Grupo, o Usuario ou a Senha do Manager eDoc contém uma quebra de linha, que não pode "
                               "ser enviada! Corrija os parâmetros do Manager eDoc da empresa."));

    host_ = host;
    porta_ = numero;
    // Example: cnpj 123, group g, user u and password p give
    // "ManagerAPIWeb=cnpj=123&grupo=g&usuario=u&senha=p;". The values are inserted without
    // encoding.
    cookie_ = QStringLiteral("ManagerAPIWeb=cnpj=") + cnpj + QStringLiteral("&grupo=") + grupo + QStringLiteral("&usuario=") + usuario +
              QStringLiteral("&senha=") + senha + u';';
    delimitador_ = delimitador;
    configurado_ = true;
}

QString TF_eDoc::Get(const QString& caminho)
{
    if (!configurado_)
        throw rg::module::Exception(QStringLiteral("Manager eDoc não configurado para a empresa: nada foi enviado."));
    // the host as read: a name with blanks is no host, and no lookup trims it
    for (const QChar c : host_)
        if (c.unicode() <= 0x20)
            throw rg::module::Exception(QStringLiteral("Manager eDoc: endereço inválido (host \"%1\", porta %2)").arg(host_).arg(porta_));
    const qsizetype interrogacao = caminho.indexOf(u'?');
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host_, QUrl::StrictMode);
    url.setPort(porta_);
    // The query part is split off at the first '?'. Strict mode makes disallowed characters
    // invalidate the URL, which then throws below.
    url.setPath(interrogacao < 0 ? caminho : caminho.left(interrogacao), QUrl::StrictMode);
    if (interrogacao >= 0) url.setQuery(caminho.mid(interrogacao + 1), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        throw rg::module::Exception(QStringLiteral("Manager eDoc: endereço inválido (host \"%1\", porta %2)").arg(host_).arg(porta_));

    // Created on the first Get and kept for the client's life, with the proxy switched off for
    // these requests.
    if (!http_) {
        http_ = std::make_unique<QNetworkAccessManager>();
        http_->setProxy(QNetworkProxy::NoProxy);
        cookies_ = std::make_unique<QNetworkCookieJar>();
    }
    rg::net::HttpRequest pedido;
    pedido.method = rg::net::HttpMethod::Get;
    pedido.url = url;
    pedido.what = QStringLiteral("Manager eDoc");
    pedido.maxBytes = configuracao_.maxBytesResposta;
    // one cookie line: the Manager's own, then those it set on this host
    QByteArray cookie = rg::net::toWindows1252(cookie_);
    for (const QNetworkCookie& c : cookies_->cookiesForUrl(url))
        cookie += ' ' + c.name() + '=' + c.value() + ';';
    pedido.headers = {{"Accept", "*/*"}, {"User-Agent", kAgente.toLatin1()}, {"Content-Language", "pt-br"}, {"Cookie", cookie}};

    CursorEspera espera;
    // The connection setting and a deadline built from configuracao_.requisicao come from the
    // client's configuration.
    const rg::net::HttpReply resposta =
        rg::net::httpExchange(*http_, pedido, configuracao_.conexao, QDeadlineTimer(configuracao_.requisicao));
    // Cookies are stored before requireSuccess, so cookies set by an error reply are still sent on
    // the next request.
    cookies_->setCookiesFromUrl(resposta.cookies(), url);
    resposta.requireSuccess();
    return rg::net::fromWindows1252(resposta.body);
}

// Works on windows-1252 bytes. Letters, digits and !$'()*-.@_ are copied, a blank becomes '+', and
// anything else becomes %xx in lower-case hex. Example: "FS DA/1" gives "FS+DA%2f1". The b != 0
// test keeps strchr from matching its own terminator.
QString TF_eDoc::CodificaURL(const QString& valor)
{
    static const char kHex[] = "0123456789abcdef";
    QString out;
    for (const char ch : rg::net::toWindows1252(valor)) {
        const auto b = static_cast<unsigned char>(ch);
        const bool copiado = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                             (b != 0 && std::strchr("!$'()*-.@_", b) != nullptr);
        if (copiado)
            out += QChar(b);
        else if (b == ' ')
            out += u'+';
        else
            out += u'%' + QChar(kHex[b >> 4]) + QChar(kHex[b & 15]);
    }
    return out;
}

// Acts only when the reply contains EXCEPTION in any ASCII case. It cuts through the first
// delimiter, takes the name up to the next delimiter, and takes the message from one character
// after that delimiter's start. Example with delimiter "|": "EXCEPTION|Erro|detalhe" throws "Erro
// detalhe". If the reply has no delimiter, the name is empty and the whole reply follows a blank.
void TF_eDoc::VerificaRetornoExcecao(const QString& resposta) const
{
    if (!maiusculasAscii(resposta).contains(QLatin1String("EXCEPTION"))) return;
    QString s = resposta;
    corta(s, pos(delimitador_, s));
    const int p = pos(delimitador_, s);
    const QString nome = inicio(s, p - 1);
    const QString mensagem = s.mid(p); // from just after the delimiter's first character
    throw rg::module::Exception(nome + u' ' + mensagem);
}

bool TF_eDoc::VerificaCertificadoVencido(const QString& resposta)
{
    const int p = pos(QStringLiteral("CERTIFICADO VENCIDO EM"), maiusculasAscii(resposta));
    // A reply without the warning clears any earlier warning held in aviso_.
    if (p == 0) {
        aviso_ = {};
        return false;
    }
    // "CERTIFICADO VENCIDO EM" has 22 characters, so 43 keeps it and the 21 characters after it.
    // The position found in the upper-cased copy is valid in the reply because ASCII upper-casing
    // keeps every length.
    aviso_.Texto = QStringLiteral("Atenção! ") + resposta.mid(p - 1, 43);
    aviso_.Visivel = true;
    return true;
}

void TF_eDoc::ConsultaStatusNFe(QString& resposta)
{
    resposta.clear();
    resposta = Get(QStringLiteral("/ManagerAPIWeb/nfe/status"));
    // An expired-certificate reply is emptied and returned without the EXCEPTION check.
    if (VerificaCertificadoVencido(resposta)) {
        resposta.clear();
        return;
    }
    VerificaRetornoExcecao(resposta);
}

void TF_eDoc::mostra(rg::ui::MessageKind tipo, const QString& texto) const
{
    if (mostra_) mostra_(tipo, texto);
    else rg::ui::DialogService::instance().messageDlg(texto, tipo, rg::ui::Ok);
}

QString TF_eDoc::MensagemModoAlterado(const QString& modo)
{
    // "Normal" in any case gives a plain message; any other mode is named as a contingency and
    // ends with a CR.
    if (modo.toUpper() == QLatin1String("NORMAL")) return QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo;
    return QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo + u'\r';
}

bool TF_eDoc::AlteraModoNFe(const QString& modo)
{
    // An empty mode returns false with no request and no message. Errors, including modes the
    // Manager refuses, are shown as errors and return false. The success message names the mode as
    // given, such as FS-DA.
    if (modo.isEmpty()) return false;
    try {
        const QString enviado = modo == QLatin1String("FS-DA") ? QStringLiteral("FSDA") : modo;
        // an "EXCEPTION" reply is the Manager refusing the mode
        VerificaRetornoExcecao(Get(QStringLiteral("/ManagerAPIWeb/nfe/modo?Modo=") + CodificaURL(enviado)));
    } catch (...) {
        mostra(rg::ui::MessageKind::Error, QStringLiteral("Problemas ao alterar Modo!\r") + rg::module::errorText(std::current_exception()));
        return false;
    }
    mostra(rg::ui::MessageKind::Information, MensagemModoAlterado(modo));
    return true;
}

// Emission types 1, 5 and 9 map to the NFC-e modes 1, FSDA and 10. Any other type gives an empty
// mode, which is still sent.
QString TF_eDoc::ModoNFCe(const QString& tipoEmissao)
{
    if (tipoEmissao == QLatin1String("1")) return QStringLiteral("1");
    if (tipoEmissao == QLatin1String("5")) return QStringLiteral("FSDA");
    if (tipoEmissao == QLatin1String("9")) return QStringLiteral("10");
    return QString();
}

bool TF_eDoc::AlteraModoNFCe(const QString& tipoEmissao)
{
    try {
        // Unlike AlteraModoNFe, success shows no message; only failures are shown.
        VerificaRetornoExcecao(Get(QStringLiteral("/ManagerAPIWeb/nfce/modo?modo=") + CodificaURL(ModoNFCe(tipoEmissao))));
    } catch (...) {
        mostra(rg::ui::MessageKind::Error, QStringLiteral("Problemas ao alterar Modo!\r") + rg::module::errorText(std::current_exception()));
        return false;
    }
    return true;
}

QString TF_eDoc::TextoDataContingencia(const QDateTime& data)
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    // Invalid dates, and dates at or before the code's zero point, give empty text, which the
    // update writes as NULL. A midnight time yields just dd/MM/yyyy.
    if (!data.isValid() || data <= zero) return QString();
    const QString dia = data.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (data.time().msecsSinceStartOfDay() == 0) return dia;
    return dia + u' ' + data.time().toString(QStringLiteral("HH:mm:ss"));
}

QString TF_eDoc::SQLAtualizaTipoEmissaoPDV(const QString& tipoEmissao, qlonglong codigoEmpresa, const QString& motivo,
                                           const QDateTime& contingenciaData)
{
    const QString data = TextoDataContingencia(contingenciaData);
    // Every active terminal of the company gets the type, date and motive. Text values go in
    // through literal and numbers through QString::number, and the block commits itself.
    return QStringLiteral("BEGIN\n"
                          "  UPDATE VORTA_PDV.PDV\n"
                          "     SET TIPO_EMISSAO = %1,\n"
                          "         CONTINGENCIA_DATA = %2,\n"
                          "         CONTINGENCIA_MOTIVO = %3\n"
                          "   WHERE CODIGO_EMPRESA = %4\n"
                          "     AND ATIVO = 1;\n"
                          "  COMMIT;\n"
                          "END;")
        .arg(literal(tipoEmissao),
             data.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("VORTA_PDV.FORMAT_DATE_PDV(%1)").arg(literal(data)),
             literal(motivo), QString::number(codigoEmpresa));
}

QString TF_eDoc::SQLGravaLogTipoEmissao(const QString& motivo, const QString& usuario, const QString& contingenciaForma,
                                        qlonglong codigoEmpresa, qlonglong idUsuario, qlonglong tipoEmissao, qlonglong sequencialPdv)
{
    const QString pdv = QString::number(sequencialPdv);
    // Writes one row per active ONLINE terminal of the company. The terminal given by
    // sequencialPdv keeps the motive; every other one gets a message naming that terminal, cut to
    // 256 characters. The date is the terminal's contingency date, or the current time when it has
    // none.
    return QStringLiteral("BEGIN\n"
                          "  INSERT INTO VORTA_PDV.PDV_LOG_TIPO_EMISSAO\n"
                          "         (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO, TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)\n"
                          "  SELECT VORTA_PDV.SQ_PDV_LOG_TIPO_EMISSAO,\n"
                          "         P.SEQUENCIAL_PDV,\n"
                          "         CASE WHEN P.CONTINGENCIA_DATA IS NULL THEN CURRENT_TIMESTAMP\n"
                          "              ELSE P.CONTINGENCIA_DATA\n"
                          "         END,\n"
                          "         CASE WHEN P.SEQUENCIAL_PDV = %1 THEN %2\n"
                          "              ELSE SUBSTR('Tipo Emissão Alterado pelo PDV:  '||%1||' Motivo: '||%2, 1, 256)\n"
                          "         END,\n"
                          "         %3, %4, %5, %6\n"
                          "    FROM VORTA_PDV.PDV P\n"
                          "   WHERE P.ATIVO = 1\n"
                          "     AND P.MODO_INTEGRACAO = 'ONLINE'\n"
                          "     AND P.CODIGO_EMPRESA = %7;\n"
                          "  COMMIT;\n"
                          "END;")
        .arg(pdv, literal(motivo), QString::number(tipoEmissao), literal(usuario), QString::number(idUsuario),
             literal(contingenciaForma), QString::number(codigoEmpresa));
}

namespace {

void executaBloco(const QString& bloco)
{
    // Each block runs on a fresh query on the module's database; ExecSQL errors reach the caller.
    rg::data::Query q;
    q.setDatabaseName(QLatin1String(rg::module::kDatabaseName));
    q.SQL().setText(bloco);
    q.ExecSQL();
}

} // namespace

void TF_eDoc::AtualizaTipoEmissaoPDV(const QString& tipoEmissao, qlonglong codigoEmpresa, const QString& motivo,
                                     const QDateTime& contingenciaData)
{
    executaBloco(SQLAtualizaTipoEmissaoPDV(tipoEmissao, codigoEmpresa, motivo, contingenciaData));
}

void TF_eDoc::GravaLogTipoEmissao(const QString& motivo, const QString& usuario, const QString& contingenciaForma,
                                  qlonglong codigoEmpresa, qlonglong idUsuario, qlonglong tipoEmissao, qlonglong sequencialPdv)
{
    executaBloco(SQLGravaLogTipoEmissao(motivo, usuario, contingenciaForma, codigoEmpresa, idUsuario, tipoEmissao, sequencialPdv));
}

// Cuts the reply left to right by fixed offsets, with each CR LF turned into a blank. For
// "[Status] AMBIENTE=2 - Homologação MODOATUAL=SCAN SCAN=<13 chars>|Serviço em Operação NORMAL=…"
// this gives Ambiente "2 - Homologação" and mode SCAN, index 3. After SCAN= and NORMAL=, the
// marker plus the 13-character time is cut, 18 and 20 characters in all. limpa then blanks the
// leftover '|'.
void LeStatusNFe(const QString& resposta, TStatusNFCe& status)
{
    auto limpa = [](QString s) { return apara(s.replace(u'|', u' ').replace(u';', u' ')); };
    QString s = apara(QString(resposta).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    corta(s, pos(QStringLiteral("AMBIENTE="), s) + 8);
    status.Ambiente = limpa(inicio(s, pos(QStringLiteral("MODOATUAL"), s) - 1));
    corta(s, pos(QStringLiteral("MODOATUAL="), s) + 9);
    const QString modo = limpa(inicio(s, pos(QStringLiteral("SCAN="), s) - 1));
    static const std::pair<const char*, int> reconhecidos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1},   {"DPEC", 2},
                                                               {"SCAN", 3},   {"SVCAN", 4}, {"SVCRS", 5}};
    // An unknown mode leaves IndiceModo as the caller passed it; FS and FSDA both give 1.
    for (const auto& [nome, indice] : reconhecidos)
        if (modo == QLatin1String(nome)) status.IndiceModo = indice;
    corta(s, pos(QStringLiteral("SCAN="), s) + 17);
    status.SituacaoSCAN = limpa(inicio(s, pos(QStringLiteral("NORMAL="), s) - 1));
    corta(s, pos(QStringLiteral("NORMAL="), s) + 19);
    status.SituacaoSEFAZ = limpa(inicio(s, pos(QStringLiteral("[Estatística]"), s) - 1));
}

} // namespace rg::edoc
