#pragma once
// Report definitions written in code: page set-up, bands, groups and the
// elements placed on the bands. Positions and sizes are millimetres; an
// element's x is measured from the left margin (or from the left edge of the
// sub-report or of the column it sits in), its y from the top of its band.
// Font sizes are points.
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace rg::report {

class DataPipeline;
class Report;

// Raised when a definition cannot be laid out (a field that the data does not
// have, a group that does not exist).
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FontSpec {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 8.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

enum class SystemVariable {
    PageNumber,     // format "%1" by default
    PageCount,      // "%1"
    PageNofM,       // "Página %1 de %2"
    PrintDate,      // date mask, "dd/mm/yyyy"
    PrintTime,      // "hh:nn"
    PrintDateTime,  // "dd/mm/yyyy hh:nn"
};

// What a running sum covers.
enum class SumScope {
    Report,  // every row of the report (or of the sub-report)
    Group,   // the rows of the current value of the named group
    Page,    // the rows printed on the current page
};

// Seen by code that runs while the report is laid out (computed texts, print
// events). Values are those of the row the band prints for: a group header and
// the detail see the row being printed, a group footer and the summary the last
// row of what they close, the page footer the last row printed on the page.
class PrintContext {
public:
    virtual ~PrintContext();
    virtual QVariant value(const QString& field) const = 0;
    virtual DataPipeline* data() const = 0;
    virtual int pageNumber() const = 0;          // 1-based
    virtual QDateTime printDateTime() const = 0; // the same for the whole run
    // Current running sum of a field that a sum element of the same report adds
    // up (ReportError otherwise); scope Group needs the group's name.
    virtual double sum(const QString& field, SumScope scope = SumScope::Report,
                       const QString& group = {}) const = 0;
};

// The parts of an element that print code may change each time it prints.
struct ElementState {
    bool visible = true;
    QString text;
    QColor textColor;
    QColor penColor;
    QColor fillColor;
};

class Element {
public:
    enum class Kind { Label, Field, Computed, Sum, System, Line, Box, Image, SubReport };

    static Element label(const QRectF& mm, const QString& text);
    // A field of the band's data; mask: Delphi number mask for numbers, Delphi
    // date mask for dates (dates default to "dd/mm/yyyy", date-times to
    // "dd/mm/yyyy hh:nn:ss").
    static Element field(const QRectF& mm, const QString& field, const QString& mask = {});
    static Element computed(const QRectF& mm, std::function<QString(const PrintContext&)> fn);
    static Element sum(const QRectF& mm, const QString& field, const QString& mask,
                       SumScope scope = SumScope::Report, const QString& group = {});
    static Element system(const QRectF& mm, SystemVariable var, const QString& format = {});
    // A line from (x1,y1) to (x2,y2); weight in points.
    static Element line(double x1, double y1, double x2, double y2, double weightPt = 0.75);
    static Element hline(double x, double y, double width, double weightPt = 0.75);
    // A filled and/or framed rectangle (a shaded strip is a box with a fill only).
    static Element box(const QRectF& mm, const QColor& fill, const QColor& pen = QColor(),
                       double penPt = 0.0);
    // An image from encoded bytes (PNG, JPEG, BMP...); empty or unreadable bytes print nothing.
    static Element image(const QRectF& mm, const QByteArray& bytes, bool keepAspect = false);
    // A child report printed inside the band with its own data. It takes the
    // element's width and flows down from the element's top, over as many pages
    // as it needs; the band's elements below it move down with it.
    static Element subReport(const QRectF& mm, std::shared_ptr<Report> report);

    // Look, chainable.
    Element& font(const FontSpec& f) { fontSpec = f; return *this; }
    Element& size(double pt) { fontSpec.pointSize = pt; return *this; }
    Element& bold(bool on = true) { fontSpec.bold = on; return *this; }
    Element& italic(bool on = true) { fontSpec.italic = on; return *this; }
    Element& underline(bool on = true) { fontSpec.underline = on; return *this; }
    Element& family(const QString& f) { fontSpec.family = f; return *this; }
    Element& align(HAlign a) { hAlign = a; return *this; }
    Element& right() { hAlign = HAlign::Right; return *this; }
    Element& center() { hAlign = HAlign::Center; return *this; }
    Element& valign(VAlign a) { vAlign = a; return *this; }
    Element& color(const QColor& c) { textColor = c; return *this; }
    Element& fill(const QColor& c) { fillColor = c; return *this; }
    Element& frame(const QColor& c, double pt = 0.5) { penColor = c; penPt = pt; return *this; }
    Element& padding(double mm) { paddingMm = mm; return *this; }
    // Word-wrapped text; with grow the element (and its band) grows to show every line.
    Element& wrap(bool grow = true) { wordWrap = true; stretch = grow; return *this; }
    Element& blankWhenZero(bool on = true) { blankZero = on; return *this; }
    // Height follows the band when the band grows (frames, status boxes).
    Element& stretchWithBand(bool on = true) { followBand = on; return *this; }
    Element& visible(bool on) { isVisible = on; return *this; }
    Element& onPrint(std::function<void(ElementState&, const PrintContext&)> fn)
    { beforePrint = std::move(fn); return *this; }
    Element& named(const QString& n) { name = n; return *this; }

    Kind kind = Kind::Label;
    QString name;
    QRectF rect;                 // mm
    FontSpec fontSpec;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    QColor textColor = Qt::black;
    QColor fillColor;            // invalid: none
    QColor penColor;             // invalid: none (line elements: black)
    double penPt = 0.0;          // frame / line weight in points
    double paddingMm = 0.0;
    bool wordWrap = false;
    bool stretch = false;
    bool blankZero = false;
    bool followBand = false;
    bool isVisible = true;
    bool keepAspect = false;

    QString text;                // label text; system variable format
    QString fieldName;           // data field of Field and Sum
    QString mask;                // number or date mask
    SystemVariable sysVar = SystemVariable::PageNumber;
    SumScope sumScope = SumScope::Report;
    QString sumGroup;
    QLineF lineMm;               // Line
    QByteArray imageBytes;
    std::shared_ptr<Report> child;
    std::function<QString(const PrintContext&)> compute;
    std::function<void(ElementState&, const PrintContext&)> beforePrint;
};

class Band {
public:
    double height = 0.0;   // mm; grows with stretching text and sub-reports
    bool visible = true;
    // Detail only: rows flow in this many columns across the band, left to
    // right, then down. columnWidth 0 divides the band's width evenly.
    int columns = 1;
    double columnWidth = 0.0;
    // Runs each time the band is about to print; false skips this printing.
    std::function<bool(const PrintContext&)> beforePrint;
    std::vector<Element> elements;

    // The reference stays valid until the next element is added.
    Element& add(Element e);
    Element* find(const QString& name);
};

class Group {
public:
    QString name;
    QString breakField;          // a new value of this field starts a new group
    bool startNewPage = false;   // each new value (after the first) starts a new page
    bool reprintHeader = true;   // repeat the header at the top of a continuation page
    Band header;
    Band footer;
};

struct PageSetup {
    double widthMm = 210.0;
    double heightMm = 297.0;
    double leftMm = 6.35;
    double topMm = 6.35;
    double rightMm = 6.35;
    double bottomMm = 6.35;

    static PageSetup a4Portrait(double marginMm = 6.35);
    static PageSetup a4Landscape(double marginMm = 6.35);
    bool landscape() const { return widthMm > heightMm; }
    double bodyWidth() const { return widthMm - leftMm - rightMm; }
};

// A report: the bands print in the order page header (top of every page), title
// (once, on the first page), column header (every page, and at the top of each
// page a sub-report continues on), group headers, detail (once per row), group
// footers, summary (once), page footer (bottom of every page). In a sub-report the page set-up, page header and
// page footer are not used: the parent's pages carry it.
class Report {
public:
    QString documentTitle;         // title of the PDF or print job
    PageSetup page;
    DataPipeline* data = nullptr;  // not owned; none means no rows
    Band title;
    Band pageHeader;
    Band columnHeader;
    Band detail;
    Band summary;
    Band pageFooter;
    std::vector<Group> groups;     // outermost first
    // A sub-report without rows still prints its title, column header and summary
    // when true; prints nothing when false.
    bool printWhenEmpty = true;
    // Runs once before the report (or each run of the sub-report) starts laying
    // out, before the data is moved to its first row.
    std::function<void()> beforePrint;

    Group& addGroup(const QString& name, const QString& breakField);
    Group* group(const QString& name);
    const Group* group(const QString& name) const;
};

} // namespace rg::report
