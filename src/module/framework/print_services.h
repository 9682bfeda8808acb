#pragma once
// What the printed reports of the screens need from around them: the current
// company's logo, the printer a report goes to when it is sent straight to
// it, the module-wide preview window, a query as a report's data, and the
// two ways a report screen runs a report (preview or printer).
#include <QImage>
#include <QPointer>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace rg::data { class Query; }
namespace rg::report {
class Document;
class Report;
class TF_Preview;
} // namespace rg::report

namespace rg::framework {

struct PrintServices {
    // The current company's logo (nothing when it has none). Empty: no logo.
    std::function<std::optional<QImage>()> logotipoEmpresa;
    // Sets up the printer a report is sent to without a print dialog (the
    // system's default printer when empty).
    std::function<void(QPrinter&)> preparePrinter;
};
PrintServices& printServices();

// The preview window that is open, if any (one at a time, modal).
rg::report::TF_Preview* currentPreview();

// Lays the report out and shows it in a modal preview window created with the
// given owner, released when it closes (also when producing the pages fails).
// Modal show and print dialog go through the dialog service.
void previewReport(const rg::report::Report& report, QWidget* owner = nullptr);
void previewDocument(std::shared_ptr<const rg::report::Document> doc, QWidget* owner = nullptr);

// Prints a laid-out report. AskFirst: the system print dialog (page range,
// printing to a file) comes first, through the dialog service; false when the
// user cancels it. Direct: straight to the printer of printServices().
// A printer failure raises an error with the printer's message.
enum class PrintMode { AskFirst, Direct };
bool printReport(const rg::report::Document& doc, PrintMode mode);

// Encoded PNG of the current company's logo, empty when there is none or the
// logo cannot be read (never an error).
QByteArray logoBytes();

} // namespace rg::framework
