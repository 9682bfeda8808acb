#pragma once
// On-screen viewer of a laid-out report: one page at a time, scrolled inside
// the window, at a chosen zoom.
#include <QAbstractScrollArea>
#include <QImage>

#include <memory>

namespace rg::report {

class Document;

class ReportViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percent };

    explicit ReportViewer(QWidget* parent = nullptr);
    ~ReportViewer() override;

    void setDocument(std::shared_ptr<const Document> doc);
    std::shared_ptr<const Document> document() const { return m_doc; }

    int pageCount() const;
    int currentPage() const { return m_page; }   // 1-based; 0 without pages

    void setZoom(Zoom mode, int percent = 100);
    Zoom zoomMode() const { return m_zoom; }
    int zoomPercent() const { return m_percent; } // for Zoom::Percent
    double pixelsPerMm() const;                   // the scale in use
    QSize pageSizePixels() const;

    QString statusText() const { return m_status; }

public slots:
    void gotoPage(int page);   // clamped to the pages there are
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    void setStatus(const QString& text);
    QPoint pageOrigin() const;

    std::shared_ptr<const Document> m_doc;
    int m_page = 0;
    Zoom m_zoom = Zoom::PageWidth;
    int m_percent = 100;
    QString m_status;
    QImage m_cache;
    int m_cachePage = -1;
    double m_cacheScale = 0;
};

} // namespace rg::report
