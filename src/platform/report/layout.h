#pragma once
// Lays a report out into pages. The whole report is laid out before anything
// is shown or printed, so the page count is known on the first page.
#include <QDateTime>

#include <memory>

namespace rg::report {

class Document;
class Report;

struct LayoutOptions {
    // The date and time the report shows as its print time; invalid: now.
    QDateTime printDateTime;
};

// Needs a QGuiApplication (fonts are measured for line breaking).
// Throws ReportError for a definition that does not match its data, and lets
// exceptions of the report's own code (print events, computed texts) through.
std::shared_ptr<Document> layoutReport(const Report& report, const LayoutOptions& options = {});

} // namespace rg::report
