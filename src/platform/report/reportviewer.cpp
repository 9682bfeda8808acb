#include "report/reportviewer.h"

#include "report/document.h"
#include "report/render.h"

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
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kLineStep);
    horizontalScrollBar()->setSingleStep(kLineStep);
    setFocusPolicy(Qt::ClickFocus);
    m_status = QStringLiteral("...");
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setDocument(std::shared_ptr<const Document> doc)
{
    m_doc = std::move(doc);
    m_cachePage = -1;
    m_cache = QImage();
    const int count = pageCount();
    m_page = count > 0 ? 1 : 0;
    relayout();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(m_page);
    setStatus(count > 0 ? QStringLiteral("Página %1 de %2").arg(m_page).arg(count)
                        : QStringLiteral("Nenhuma página"));
}

int ReportViewer::pageCount() const
{
    return m_doc ? m_doc->pageCount() : 0;
}

void ReportViewer::setZoom(Zoom mode, int percent)
{
    m_zoom = mode;
    if (mode == Zoom::Percent)
        m_percent = std::clamp(percent, 1, 1000);
    relayout();
    viewport()->update();
}

double ReportViewer::pixelsPerMm() const
{
    if (!m_doc || m_doc->widthMm <= 0 || m_doc->heightMm <= 0)
        return logicalDpiX() / 25.4;
    const QSize vp = viewport()->size();
    const double byWidth = std::max(1, vp.width() - 2 * kMargin) / m_doc->widthMm;
    switch (m_zoom) {
    case Zoom::PageWidth:
        return byWidth;
    case Zoom::WholePage:
        return std::min(byWidth, std::max(1, vp.height() - 2 * kMargin) / m_doc->heightMm);
    case Zoom::Percent:
        break;
    }
    return m_percent / 100.0 * logicalDpiX() / 25.4;
}

QSize ReportViewer::pageSizePixels() const
{
    if (!m_doc)
        return {};
    const double s = pixelsPerMm();
    return QSize(int(std::lround(m_doc->widthMm * s)), int(std::lround(m_doc->heightMm * s)));
}

void ReportViewer::relayout()
{
    const QSize page = pageSizePixels();
    const QSize vp = viewport()->size();
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    v->setPageStep(vp.height());
    h->setPageStep(vp.width());
    v->setRange(0, std::max(0, page.height() + 2 * kMargin - vp.height()));
    h->setRange(0, std::max(0, page.width() + 2 * kMargin - vp.width()));
}

QPoint ReportViewer::pageOrigin() const
{
    const QSize page = pageSizePixels();
    const int free = viewport()->width() - page.width();
    const int x = free > 2 * kMargin ? free / 2 : kMargin - horizontalScrollBar()->value();
    return QPoint(x, kMargin - verticalScrollBar()->value());
}

void ReportViewer::gotoPage(int page)
{
    const int count = pageCount();
    if (count == 0)
        return;
    page = std::clamp(page, 1, count);
    if (page == m_page)
        return;
    m_page = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(m_page);
    setStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(count));
}

void ReportViewer::firstPage() { gotoPage(1); }
void ReportViewer::priorPage() { gotoPage(m_page - 1); }
void ReportViewer::nextPage() { gotoPage(m_page + 1); }
void ReportViewer::lastPage() { gotoPage(pageCount()); }

void ReportViewer::setStatus(const QString& text)
{
    if (text == m_status)
        return;
    m_status = text;
    emit statusChanged(m_status);
}

void ReportViewer::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_doc || m_page < 1)
        return;
    const double scale = pixelsPerMm();
    const QSize size = pageSizePixels();
    if (m_cachePage != m_page || m_cacheScale != scale || m_cache.size() != size) {
        m_cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_cache.fill(palette().color(QPalette::Base));
        QPainter ip(&m_cache);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setRenderHint(QPainter::TextAntialiasing);
        ip.setRenderHint(QPainter::SmoothPixmapTransform);
        paintPage(ip, *m_doc, m_page - 1, QRectF(QPointF(0, 0), QSizeF(size)));
        m_cachePage = m_page;
        m_cacheScale = scale;
    }
    const QPoint o = pageOrigin();
    p.drawImage(o, m_cache);
}

void ReportViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ReportViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace rg::report
