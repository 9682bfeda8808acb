#pragma once
// Output of laid-out reports: a page onto any QPainter, the whole document to
// PDF (real, searchable text with embedded fonts) and to a printer.
class QFont;
class QIODevice;
class QPainter;
class QPrinter;
class QRectF;
class QString;

namespace rg::report {

class Document;
struct FontSpec;

// The Qt font of a report font at the given point size (hinting off, so that
// text measures the same at every resolution).
QFont toQFont(const FontSpec& spec, double pointSize);

// Paints a page scaled into `target` (device coordinates of the painter).
void paintPage(QPainter& painter, const Document& doc, int page, const QRectF& target);

// Writes every page to a PDF. On failure returns false and, when given,
// fills *error with a message for the user.
bool exportPdf(const Document& doc, const QString& fileName, QString* error = nullptr);
bool exportPdf(const Document& doc, QIODevice* device, QString* error = nullptr);

// Prints on a printer already set up (by a print dialog or by code): the page
// range the printer holds (fromPage/toPage, 1-based; 0 means every page).
bool printDocument(const Document& doc, QPrinter& printer, QString* error = nullptr);

} // namespace rg::report
