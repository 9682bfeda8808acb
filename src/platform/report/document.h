#pragma once
// A laid-out report: its pages as display lists in millimetres from the top-left
// corner of the page. Renderers (PDF, printer, preview) only draw these items;
// every page break, line break and page number is decided before output.
#include "report/reportdef.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace rg::report {

struct TextItem {
    QRectF rect;    // mm
    QString text;   // one line (the engine breaks wrapped text into lines)
    int font = 0;   // index into Document::fonts
    QRgb color = 0xff000000;
    int flags = 0;  // Qt::Alignment flags
};

struct LineItem {
    QLineF line;    // mm
    double widthPt = 0.75;
    QRgb color = 0xff000000;
};

struct BoxItem {
    QRectF rect;    // mm
    bool filled = false;
    QRgb fill = 0;
    bool framed = false;
    QRgb pen = 0xff000000;
    double penPt = 0.0;
};

struct ImageItem {
    QRectF rect;    // mm
    int image = 0;  // index into Document::images
    bool keepAspect = false;
};

using PageItem = std::variant<TextItem, LineItem, BoxItem, ImageItem>;

struct Page {
    std::vector<PageItem> items;
};

class Document {
public:
    QString title;
    double widthMm = 210.0;
    double heightMm = 297.0;
    std::vector<FontSpec> fonts;
    std::vector<QImage> images;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    bool landscape() const { return widthMm > heightMm; }
    // The texts of a page in the order they were placed.
    QStringList pageTexts(int page) const;
    // The index of a font in the font table, adding it when new.
    int fontIndex(const FontSpec& font);
};

} // namespace rg::report
