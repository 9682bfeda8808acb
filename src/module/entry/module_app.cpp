#include "entry/module_app.h"

#include "data/database.h"
#include "data/errors.h"
#include "db/helpers.h"
#include "entry/datamodule_library.h"
#include "entry/placeholder_screen.h"
#include "framework/tf_detailgrid5.h"
#include "framework/tf_entrygrid5.h"
#include "framework/tf_erro.h"
#include "framework/pesquisa_global.h"
#include "framework/tf_pesquisaglobal.h"
#include "framework/tf_pesquisaglobal5.h"
#include "reports/report_command.h"
#include "format/format.h"
#include "office/error.h"
#include "sql/connection.h"
#include "ui/apperrors.h"
#include "ui/dialogs.h"
#include "ui/language.h"
#include "ui/placement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QWidget>
#include <cstdio>

namespace rg::module {

namespace {

// A plain pointer, never destroyed by itself at exit: the library's unload
// decides whether the GUI still exists to free the windows.
ModuleApplication*& slot()
{
    static ModuleApplication* app = nullptr;
    return app;
}


QString valueOf(const QStringList& lines, const QString& name)
{
    for (const QString& line : lines) {
        const int eq = int(line.indexOf(u'='));
        const QString n = (eq < 0 ? line : line.left(eq)).trimmed();
        if (n.compare(name, Qt::CaseInsensitive) == 0) return eq < 0 ? QString() : line.mid(eq + 1);
    }
    return QString();
}

constexpr qint64 kClockToleranceMs = qint64(0.125 * 24 * 60 * 60 * 1000); // 0.125 day

} // namespace

ModuleApplication& ModuleApplication::instance()
{
    auto& s = slot();
    if (!s) s = new ModuleApplication();
    return *s;
}

void ModuleApplication::destroyInstance()
{
    delete slot();
    slot() = nullptr;
}
void ModuleApplication::abandonInstance() { slot() = nullptr; }
bool ModuleApplication::exists() { return slot() != nullptr; }

ModuleApplication::ModuleApplication()
{
    setObjectName(QStringLiteral("Application"));
    const auto placeholder = [](const char* cls, const QString& caption) {
        const QString name = QLatin1String(cls);
        return ScreenInfo{name, caption, [name, caption](QWidget* owner) -> QDialog* {
                              return new PlaceholderScreen(name, caption, owner);
                          }};
    };
    screens_ = {
        placeholder("TF_Relatorio_Movimento_Caixa_Retaguarda", QStringLiteral("Relatório de Movimento de Caixa")),
        placeholder("TF_RAnaliseVenda", QStringLiteral("Relatório de Analise de Venda")),
        placeholder("TF_RVendasECFFormaPagamento", QStringLiteral("Relação de Vendas de ECF por Forma de Pagamento")),
        placeholder("TF_ParametroPDVEmpresa", QStringLiteral("Parâmetros PDV por Empresa")),
        placeholder("TF_FormaPagamentoPDV", QStringLiteral("Forma de Pagamento")),
    };
    rg::framework::registerFrameworkScreens(*this);
    registerScreenModules(*this);
    resetClocks();
}

ModuleApplication::~ModuleApplication()
{
    LibExit();
    // the hidden main window owns every screen still alive (closed modeless
    // screens are only hidden)
    delete mainWindow_.data();
}

void ModuleApplication::ModuleInit()
{
    if (initialised()) return;
    if (!mainWindow_) {
        mainWindow_ = new QWidget(nullptr, Qt::Window);
        mainWindow_->setObjectName(QStringLiteral("ModuleMainWindow"));
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    // every screen's texts follow the language
    rg::framework::registerListScreenCatalogue();
    pesquisaGlobal_ = new rg::framework::TF_PesquisaGlobal(mainWindow_);
    pesquisaGlobal2_ = new rg::framework::TF_PesquisaGlobal2(mainWindow_);
    pesquisaGlobal5_ = new rg::framework::TF_PesquisaGlobal5(mainWindow_);
    // every lookup of every screen opens these
    rg::framework::installSearchDialogs(qobject_cast<rg::framework::TF_PesquisaGlobal*>(pesquisaGlobal_.data()),
                                        qobject_cast<rg::framework::TF_PesquisaGlobal2*>(pesquisaGlobal2_.data()),
                                        qobject_cast<rg::framework::TF_PesquisaGlobal5*>(pesquisaGlobal5_.data()));
    erro_ = new rg::framework::TF_Erro(mainWindow_);
    dataModule_ = std::make_unique<TDataModule_Library>();
    // every date the module turns into text or reads goes through this mask
    shortDateFormat_ = rg::fmt::shortDateFormat();
}

QStringList ModuleApplication::globalObjectNames() const
{
    QStringList out;
    // by class: the forms' own names follow the form convention (F_Erro)
    for (const QPointer<QDialog>& d : {pesquisaGlobal_, pesquisaGlobal2_, pesquisaGlobal5_, erro_})
        if (d) out << QString::fromLatin1(d->metaObject()->className()).section(QStringLiteral("::"), -1);
    if (dataModule_) out << QStringLiteral("TDataModule_Library");
    return out;
}

void ModuleApplication::DBSync(rg::sql::Connection* connection, const QStringList& params)
{
    ModuleInit();
    if (!connection) throw std::invalid_argument("DBSync: the database handle is null");
    // 1. the hidden main window that owns the module's windows
    if (!mainWindow_) {
        mainWindow_ = new QWidget(nullptr, Qt::Window);
        mainWindow_->setObjectName(QStringLiteral("ModuleMainWindow"));
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    // 2. every unhandled error from here on goes to the error dialog
    errorHandler_ = [dialog = QPointer<QDialog>(erro_)](std::exception_ptr error) {
        if (auto* erro = qobject_cast<rg::framework::TF_Erro*>(dialog.data())) erro->HandleException(error);
        else showErrorDialog(error);
    };
    rg::ui::setErrorHandler([](const std::exception& e) {
        std::exception_ptr p = std::current_exception();
        if (!p) p = std::make_exception_ptr(Exception(QString::fromUtf8(e.what())));
        ModuleApplication::instance().handleError(p);
    });
    // 3. close the datasets and the database
    rg::data::Database& db = dataModule_->Database1();
    db.CloseDatasets();
    db.Close();
    // 4. the connection parameters (a missing or empty value removes the line)
    for (const QString& key : TDataModule_Library::copiedKeys()) db.setParamValue(key, valueOf(params, key));
    // 5. run on the host's own connection
    db.setConnection(connection);
    // 6. language, Portuguese unless the host says otherwise
    bool ok = false;
    int language = valueOf(params, QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok) language = rg::ui::LanguageDispatcher::Portuguese;
    dataModule_->siLangDispatcher_Main().setActiveLanguage(language);
    // the terminals' scrambler key, when the host or the environment sets one
    setCifraKeySuffix(valueOf(params, QStringLiteral("CIFRA CHAVE")));
    // the reports' logo, company, server date and the inconsistency list
    rg::reports::installModuleReportServices();
}

void ModuleApplication::LibExit()
{
    delete pesquisaGlobal_.data();
    pesquisaGlobal_ = nullptr;
    delete pesquisaGlobal2_.data();
    pesquisaGlobal2_ = nullptr;
    delete pesquisaGlobal5_.data();
    pesquisaGlobal5_ = nullptr;
    delete erro_.data();
    erro_ = nullptr;
    // the database lets go of the host's connection without closing it
    dataModule_.reset();
}

const ScreenInfo* ModuleApplication::screen(const QString& className) const
{
    for (const ScreenInfo& s : screens_)
        if (s.className == className) return &s;
    return nullptr;
}

void ModuleApplication::setScreenFactory(const QString& className, std::function<QDialog*(QWidget*)> create)
{
    for (ScreenInfo& s : screens_)
        if (s.className == className) {
            s.create = std::move(create);
            return;
        }
    screens_.push_back(ScreenInfo{className, QString(), std::move(create)});
}

QWidget* ModuleApplication::screenReference(const QString& className) const
{
    for (const auto& [name, ref] : references_)
        if (name == className) return ref.data();
    return nullptr;
}

QDialog* ModuleApplication::createScreen(const ScreenInfo& info)
{
    ModuleInit();
    QDialog* s = info.create(mainWindow_);
    for (auto& [name, ref] : references_)
        if (name == info.className) {
            ref = s;
            return s;
        }
    references_.emplace_back(info.className, s);
    return s;
}

void ModuleApplication::setClocks(Clocks clocks)
{
    if (!clocks.server) clocks.server = [] { return DataHoraServidor(); };
    if (!clocks.local) clocks.local = [] { return QDateTime::currentDateTime(); };
    clocks_ = std::move(clocks);
}

void ModuleApplication::resetClocks() { setClocks({}); }

QString ModuleApplication::clockWarning()
{
    return QCoreApplication::translate("ModuleApplication", "Data/hora do servidor é muito diferente do computador local.");
}

bool ModuleApplication::clocksDiffer(const QDateTime& server, const QDateTime& local)
{
    return server.addMSecs(-kClockToleranceMs) > local || server.addMSecs(kClockToleranceMs) < local;
}

void ModuleApplication::openScreen(const QString& className, Show show)
{
    const bool modal = show == Show::Modal;
    const ScreenInfo* info = screen(className);
    if (!info) throw std::invalid_argument(qPrintable(QStringLiteral("no screen %1").arg(className)));
    QPointer<QDialog> s = createScreen(*info);
    try {
        const QDateTime server = clocks_.server();
        const QDateTime local = clocks_.local();
        if (!modal) {
            s->show();
            // the same screen opened again is seen beside the first one
            rg::ui::cascadeOverSameKind(s);
            return;
        }
        if (clocksDiffer(server, local))
            rg::ui::DialogService::instance().messageDlg(clockWarning(), rg::ui::MessageKind::Warning, rg::ui::Ok);
        else
            rg::ui::DialogService::instance().execModal(s);
    } catch (...) {
        delete s.data();
        throw;
    }
    delete s.data();
}

void ModuleApplication::handleError(std::exception_ptr error)
{
    if (errorHandler_) errorHandler_(error);
    else showErrorDialog(error);
}

void showErrorDialog(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const rg::data::EAbort&) {
        return; // a silent cancellation
    } catch (...) {
    }
    rg::ui::DialogService::instance().messageDlg(errorText(error), rg::ui::MessageKind::Error, rg::ui::Ok);
}

void runGuarded(const std::function<void()>& body)
{
    try {
        body();
    } catch (...) {
        ModuleApplication::instance().handleError(std::current_exception());
    }
}

QStringList parseParameterText(const char* utf8)
{
    QStringList out;
    if (!utf8) return out;
    for (QString line : QString::fromUtf8(utf8).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (!line.trimmed().isEmpty()) out << line;
    }
    return out;
}

} // namespace rg::module
