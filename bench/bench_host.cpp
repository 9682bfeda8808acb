// The back office as the user starts it, over the built plug-in on a demo
// database (offscreen): the host from opening the database to the first
// paint of its main window (plug-in loaded and attached), and
// ex_F_FormaPagamentoPDV from the call to the first paint of the payment-form
// list. QApplication itself and the process launch are not in the figures.
#include "host_params.h"
#include "main_window.h"
#include "module_loader.h"

#include "schema/erp.h"
#include "schema/installer.h"
#include "sql/connection.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

QString demoPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("demo.db"));
        rg::schema::createDatabaseFile(p, true);
        return p;
    }();
    return path;
}

// Watches the paint events of the application for a window that matches.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<bool(QWidget*)> matches) : matches_(std::move(matches)) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    // Runs the event loop until the window painted (10 s at most).
    QWidget* wait()
    {
        QElapsedTimer t;
        t.start();
        while (!painted_ && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!painted_) throw std::runtime_error("no paint");
        return painted_;
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted_ && event->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(watched); w && matches_(w->window())) painted_ = w->window();
        return false;
    }

private:
    std::function<bool(QWidget*)> matches_;
    QWidget* painted_ = nullptr;
};

bool isClass(QWidget* w, const char* name) { return qstrcmp(w->metaObject()->className(), name) == 0; }

void BM_HostAteJanelaPrincipal(benchmark::State& state)
{
    const QString path = demoPath();
    for (auto _ : state) {
        auto conn = rg::erp::open(path);
        rg::host::ModuleLoader module;
        module.load(QStringLiteral(RG_MODULE_PATH));
        const QByteArray params = rg::host::parameterText(*conn, 1).join(u'\n').toUtf8();
        module.DBSync(nullptr, conn.get(), params.constData());
        FirstPaint paint([](QWidget* w) { return isClass(w, "rg::host::HostMainWindow"); });
        auto w = std::make_unique<rg::host::HostMainWindow>(
            module, rg::host::SessionInfo{path, conn->user(), rg::host::companyOf(*conn), 1});
        w->show();
        paint.wait();

        state.PauseTiming();
        w.reset();
        module.LibExit();
        module.unload();
        conn.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HostAteJanelaPrincipal)->Unit(benchmark::kMillisecond);

void BM_FormaPagamentoAtePrimeiraPintura(benchmark::State& state)
{
    const QString path = demoPath();
    auto conn = rg::erp::open(path);
    rg::host::ModuleLoader module;
    module.load(QStringLiteral(RG_MODULE_PATH));
    const QByteArray params = rg::host::parameterText(*conn, 1).join(u'\n').toUtf8();
    module.DBSync(nullptr, conn.get(), params.constData());
    for (auto _ : state) {
        FirstPaint paint([](QWidget* w) { return isClass(w, "rg::pdv::TF_FormaPagamentoPDV"); });
        module.ex_F_FormaPagamentoPDV(nullptr, 0);
        QWidget* screen = paint.wait();

        state.PauseTiming();
        screen->hide();
        delete screen;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    module.LibExit();
    module.unload();
}
BENCHMARK(BM_FormaPagamentoAtePrimeiraPintura)->Unit(benchmark::kMillisecond);

} // namespace
