/*
 * Carries out the editor's three sequences over one TF_eDoc that ClienteManager makes on demand.
 * AtualizaStatusNFe turns every error into a shown warning and a flagged result. AlteraModoNFe
 * lets configuration errors propagate. AlteraTipoEmissao checks the emission type, loads the
 * configuration, switches the NFC-e mode and runs the two database steps. It then frees the client
 * on every exit.
 */
#include "edoc/sequencias.h"

#include "data/errors.h"
#include "data/field.h"
#include "data/query.h"
#include "db/exception.h"
#include "db/helpers.h"

namespace rg::edoc {

ClienteManager::~ClienteManager()
{
    libera();
}

// A new client takes configuracao and mostra as they are at that moment, so later changes reach
// only a client made after libera. If the owner deleted the client, the QPointer is null and a new
// one is made.
TF_eDoc& ClienteManager::cliente()
{
    if (!edoc_) {
        edoc_ = new TF_eDoc(dono_, configuracao);
        edoc_->setMostraMensagem(mostra);
    }
    return *edoc_;
}

void ClienteManager::libera()
{
    // data() is null when the client is already gone, and deleting null does nothing.
    delete edoc_.data();
    edoc_ = nullptr;
}

QString MensagemFalhaComunicacao(const QString& erro)
{
    return QStringLiteral("Falha de Comunicação com o Manager eDoc. Verifique se está ativo.\r") + erro;
}

ResultadoStatus AtualizaStatusNFe(ClienteManager& manager, int codigoEmpresa, const TStatusNFCe& anterior)
{
    ResultadoStatus r;
    r.status = anterior;
    QString resposta;
    try {
        TF_eDoc& edoc = manager.cliente();
        edoc.CarregaParametrosEDoc(codigoEmpresa);
        edoc.ConsultaStatusNFe(resposta);
        r.aviso = edoc.AvisoComunicacao();
    } catch (...) {
        r.falhou = true;
        r.erro = rg::module::errorText(std::current_exception());
        // After a failure an empty reply is parsed. This clears Ambiente and both situations,
        // while IndiceModo keeps the value from anterior.
        resposta.clear();
        const QString texto = MensagemFalhaComunicacao(r.erro);
        if (manager.mostra) manager.mostra(rg::ui::MessageKind::Warning, texto);
        else rg::ui::DialogService::instance().messageDlg(texto, rg::ui::MessageKind::Warning, rg::ui::Ok);
    }
    LeStatusNFe(resposta, r.status);
    return r;
}

bool AlteraModoNFe(ClienteManager& manager, int codigoEmpresa, const QString& modo)
{
    TF_eDoc& edoc = manager.cliente();
    edoc.CarregaParametrosEDoc(codigoEmpresa);
    return edoc.AlteraModoNFe(modo);
}

TerminalEmissao TerminalEmissaoDaLinha(const rg::data::Query& q)
{
    auto f = [&](const char* nome) -> rg::data::Field& {
        rg::data::Field* field = q.FindField(QLatin1String(nome));
        // A missing column throws EDatabaseError naming it, before any later column is read.
        if (!field) throw rg::data::EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(QLatin1String(nome)));
        return *field;
    };
    TerminalEmissao t;
    t.codigoEmpresa = f("CODIGO_EMPRESA").AsInteger();
    t.sequencialPdv = f("SEQUENCIAL_PDV").AsInteger();
    t.tipoEmissao = f("TIPO_EMISSAO").AsString();
    if (!f("CONTINGENCIA_DATA").IsNull()) t.contingenciaData = f("CONTINGENCIA_DATA").AsDateTime();
    t.contingenciaMotivo = f("CONTINGENCIA_MOTIVO").AsString();
    t.contingenciaForma = f("CONTINGENCIA_FORMA").AsString();
    return t;
}

ResultadoTipoEmissao AlteraTipoEmissao(ClienteManager& manager, const TerminalEmissao& t)
{
    struct Libera {
        ClienteManager& m;
        // Frees the client on return and on any exception, so the next sequence starts with a new
        // client and a new cookie jar.
        ~Libera() { m.libera(); }
    } libera{manager};

    // the type as the log's number, checked before anything goes out
    bool ok = true;
    // A blank type logs as 0 and " 5 " as 5. Text that is not an integer throws here, before any
    // request or database write.
    const qlonglong tipo = t.tipoEmissao.trimmed().isEmpty() ? 0 : t.tipoEmissao.trimmed().toLongLong(&ok);
    if (!ok) throw rg::data::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t.tipoEmissao));

    TF_eDoc& edoc = manager.cliente();
    edoc.CarregaParametrosEDoc(int(t.codigoEmpresa));
    const bool modoAlterado = edoc.AlteraModoNFCe(t.tipoEmissao);
    edoc.AtualizaTipoEmissaoPDV(t.tipoEmissao, t.codigoEmpresa, t.contingenciaMotivo, t.contingenciaData);
    edoc.GravaLogTipoEmissao(t.contingenciaMotivo, rg::module::UsuarioBanco(), t.contingenciaForma, t.codigoEmpresa,
                             rg::module::IdUsuarioPDV(), tipo, t.sequencialPdv);
    return modoAlterado ? ResultadoTipoEmissao::Completo : ResultadoTipoEmissao::SemModoNFCe;
}

} // namespace rg::edoc
