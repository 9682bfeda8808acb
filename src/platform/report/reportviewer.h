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
    std::shared_ptr<const Document> document() const { return doc_; }

    int pageCount() const;
    int currentPage() const { return page_; }   // 1-based; 0 without pages

    void setZoom(Zoom mode, int percent = 100);
    Zoom zoomMode() const { return zoom_; }
    int zoomPercent() const { return percent_; } // for Zoom::Percent
    double pixelsPerMm() const;                   // the scale in use
    QSize pageSizePixels() const;

    QString statusText() const { return status_; }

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
    // the status speaks the new language at once
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    void setStatus(const QString& text);
    QPoint pageOrigin() const;

    std::shared_ptr<const Document> doc_;
    int page_ = 0;
    Zoom zoom_ = Zoom::PageWidth;
    int percent_ = 100;
    QString status_;
    QImage cache_;
    int cachePage_ = -1;
    double cacheScale_ = 0;
};

} // namespace rg::report
