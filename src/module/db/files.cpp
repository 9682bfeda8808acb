// File and shell services. Programs are always started with an argument
// list, never through a shell, so no file name can change what runs.
#include "db/helpers.h"

#include "db/exception.h"
#include "office/pdfmerge.h"
#include "office/xlswriter.h"
#include "ui/dialogs.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QTreeView>
#include <QUrl>

namespace rg::module {

namespace {

bool runProgram(const QString& program, const QStringList& arguments, bool detached)
{
    if (detached) return QProcess::startDetached(program, arguments);
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted()) return false;
    // wait while the screens keep answering, or until the application closes
    while (p.state() != QProcess::NotRunning && !QCoreApplication::closingDown()) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        p.waitForFinished(50);
    }
    return true;
}

ProgramRunner& runner()
{
    static ProgramRunner r;
    return r;
}

QStringList& elevation()
{
    static QStringList e{QStringLiteral("pkexec")};
    return e;
}

bool run(const QString& program, const QStringList& arguments, bool detached)
{
    return runner() ? runner()(program, arguments, detached) : runProgram(program, arguments, detached);
}

bool isHidden(QAbstractItemView* grid, int column)
{
    if (auto* t = qobject_cast<QTableView*>(grid)) return t->isColumnHidden(column);
    if (auto* t = qobject_cast<QTreeView*>(grid)) return t->isColumnHidden(column);
    return false;
}

QVariant cellValue(const QModelIndex& index)
{
    const QVariant v = index.data(Qt::EditRole);
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: case QMetaType::Bool:
        return v;
    default: {
        const QVariant shown = index.data(Qt::DisplayRole);
        return shown.isValid() ? QVariant(shown.toString()) : QVariant();
    }
    }
}

void collectRows(const QAbstractItemModel& model, const QModelIndex& parent, const QList<int>& columns,
                 QList<QVariantList>& out)
{
    for (int r = 0; r < model.rowCount(parent); ++r) {
        QVariantList row;
        for (int c : columns) row << cellValue(model.index(r, c, parent));
        out << row;
        const QModelIndex first = model.index(r, 0, parent);
        if (model.hasChildren(first)) collectRows(model, first, columns, out);
    }
}

} // namespace

void setProgramRunner(ProgramRunner r) { runner() = std::move(r); }
void setElevationCommand(const QStringList& prefix) { elevation() = prefix; }

QList<QVariantList> LinhasDoGrid(QAbstractItemView* grid)
{
    QList<QVariantList> out;
    if (!grid || !grid->model()) return out;
    const QAbstractItemModel& model = *grid->model();
    QList<int> columns;
    for (int c = 0; c < model.columnCount(); ++c)
        if (!isHidden(grid, c)) columns << c;
    QVariantList header;
    for (int c : columns) header << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    out << header;
    collectRows(model, QModelIndex(), columns, out);
    return out;
}

void ExportaGridExcel(QAbstractItemView* grid)
{
    auto& dialogs = rg::ui::DialogService::instance();
    QString file = dialogs.saveFileName(QStringLiteral("Exportar dados do grid"), QStringLiteral("Excel|*.xls"),
                                        QStringLiteral("Null"));
    if (file.isEmpty()) return;
    // the default extension of a name typed without one
    if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".Null");
    if (QFileInfo::exists(file)
        && dialogs.messageDlg(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), rg::ui::MessageKind::Confirmation,
                              rg::ui::Yes | rg::ui::No) != rg::ui::Yes)
        return;
    if (QStringLiteral(".") + QFileInfo(file).suffix().toUpper() != QLatin1String(".XLS"))
        throw Exception(QStringLiteral("Extensão de arquivo não suportada!"));
    const QList<QVariantList> rows = LinhasDoGrid(grid);
    rg::office::XlsWriter writer;
    if (!rows.isEmpty()) {
        QStringList captions;
        for (const QVariant& v : rows.first()) captions << v.toString();
        writer.setHeader(captions);
        for (qsizetype i = 1; i < rows.size(); ++i) writer.addRow(rows[i]);
    }
    writer.save(file);
    dialogs.messageDlg(QStringLiteral("Exportação do grid concluída."), rg::ui::MessageKind::Information, rg::ui::Ok);
}

bool AbreArquivo(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists()) return false;
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

bool ImprimeArquivo(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    if (!info.exists()) return false;
    // an absolute path starts with "/", so lp never reads it as an option
    run(QStringLiteral("lp"), {info.absoluteFilePath()}, true);
    return true;
}

QString MesclaPDFs(const QStringList& arquivos, const QString& nomeDestino)
{
    // only the name is taken: the target always lands in the temporary folder
    const QString target = QDir(QDir::tempPath()).filePath(QFileInfo(nomeDestino).fileName());
    rg::office::mergePdfs(arquivos, target);
    return target;
}

bool ExecutaElevado(const QString& programa, const QString& parametros)
{
    if (programa.isEmpty()) return false;
    QStringList args = QProcess::splitCommand(parametros);
    const QStringList& prefix = elevation();
    if (prefix.isEmpty()) return run(programa, args, false);
    args.prepend(programa);
    args = prefix.mid(1) + args;
    return run(prefix.first(), args, false);
}

void RegistraDLL(const QString& caminhoRegsvr32, const QString& biblioteca, bool registrar, bool mostraMensagem)
{
    auto& dialogs = rg::ui::DialogService::instance();
    QLibrary library(biblioteca);
    if (!library.load()) return;
    try {
        // COM registration needs regsvr32, which this system has only under a
        // Windows compatibility layer; without it a library is merely checked.
        if (library.resolve("DllRegisterServer") && !caminhoRegsvr32.isEmpty())
            ExecutaElevado(caminhoRegsvr32, (registrar ? QStringLiteral("/s \"") : QStringLiteral("/u \"")) + biblioteca + u'"');
        library.unload();
        if (mostraMensagem)
            dialogs.messageDlg(QStringLiteral("DLL %1 registrada com sucesso!").arg(biblioteca),
                               rg::ui::MessageKind::Information, rg::ui::Ok);
    } catch (...) {
        dialogs.messageDlg(QStringLiteral("Atenção não foi possível registrar a DLL %1").arg(biblioteca) + u'\n'
                               + errorText(std::current_exception()),
                           rg::ui::MessageKind::Error, rg::ui::Ok);
    }
}

QString CaminhoRegsvr32()
{
    // regsvr32.exe lives in the Windows system folder; this system has no such
    // folder, so there is never a path to give.
    return QString();
}

QString PastaDadosComuns()
{
    // the machine-wide data folders (XDG_DATA_DIRS), not the user's own
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (dir != own) return dir;
    return QString();
}

void InstalaComponentesPDF(bool mostraMensagem)
{
    const QString common = PastaDadosComuns();
    if (common.isEmpty()) return; // no machine-wide folder: nowhere to install
    const QString target = common + QStringLiteral("/Kestrani");
    QDir().mkpath(target);
    const QDir source(QCoreApplication::applicationDirPath());
    const std::pair<const char*, const char*> files[] = {{"PDFSplitMerge.DLL", "PDFSplitMerge.DLL"},
                                                         {"pdfkit.dll", "pdfkit.DLL"}};
    for (const auto& [from, to] : files) {
        const QString dest = target + u'/' + QLatin1String(to);
        if (!QFileInfo::exists(dest)) QFile::copy(source.filePath(QLatin1String(from)), dest);
    }
    RegistraDLL(CaminhoRegsvr32(), target + QStringLiteral("/PDFSplitMerge.DLL"), true, mostraMensagem);
}

bool DLLDisponivel(const QString& biblioteca)
{
    QLibrary library(biblioteca);
    const bool loaded = library.load();
    if (loaded) library.unload();
    return loaded;
}

} // namespace rg::module
