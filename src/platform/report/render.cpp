#include "report/render.h"

#include "report/document.h"

#include <QFile>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace rg::report {

namespace {

constexpr double kMmPerPt = 25.4 / 72.0;
constexpr int kPdfResolution = 1200;

class Renderer {
public:
    // pxPerMm: device pixels per millimetre at which pages are drawn.
    Renderer(const Document& doc, const QPaintDevice& device, double pxPerMm)
        : doc_(doc), scale_(pxPerMm)
    {
        // A point size p shows p/72 inch at the device's logical dpi; the
        // report wants pt/72 inch at scale_ pixels per mm.
        const double factor = pxPerMm * 25.4 / std::max(1, device.logicalDpiY());
        fonts_.reserve(doc.fonts.size());
        for (const FontSpec& f : doc.fonts)
            fonts_.push_back(toQFont(f, f.pointSize * factor));
    }

    void paint(QPainter& p, int pageIndex, const QPointF& origin) const
    {
        if (pageIndex < 0 || pageIndex >= doc_.pageCount())
            return;
        const double s = scale_;
        auto rect = [&](const QRectF& r) {
            return QRectF(origin.x() + r.x() * s, origin.y() + r.y() * s, r.width() * s,
                          r.height() * s);
        };
        auto penWidth = [&](double pt) {
            const double w = pt * kMmPerPt * s;
            return w < 1.0 ? 0.0 : w;   // below one device pixel: hairline
        };
        int curFont = -1;
        QRgb curColor = 0;
        bool textPen = false;
        p.save();
        p.setBrush(Qt::NoBrush);
        for (const PageItem& item : doc_.pages[std::size_t(pageIndex)].items) {
            if (const auto* t = std::get_if<TextItem>(&item)) {
                if (t->font != curFont) {
                    curFont = t->font;
                    p.setFont(fonts_[std::size_t(curFont)]);
                }
                if (!textPen || t->color != curColor) {
                    curColor = t->color;
                    p.setPen(QColor::fromRgba(curColor));
                    textPen = true;
                }
                p.drawText(rect(t->rect), t->flags, t->text);
            } else if (const auto* l = std::get_if<LineItem>(&item)) {
                QPen pen(QColor::fromRgba(l->color), penWidth(l->widthPt));
                pen.setCapStyle(Qt::FlatCap);
                p.setPen(pen);
                textPen = false;
                const QLineF ln = l->line;
                p.drawLine(QPointF(origin.x() + ln.x1() * s, origin.y() + ln.y1() * s),
                           QPointF(origin.x() + ln.x2() * s, origin.y() + ln.y2() * s));
            } else if (const auto* b = std::get_if<BoxItem>(&item)) {
                const QRectF r = rect(b->rect);
                if (b->filled)
                    p.fillRect(r, QColor::fromRgba(b->fill));
                if (b->framed) {
                    QPen pen(QColor::fromRgba(b->pen), penWidth(b->penPt));
                    pen.setJoinStyle(Qt::MiterJoin);
                    p.setPen(pen);
                    textPen = false;
                    p.drawRect(r);
                }
            } else if (const auto* im = std::get_if<ImageItem>(&item)) {
                const QImage& img = doc_.images[std::size_t(im->image)];
                QRectF r = rect(im->rect);
                if (im->keepAspect && !img.isNull()) {
                    QSizeF sz = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    r = QRectF(r.topLeft(), sz);
                }
                p.drawImage(r, img);
            }
        }
        p.restore();
    }

private:
    const Document& doc_;
    double scale_;
    std::vector<QFont> fonts_;
};

QPageLayout pageLayoutOf(const Document& doc)
{
    const double w = std::min(doc.widthMm, doc.heightMm);
    const double h = std::max(doc.widthMm, doc.heightMm);
    const bool a4 = std::abs(w - 210.0) < 0.5 && std::abs(h - 297.0) < 0.5;
    const QPageSize size = a4 ? QPageSize(QPageSize::A4)
                              : QPageSize(QSizeF(w, h), QPageSize::Millimeter);
    return QPageLayout(size, doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

QFont toQFont(const FontSpec& spec, double pointSize)
{
    QFont f(spec.family);
    f.setPointSizeF(pointSize > 0 ? pointSize : 1.0);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

void paintPage(QPainter& painter, const Document& doc, int page, const QRectF& target)
{
    if (doc.widthMm <= 0 || painter.device() == nullptr)
        return;
    const Renderer r(doc, *painter.device(), target.width() / doc.widthMm);
    r.paint(painter, page, target.topLeft());
}

bool exportPdf(const Document& doc, QIODevice* device, QString* error)
{
    QPdfWriter writer(device);
    writer.setResolution(kPdfResolution);
    writer.setTitle(doc.title);
    writer.setCreator(QStringLiteral("retaguarda-pdv"));
    writer.setPageLayout(pageLayoutOf(doc));
    QPainter p;
    if (!p.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gerar o PDF.");
        return false;
    }
    const Renderer r(doc, writer, writer.resolution() / 25.4);
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        r.paint(p, i, QPointF(0, 0));
    }
    p.end();
    return true;
}

bool exportPdf(const Document& doc, const QString& fileName, QString* error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                         .arg(fileName, file.errorString());
        return false;
    }
    const bool ok = exportPdf(doc, &file, error);
    file.close();
    if (ok && file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                         .arg(fileName, file.errorString());
        return false;
    }
    return ok;
}

bool printDocument(const Document& doc, QPrinter& printer, QString* error)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(doc));
    if (printer.docName().isEmpty())
        printer.setDocName(doc.title);
    int from = 1;
    int to = doc.pageCount();
    if (printer.fromPage() > 0 || printer.toPage() > 0) {
        from = std::max(1, printer.fromPage());
        to = printer.toPage() > 0 ? std::min(to, printer.toPage()) : to;
    }
    if (from > to) {
        if (error)
            *error = QStringLiteral("Nenhuma página do relatório está no intervalo escolhido.");
        return false;
    }
    QPainter p;
    if (!p.begin(&printer)) {
        if (error)
            *error = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    const Renderer r(doc, printer, printer.resolution() / 25.4);
    for (int i = from; i <= to; ++i) {
        if (i > from)
            printer.newPage();
        r.paint(p, i - 1, QPointF(0, 0));
    }
    p.end();
    return true;
}

} // namespace rg::report
