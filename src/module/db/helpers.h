#pragma once
// Shared routines of every screen of the module: questions to the database,
// id lists, SQL text rewriting, the terminals' text scrambler, record and
// control helpers, and file and shell services. None keeps state between
// calls. Database routines run a private query on "Data_Base", freed before
// they return (also on failure), and let database errors through unless
// stated otherwise.
#include "db/exception.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace rg::data { class Query; }

namespace rg::module {

// ---- Database questions -------------------------------------------------

QDateTime DataHoraServidor();
QString UsuarioBanco();
// 0 when the connected user has no POS user row.
qlonglong IdUsuarioPDV();
qlonglong EmpresaAtual();
// "<Todas>" for 0 or less (no query); upper-cased name; empty when unknown.
QString NomeEmpresa(qlonglong codigoEmpresa);
// The current company's logo; nothing when there is none or anything fails.
std::optional<QImage> LogotipoEmpresa();
QString RamoAtividadeEmpresa(qlonglong codigoEmpresa);
// The head company of a branch, the company itself for a head company, 0
// when the code is unknown.
qlonglong EmpresaPrincipal(qlonglong codigoEmpresa);
// The first column of the row whose key column equals the key (bound with
// its own type), as text; a null QVariant when no row. Table and column
// names must be identifiers (owner.name allowed; the table may carry an
// alias after one blank), otherwise Exception; the
// extra condition is SQL text written by the calling screen and must never
// carry what the user typed.
QVariant BuscaValor(const QString& tabela, const QString& campoResultado, const QString& campoChave,
                    const QVariant& valorChave, const QString& condicaoExtra = QString());
// A column of the settings row with its own type; null when there is no row.
QVariant LeConfiguracao(const QString& coluna);
QString NomeInstalacao();
// Next value of a sequence; any failure: "Sequence <name> não existe!".
qlonglong ProximoSequence(const QString& sequence);
// Highest value of the column plus one; 0 on any failure.
qlonglong ProximoCodigo(const QString& campo, const QString& tabela);
QString MensagemErroPacote(const QString& mensagem);
// Always grants.
bool TemPermissao(const QString& acao, const QString& tela);

// ---- Id lists (VORTA.CLAUSULA_IN) --------------------------------------

void LimpaClausulaIn(int chave);
// The value's type chooses its column:
//   short, ushort, int, signed/unsigned char (byte), float, double -> NUMERO
//   QDateTime, QDate                                              -> DATA
//   QString (the module's ordinary text), QByteArray (Latin-1)    -> CARACTER
// Anything else - bool, 64-bit and unsigned 32-bit integers, wide strings
// (std::wstring, std::u16string), an invalid (null) QVariant -
// raises "Tipo de dado inválido!" and inserts nothing.
void InsereClausulaIn(int chave, const QVariant& valor);
// The column line for a value ("NUMERO ) ", "DATA )", "CARACTER ) "), or an
// empty text for an unsupported type.
QString ColunaClausulaIn(const QVariant& valor);

// ---- Text and SQL ---------------------------------------------------------

QString SubstituiTexto(const QString& texto, const QString& padrao, const QString& substituto);
QString TextoEmLinha(const QString& texto);
// Switches the named optional blocks of the query's SQL on or off.
void AlternaBlocosSQL(rg::data::Query& query, const QStringList& blocos, bool ligar);
// The same rewriting on a text.
QString AlternaBlocosTexto(const QString& sql, const QStringList& blocos, bool ligar);
// Removes count characters from the 1-based start; out-of-range starts and
// counts below 1 change nothing.
QString RemoveTrecho(const QString& texto, int inicio, int quantidade);
QString NomeArquivoValido(const QString& texto);

// Mode "C" scrambles, "D" unscrambles, anything else gives "". Text bytes are
// Latin-1. Raises EConvertError for a "D" text that is not hexadecimal.
QString CifraTexto(const QString& modo, const QString& texto, const QString& chave);
// The 47 printable ASCII characters that end the scrambler's key. Set by
// DBSync from the host's "CIFRA CHAVE"; without it the environment variable
// RETAGUARDA_CIFRA_CHAVE, without that the built-in suffix. A value that is
// not 47 printable ASCII characters is ignored.
QString cifraKeySuffix();
void setCifraKeySuffix(const QString& suffix);   // empty: back to environment/built-in
QString builtInCifraKeySuffix();

// ---- Records and controls ---------------------------------------------

bool RegistroAlterado(rg::data::Query* dataset);
// Editable: enabled, not read-only, in the tab order, white. Not editable:
// read-only (enabled state kept), out of the tab order (memos stay in it),
// the read-only grey. Acts only on the exact kinds of editKinds().
void HabilitaEdicao(QWidget* control, bool editavel);
// Class names HabilitaEdicao acts on (compared exactly), and whether each is
// a memo: QLineEdit (plain and masked edits), QPlainTextEdit and QTextEdit
// (memos), QDateEdit, and the data-bound DBEdit, DBMemo, DBDateEdit,
// DBNumberEdit (calculator edit), DBComboBox and DBLookupComboBox.
struct EditKind { QString className; bool memo; };
const std::vector<EditKind>& editKinds();
void registerEditKind(const QString& className, bool memo);
QColor readOnlyColour();

// ---- Files and shell -----------------------------------------------------

void ExportaGridExcel(QAbstractItemView* grid);
// The rows of a view as the export writes them: header captions first, then
// every row (children of tree rows expanded, depth first), visible columns.
QList<QVariantList> LinhasDoGrid(QAbstractItemView* grid);
bool AbreArquivo(const QString& arquivo);
bool ImprimeArquivo(const QString& arquivo);
QString MesclaPDFs(const QStringList& arquivos, const QString& nomeDestino);
bool ExecutaElevado(const QString& programa, const QString& parametros);
void RegistraDLL(const QString& caminhoRegsvr32, const QString& biblioteca, bool registrar, bool mostraMensagem);
QString CaminhoRegsvr32();
QString PastaDadosComuns();
void InstalaComponentesPDF(bool mostraMensagem);
bool DLLDisponivel(const QString& biblioteca);

// How the shell routines start programs: program and argument list, never a
// shell string. detached: start and return (true when started); otherwise
// run to the end while the GUI keeps running (true when it started).
using ProgramRunner = std::function<bool(const QString& program, const QStringList& arguments, bool detached)>;
void setProgramRunner(ProgramRunner runner);   // null: the real one
// The command that runs a program with administrator rights ("pkexec").
void setElevationCommand(const QStringList& prefix);

} // namespace rg::module
