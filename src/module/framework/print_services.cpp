#include "framework/print_services.h"

#include "report/document.h"
#include "report/layout.h"
#include "report/render.h"
#include "report/tf_preview.h"
#include "ui/dialogs.h"

#include <QBuffer>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>
#include <stdexcept>

namespace rg::framework {

namespace {
QPointer<rg::report::TF_Preview> g_preview;

rg::report::TF_Preview::Hooks serviceHooks()
{
    rg::report::TF_Preview::Hooks h;
    h.execModal = [](QDialog& d) { return rg::ui::DialogService::instance().execModal(&d); };
    h.printDialog = [](QPrinter& printer, const rg::report::Document& doc) {
        QPrintDialog dlg(&printer);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dlg.setMinMax(1, doc.pageCount());
        return rg::ui::DialogService::instance().execModal(&dlg) == QDialog::Accepted;
    };
    h.showError = [](const QString& text) {
        rg::ui::DialogService::instance().messageDlg(text, rg::ui::MessageKind::Error);
    };
    return h;
}

template <typename Run>
void runPreview(QWidget* owner, Run run)
{
    // Owned by the caller's window, or by the application when there is none;
    // released when Execute returns or fails.
    std::unique_ptr<rg::report::TF_Preview> w(new rg::report::TF_Preview(owner, serviceHooks()));
    g_preview = w.get();
    run(*w);
}
} // namespace

PrintServices& printServices()
{
    static PrintServices s;
    return s;
}

rg::report::TF_Preview* currentPreview() { return g_preview.data(); }

void previewReport(const rg::report::Report& report, QWidget* owner)
{
    runPreview(owner, [&report](rg::report::TF_Preview& w) { w.Execute(report); });
}

void previewDocument(std::shared_ptr<const rg::report::Document> doc, QWidget* owner)
{
    runPreview(owner, [&doc](rg::report::TF_Preview& w) { w.Execute(doc); });
}

bool printReport(const rg::report::Document& doc, PrintMode mode)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title);
    if (printServices().preparePrinter) printServices().preparePrinter(printer);
    if (mode == PrintMode::AskFirst) {
        QPrintDialog dlg(&printer);
        // printing to a file stays on offer (the dialog's own choice of printer)
        dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dlg.setMinMax(1, doc.pageCount());
        if (rg::ui::DialogService::instance().execModal(&dlg) != QDialog::Accepted) return false;
    }
    QString error;
    if (!rg::report::printDocument(doc, printer, &error)) throw std::runtime_error(error.toStdString());
    return true;
}

QByteArray logoBytes()
{
    // a logo that cannot be read never stops a report
    try {
        const auto& get = printServices().logotipoEmpresa;
        if (!get) return {};
        std::optional<QImage> img = get();
        if (!img || img->isNull()) return {};
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        if (!img->save(&buf, "PNG")) return {};
        return bytes;
    } catch (...) {
        return {};
    }
}

} // namespace rg::framework
