/*
 * Shows one page of a laid-out document inside a scroll area. The zoom mode and the viewport size
 * give a pixels-per-millimetre scale. relayout turns the resulting page size plus a fixed
 * background margin into scroll-bar ranges. paintEvent draws the page from a cached image placed
 * at an origin taken from the scroll positions, and the cache is rebuilt only when the page, the
 * scale or the pixel size changes, so scrolling just redraws it. Navigation clamps to the
 * document's pages, resets the vertical scroll, and announces the page and a translated status
 * through signals.
 */
#include "report/reportviewer.h"

#include "report/document.h"
#include "report/render.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace rg::report {

namespace {
constexpr int kMargin = 10;      // pixels of background around the page
constexpr int kLineStep = 20;    // scroll-bar line increment in pixels
}

ReportViewer::ReportViewer(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("ppViewer1"));
    // An always-present vertical bar keeps the viewport width from changing as pages are scrolled
    // or resized, which page-width zoom divides by.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
    setFocusPolicy(Qt::ClickFocus);
    status_ = QStringLiteral("...");
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setDocument(std::shared_ptr<const Document> doc)
{
    doc_ = std::move(doc);
    // Invalidates the cache so the next paint rebuilds it, even if the new document has the same
    // page number and scale.
    cachePage_ = -1;
    cache_ = QImage();
    const int count = pageCount();
    // page_ 0 marks a document without pages; paintEvent then draws only the background.
    page_ = count > 0 ? 1 : 0;
    relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // Emitted even when the number is unchanged, so listeners such as the page box refresh for the
    // new document.
    emit pageChanged(page_);
    setStatus(count > 0 ? QCoreApplication::translate("Report", "Página %1 de %2").arg(page_).arg(count)
                        : QCoreApplication::translate("Report", "Nenhuma página"));
}

void ReportViewer::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Only a language change rebuilds the status, from the current page and count.
    if (event->type() != QEvent::LanguageChange) return;
    const int count = pageCount();
    setStatus(count > 0 ? QCoreApplication::translate("Report", "Página %1 de %2").arg(page_).arg(count)
                        : QCoreApplication::translate("Report", "Nenhuma página"));
}

int ReportViewer::pageCount() const
{
    return doc_ ? doc_->pageCount() : 0;
}

void ReportViewer::setZoom(Zoom mode, int percent)
{
    zoom_ = mode;
    // The percent is clamped to 1..1000; the other modes leave the stored percent as it was.
    if (mode == Zoom::Percent)
        percent_ = std::clamp(percent, 1, 1000);
    relayout();
    viewport()->update();
}

double ReportViewer::pixelsPerMm() const
{
    if (!doc_ || doc_->widthMm <= 0 || doc_->heightMm <= 0)
        return logicalDpiX() / 25.4;
    const QSize vp = viewport()->size();
    // Example: a viewport 820 px wide leaves 800 px inside the margins, so 800 / 210 mm ≈ 3.81
    // px/mm; max(1, …) keeps the scale positive when the viewport is narrower than the margins.
    const double byWidth = std::max(1, vp.width() - 2 * kMargin) / doc_->widthMm;
    switch (zoom_) {
    case Zoom::PageWidth:
        return byWidth;
    case Zoom::WholePage:
        // Takes the smaller scale so the whole page fits: with an 820×620 viewport, width gives
        // 3.81 and height gives 600 / 297 ≈ 2.02, so 2.02 is used.
        return std::min(byWidth, std::max(1, vp.height() - 2 * kMargin) / doc_->heightMm);
    case Zoom::Percent:
        break;
    }
    // At 96 logical dpi and 100%, this is about 3.78 px/mm, so a 210 mm page is about 794 px wide.
    return percent_ / 100.0 * logicalDpiX() / 25.4;
}

QSize ReportViewer::pageSizePixels() const
{
    if (!doc_)
        return {};
    const double s = pixelsPerMm();
    return QSize(int(std::lround(doc_->widthMm * s)), int(std::lround(doc_->heightMm * s)));
}

void ReportViewer::relayout()
{
    const QSize page = pageSizePixels();
    const QSize vp = viewport()->size();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    v->setPageStep(vp.height());
    h->setPageStep(vp.width());
    // Scroll range is page plus both margins minus the viewport: a 1131 px page in a 620 px
    // viewport gives 1131 + 20 − 620 = 531, or 0 when the page fits.
    v->setRange(0, std::max(0, page.height() + 2 * kMargin - vp.height()));
    h->setRange(0, std::max(0, page.width() + 2 * kMargin - vp.width()));
}

QPoint ReportViewer::pageOrigin() const
{
    const QSize page = pageSizePixels();
    const int free = viewport()->width() - page.width();
    // When the spare width exceeds both margins, the page is centred and horizontal scrolling is
    // ignored: viewport 1000 and page 794 give free 206, so x = 103. Otherwise it sits at the
    // margin, shifted by the scroll value.
    const int x = free > 2 * kMargin ? free / 2 : kMargin - horizontalScrollBar()->value();
    // Vertically, the page always starts one margin below the top, moved up by the scroll value.
    return QPoint(x, kMargin - verticalScrollBar()->value());
}

void ReportViewer::gotoPage(int page)
{
    const int count = pageCount();
    // Without pages nothing happens, and page_ stays 0.
    if (count == 0)
        return;
    page = std::clamp(page, 1, count);
    // Requesting the current page does not reset the scroll or emit anything.
    if (page == page_)
        return;
    page_ = page;
    // A new page is always shown from its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(page_);
    setStatus(QCoreApplication::translate("Report", "Página %1 de %2").arg(page_).arg(count));
}

void ReportViewer::firstPage() { gotoPage(1); }
void ReportViewer::priorPage() { gotoPage(page_ - 1); }
void ReportViewer::nextPage() { gotoPage(page_ + 1); }
void ReportViewer::lastPage() { gotoPage(pageCount()); }

void ReportViewer::setStatus(const QString& text)
{
    // Unchanged text emits nothing, so repeated navigation to the same status stays quiet.
    if (text == status_)
        return;
    status_ = text;
    emit statusChanged(status_);
}

void ReportViewer::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    // Fills only the exposed area with the palette's Dark colour, which forms the background
    // around the page.
    p.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!doc_ || page_ < 1)
        return;
    const double scale = pixelsPerMm();
    const QSize size = pageSizePixels();
    // The cache is keyed on page, scale and pixel size, so a scroll repaint reuses the image and a
    // zoom or resize in fit modes rebuilds it.
    if (cachePage_ != page_ || cacheScale_ != scale || cache_.size() != size) {
        cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(palette().color(QPalette::Base));
        QPainter ip(&cache_);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setRenderHint(QPainter::TextAntialiasing);
        ip.setRenderHint(QPainter::SmoothPixmapTransform);
        // paintPage takes a 0-based page index and a target rect covering the whole image.
        paintPage(ip, *doc_, page_ - 1, QRectF(QPointF(0, 0), QSizeF(size)));
        cachePage_ = page_;
        cacheScale_ = scale;
    }
    const QPoint o = pageOrigin();
    p.drawImage(o, cache_);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // In the fit modes a resize changes the scale, so the page size and scroll ranges are
    // recomputed.
    relayout();
}

void ReportViewer::scrollContentsBy(int, int)
{
    // The deltas are not needed, because pageOrigin reads the scroll values afresh on each
    // repaint.
    viewport()->update();
}

} // namespace rg::report
