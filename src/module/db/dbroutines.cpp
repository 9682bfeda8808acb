// Questions to the database and the id lists. Each routine runs its own
// query on "Data_Base"; the query lives on the stack, so it is freed also
// when an error escapes.
#include "db/helpers.h"

#include "db/database_name.h"

#include "data/field.h"
#include "data/query.h"

#include <QRegularExpression>

namespace rg::module {

namespace {

class PrivateQuery : public rg::data::Query {
public:
    explicit PrivateQuery(const QStringList& lines)
    {
        setDatabaseName(QLatin1String(rg::module::kDatabaseName));
        SQL().setLines(lines);
    }
};

// Names spliced into statements: identifiers with up to two dots.
bool isIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*){0,2}$"));
    return re.match(name).hasMatch();
}

QString requireIdentifier(const QString& name)
{
    if (!isIdentifier(name)) throw Exception(QStringLiteral("Nome inválido em instrução SQL: \"%1\"").arg(name));
    return name;
}

// A table name, optionally followed by one blank and an alias
// ("VORTA_VEN.CATEGORIA_PEDIDO CP").
QString requireTable(const QString& name)
{
    const QStringList parts = name.split(u' ');
    if (parts.size() == 2 && isIdentifier(parts[0]) && isIdentifier(parts[1]) && !parts[1].contains(u'.')) return name;
    return requireIdentifier(name);
}

} // namespace

QDateTime DataHoraServidor()
{
    PrivateQuery q({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    q.Open();
    return q.FieldByName(QStringLiteral("Data")).AsDateTime();
}

QString UsuarioBanco()
{
    PrivateQuery q({QStringLiteral("select user \"USER\" from dual")});
    q.Open();
    return q.FieldByName(QStringLiteral("USER")).AsString();
}

qlonglong IdUsuarioPDV()
{
    PrivateQuery q({QStringLiteral("select id_usuario FROM vorta_pdv.usuario where username = trim(user)")});
    q.Open();
    if (q.IsEmpty()) return 0;
    return q.Fields(0).AsInteger();
}

qlonglong EmpresaAtual()
{
    PrivateQuery q({QStringLiteral("select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual")});
    q.Open();
    return q.FieldByName(QStringLiteral("EMPRESA")).AsInteger();
}

QString NomeEmpresa(qlonglong codigoEmpresa)
{
    if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");
    PrivateQuery q({QStringLiteral("select RAZAO_SOCIAL NOME from VORTA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    q.ParamByName(QStringLiteral("empresa")).setAsInteger(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) return QString();
    return q.FieldByName(QStringLiteral("NOME")).AsString().toUpper();
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        PrivateQuery q({QStringLiteral("SELECT LOGOTIPO FROM VORTA_FIS.EMPRESA"),
                        QStringLiteral(" WHERE CODIGO_EMPRESA = VORTA.PKG_VORTA.GET_EMPRESA")});
        q.Open();
        if (q.IsEmpty() || q.Fields(0).IsNull()) return std::nullopt;
        QImage image = QImage::fromData(q.Fields(0).AsBytes());
        if (image.isNull()) return std::nullopt;
        return image;
    } catch (...) {
        return std::nullopt; // a logo is never worth a message
    }
}

QString RamoAtividadeEmpresa(qlonglong codigoEmpresa)
{
    PrivateQuery q({QStringLiteral("SELECT RAMO_ATIVIDADE FROM VORTA_FIS.EMPRESA "),
                    QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")});
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) return QString();
    return q.Fields(0).AsString();
}

qlonglong EmpresaPrincipal(qlonglong codigoEmpresa)
{
    PrivateQuery q({QStringLiteral("select CODIGO_EMPRESA from ("),
                    QStringLiteral("select CODIGO_EMPRESA from VORTA_FIS.FILIAL where CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA"),
                    QStringLiteral("union all"),
                    QStringLiteral("select CODIGO_EMPRESA from VORTA_FIS.EMPRESA where CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                    QStringLiteral(" ) where rownum = 1 ")});
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    q.Open();
    if (q.IsEmpty()) return 0;
    return q.Fields(0).AsInteger();
}

QVariant BuscaValor(const QString& tabela, const QString& campoResultado, const QString& campoChave,
                    const QVariant& valorChave, const QString& condicaoExtra)
{
    QStringList lines{QStringLiteral("SELECT ") + requireIdentifier(campoResultado) + QStringLiteral(" FROM ")
                      + requireTable(tabela) + QStringLiteral(" WHERE ") + requireIdentifier(campoChave)
                      + QStringLiteral(" = :1")};
    if (!condicaoExtra.isEmpty()) lines << QStringLiteral("AND (") + condicaoExtra + u')';
    PrivateQuery q(lines);
    q.ParamByName(QStringLiteral("1")).setValue(valorChave);
    q.Open();
    if (q.IsEmpty()) return QVariant();
    return QVariant(q.Fields(0).AsString());
}

QVariant LeConfiguracao(const QString& coluna)
{
    PrivateQuery q({QStringLiteral("SELECT ") + requireIdentifier(coluna) + QStringLiteral(" FROM VORTA.CONFIG_VORTA")});
    q.Open();
    if (q.IsEmpty()) return QVariant();
    return q.Fields(0).Value();
}

QString NomeInstalacao()
{
    PrivateQuery q({QStringLiteral("select UPPER(min(name)) NAME from VORTA.parameters")});
    q.Open();
    return q.FieldByName(QStringLiteral("NAME")).AsString();
}

qlonglong ProximoSequence(const QString& sequence)
{
    const QString name = sequence.trimmed();
    try {
        PrivateQuery q({QStringLiteral("SELECT ") + requireIdentifier(name) + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsInteger();
    } catch (...) {
        throw Exception(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

qlonglong ProximoCodigo(const QString& campo, const QString& tabela)
{
    try {
        PrivateQuery q({QStringLiteral("SELECT NVL(MAX(") + requireIdentifier(campo.trimmed())
                        + QStringLiteral("),0)+1 SEQUENCIAL FROM ") + requireIdentifier(tabela.trimmed())});
        q.Open();
        return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsInteger();
    } catch (...) {
        return 0;
    }
}

QString MensagemErroPacote(const QString& mensagem)
{
    PrivateQuery q({QStringLiteral("select vorta.pkg_erro.MENSAGEM_PKG(:mensagem) mensagem from dual")});
    q.ParamByName(QStringLiteral("mensagem")).setAsString(mensagem);
    q.Open();
    return q.FieldByName(QStringLiteral("mensagem")).AsString();
}

bool TemPermissao(const QString&, const QString&) { return true; }

void LimpaClausulaIn(int chave)
{
    PrivateQuery q({QStringLiteral("DELETE VORTA.CLAUSULA_IN WHERE CHAVE = :Chave")});
    q.ParamByName(QStringLiteral("Chave")).setAsInteger(chave);
    q.ExecSQL();
}

QString ColunaClausulaIn(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Int:
    case QMetaType::UChar: case QMetaType::SChar: case QMetaType::Char:
    case QMetaType::Float: case QMetaType::Double:
        return QStringLiteral("NUMERO ) ");
    case QMetaType::QDateTime: case QMetaType::QDate:
        return QStringLiteral("DATA )");
    case QMetaType::QString: case QMetaType::QByteArray:
        return QStringLiteral("CARACTER ) ");
    default:
        return QString();
    }
}

void InsereClausulaIn(int chave, const QVariant& valor)
{
    const QString column = ColunaClausulaIn(valor);
    if (column.isEmpty()) throw Exception(QStringLiteral("Tipo de dado inválido!"));
    PrivateQuery q({QStringLiteral("INSERT INTO VORTA.CLAUSULA_IN ( CHAVE , "), column,
                    QStringLiteral("VALUES ( :CHAVE , :DADOS )")});
    q.ParamByName(QStringLiteral("CHAVE")).setAsInteger(chave);
    rg::data::Param& dados = q.ParamByName(QStringLiteral("DADOS"));
    switch (valor.typeId()) {
    case QMetaType::Float: case QMetaType::Double: dados.setAsFloat(valor.toDouble()); break;
    case QMetaType::QDateTime: dados.setAsDateTime(valor.toDateTime()); break;
    case QMetaType::QDate: dados.setAsDateTime(valor.toDate().startOfDay()); break;
    case QMetaType::QString: dados.setAsString(valor.toString()); break;
    case QMetaType::QByteArray: dados.setAsString(QString::fromLatin1(valor.toByteArray())); break;
    default: dados.setAsInteger(valor.toLongLong()); break;
    }
    q.ExecSQL();
}

} // namespace rg::module
