#include "report/layout.h"

#include "report/datapipeline.h"
#include "report/document.h"
#include "report/render.h"
#include "report/reportdef.h"
#include "report/valueformat.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace rg::report {

namespace {

constexpr double kEps = 1e-6;
// Text is measured at the resolution of the PDF output so that line breaks
// found here hold at every output resolution.
constexpr int kMeasureDpi = 1200;
constexpr double kMmPerMeasurePx = 25.4 / kMeasureDpi;

class TextMeasurer {
public:
    TextMeasurer() : device_(4, 4, QImage::Format_RGB32)
    {
        const int dpm = int(std::lround(kMeasureDpi / 0.0254));
        device_.setDotsPerMeterX(dpm);
        device_.setDotsPerMeterY(dpm);
    }

    struct Metrics {
        QFont font;
        double lineHeightMm = 0;
    };

    const Metrics& metrics(const Document& doc, int font)
    {
        if (std::size_t(font) >= metrics_.size())
            metrics_.resize(std::size_t(font) + 1);
        std::optional<Metrics>& m = metrics_[std::size_t(font)];
        if (!m) {
            const FontSpec& spec = doc.fonts[std::size_t(font)];
            Metrics built;
            built.font = toQFont(spec, spec.pointSize);
            built.lineHeightMm = QFontMetricsF(built.font, &device_).height() * kMmPerMeasurePx;
            m = std::move(built);
        }
        return *m;
    }

    // Breaks text into the lines that fit widthMm (at word boundaries, inside a
    // word only when the word alone is too wide); line breaks in the text are kept.
    QStringList wrap(const Document& doc, int font, QString text, double widthMm)
    {
        QStringList lines;
        if (text.isEmpty())
            return lines;
        text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        text.replace(QLatin1Char('\r'), QChar::LineSeparator);
        const Metrics& m = metrics(doc, font);
        QTextLayout layout(text, m.font, &device_);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        const double widthPx = std::max(0.0, widthMm) / kMmPerMeasurePx;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(widthPx);
            QString part = text.mid(line.textStart(), line.textLength());
            int n = int(part.size());
            while (n > 0 && (part.at(n - 1).isSpace() || part.at(n - 1) == QChar::LineSeparator))
                --n;
            part.truncate(n);
            lines << part;
        }
        layout.endLayout();
        return lines;
    }

private:
    QImage device_;
    std::vector<std::optional<Metrics>> metrics_;
};

struct CompiledElement {
    const Element* el = nullptr;
    int field = -1;      // Field
    int sumSlot = -1;    // Sum
    int sumLevel = 0;    // Sum: 0 report, 1..n groups, n+1 page
    int font = -1;       // text kinds
    int image = -1;      // Image
};

struct CompiledBand {
    const Band* band = nullptr;
    std::vector<CompiledElement> els;
    bool hasSub = false;
};

// Which elements of a band a printed piece holds and where it starts.
struct Piece {
    double from = -std::numeric_limits<double>::infinity();   // element tops in [from, to)
    double to = std::numeric_limits<double>::infinity();
    double origin = 0;    // band y placed at the top of the piece
    double nominal = 0;   // height before growing

    static Piece whole(double height) { return Piece{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0, height}; }
};

struct Prepared {
    const CompiledElement* ce = nullptr;
    ElementState st;
    QStringList lines;   // wrapped text
    double top = 0;      // mm from the top of the printed piece of the band
    double height = 0;   // mm after growing
    double bottomGap = 0;
};

bool isText(Element::Kind k)
{
    switch (k) {
    case Element::Kind::Label:
    case Element::Kind::Field:
    case Element::Kind::Computed:
    case Element::Kind::Sum:
    case Element::Kind::System:
        return true;
    default:
        return false;
    }
}

int hFlags(HAlign a)
{
    switch (a) {
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

int vFlags(VAlign a)
{
    switch (a) {
    case VAlign::Center:
        return Qt::AlignVCenter;
    case VAlign::Bottom:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

class Layouter;

class Frame final : public PrintContext {
public:
    Frame(Layouter& l, const Report& r, double x0, double width, bool root);

    QVariant value(const QString& field) const override
    {
        const auto it = fieldMap.constFind(field.toUpper());
        if (it == fieldMap.cend() || cur == nullptr || *it >= cur->size())
            return {};
        return cur->at(*it);
    }
    DataPipeline* data() const override { return rep.data; }
    int pageNumber() const override;
    QDateTime printDateTime() const override;
    double sum(const QString& field, SumScope scope, const QString& group) const override;

    int fieldIndex(const QString& name, const char* what) const;
    int sumSlot(const QString& field);
    int sumLevel(SumScope scope, const QString& group) const;
    void compile(const Band& b, CompiledBand& cb);
    QVariantList snapshot() const;

    Layouter& L;
    const Report& rep;
    const bool isRoot;
    double x0;
    double width;
    QHash<QString, int> fieldMap;
    CompiledBand title, colHeader, detail, summary, pageHeader, pageFooter;
    std::vector<CompiledBand> gh, gf;
    std::vector<int> breakField;
    int nFields = 0;
    int nGroups = 0;
    int active = 0;          // groups whose header printed and footer not yet
    bool started = false;    // column header printed at the start
    int rowIndex = 0;
    QVariantList row, prev, lastPrinted;
    const QVariantList* cur = &row;
    std::vector<int> sumField;                // slot -> field index
    std::vector<std::vector<double>> sums;    // level -> slot -> running sum
    int col = 0;             // multi-column detail: next column
    double colTop = 0;
    double colRowHeight = 0;
};

enum class Mode { Body, Continuation, PageHeader, PageFooter };

class Layouter {
public:
    Layouter(const Report& r, const LayoutOptions& o)
        : root(r), doc(std::make_shared<Document>()),
          now(o.printDateTime.isValid() ? o.printDateTime : QDateTime::currentDateTime())
    {
        doc->title = r.documentTitle;
        doc->widthMm = r.page.widthMm;
        doc->heightMm = r.page.heightMm;
    }

    std::shared_ptr<Document> run()
    {
        if (root.beforePrint)
            root.beforePrint();
        Frame f(*this, root, root.page.leftMm, root.page.bodyWidth(), true);
        rootFrame = &f;
        stack.push_back(&f);
        runFrame(f);
        stack.clear();
        rootFrame = nullptr;
        const int total = doc->pageCount();
        for (const Fixup& fx : fixups) {
            auto& t = std::get<TextItem>(doc->pages[std::size_t(fx.page)].items[fx.item]);
            t.text = fx.var == SystemVariable::PageCount ? fx.format.arg(total)
                                                         : fx.format.arg(fx.page + 1).arg(total);
        }
        return doc;
    }

    int imageFor(const Element& e)
    {
        const auto it = images_.find(&e);
        if (it != images_.end())
            return it->second;
        int idx = -1;
        QImage img = QImage::fromData(e.imageBytes);
        if (!img.isNull()) {
            doc->images.push_back(std::move(img));
            idx = int(doc->images.size()) - 1;
        }
        images_.emplace(&e, idx);
        return idx;
    }

    const Report& root;
    std::shared_ptr<Document> doc;
    QDateTime now;
    TextMeasurer meas;
    Frame* rootFrame = nullptr;
    std::vector<Frame*> stack;
    int pageIdx = -1;
    double y = 0;
    double bodyBottom = 0;
    bool bodyPrinted = false;

private:
    struct Fixup {
        int page;
        std::size_t item;
        SystemVariable var;
        QString format;
    };
    std::vector<Fixup> fixups;
    std::unordered_map<const Element*, int> images_;

    // ---- the walk over a report's data -------------------------------------

    void runFrame(Frame& f)
    {
        DataPipeline* pipe = f.rep.data;
        bool more = pipe != nullptr && pipe->first() && !pipe->eof();
        if (!f.isRoot && !more && !f.rep.printWhenEmpty)
            return;
        if (more)
            f.row = f.snapshot();
        f.cur = &f.row;
        if (f.isRoot)
            startPage();
        printBand(f, f.title, Mode::Body);
        printBand(f, f.colHeader, Mode::Body);
        f.started = true;
        while (more) {
            int level = f.nGroups;
            if (f.rowIndex == 0) {
                level = 0;
            } else {
                for (int i = 0; i < f.nGroups; ++i) {
                    const int k = f.breakField[std::size_t(i)];
                    if (f.row.at(k) != f.prev.at(k)) {
                        level = i;
                        break;
                    }
                }
            }
            if (f.rowIndex > 0 && level < f.nGroups)
                closeGroups(f, level, &f.prev);
            if (level < f.nGroups)
                openGroups(f, level);
            accumulate(f, false);
            f.cur = &f.row;
            printDetail(f);
            accumulate(f, true);
            ++f.rowIndex;
            if (!pipe->next() || pipe->eof())
                break;
            f.prev = std::move(f.row);
            f.row = f.snapshot();
        }
        if (f.rowIndex > 0)
            closeGroups(f, 0, &f.row);
        f.cur = &f.row;
        flushColumns(f);
        printBand(f, f.summary, Mode::Body);
        if (f.isRoot)
            finishPage();
    }

    void openGroups(Frame& f, int level)
    {
        flushColumns(f);
        f.cur = &f.row;
        bool newPageWanted = false;
        double need = 0;
        for (int i = level; i < f.nGroups; ++i) {
            const Group& g = f.rep.groups[std::size_t(i)];
            newPageWanted = newPageWanted || (g.startNewPage && f.rowIndex > 0);
            if (g.header.visible)
                need += g.header.height;
        }
        if (f.rep.detail.visible)
            need += f.rep.detail.height;
        // A group starts on a new page when asked to, and never leaves its
        // headers alone at the foot of a page.
        if (bodyPrinted && (newPageWanted || y + need > bodyBottom + kEps))
            newPage();
        for (int i = level; i < f.nGroups; ++i) {
            for (double& s : f.sums[std::size_t(i + 1)])
                s = 0;
            printBand(f, f.gh[std::size_t(i)], Mode::Body);
            f.active = i + 1;
        }
    }

    void closeGroups(Frame& f, int level, const QVariantList* lastRow)
    {
        flushColumns(f);
        const QVariantList* saved = f.cur;
        f.cur = lastRow;
        for (int i = f.nGroups - 1; i >= level; --i) {
            printBand(f, f.gf[std::size_t(i)], Mode::Body);
            f.active = i;
        }
        f.cur = saved;
    }

    // Report and group sums take a row before its detail prints (the detail may
    // show them); the page sum after, on the page the detail landed on.
    void accumulate(Frame& f, bool pageLevel)
    {
        const std::size_t levels = f.sums.size();
        for (std::size_t s = 0; s < f.sumField.size(); ++s) {
            const double v = f.row.at(f.sumField[s]).toDouble();
            if (pageLevel) {
                f.sums[levels - 1][s] += v;
            } else {
                for (std::size_t l = 0; l + 1 < levels; ++l)
                    f.sums[l][s] += v;
            }
        }
    }

    void flushColumns(Frame& f) { f.col = 0; }

    void printDetail(Frame& f)
    {
        const Band& b = *f.detail.band;
        if (b.columns <= 1) {
            printBand(f, f.detail, Mode::Body);
            return;
        }
        if (!b.visible || (b.beforePrint && !b.beforePrint(f)))
            return;
        const double cw = b.columnWidth > 0 ? b.columnWidth : f.width / b.columns;
        std::vector<Prepared> items;
        const double h = prepare(f, f.detail, Piece::whole(b.height), items, cw);
        if (f.col == 0) {
            ensureSpace(h);
            f.colTop = y;
            f.colRowHeight = 0;
        }
        place(items, f.x0 + f.col * cw, f.colTop, h);
        f.colRowHeight = std::max(f.colRowHeight, h);
        y = f.colTop + f.colRowHeight;
        bodyPrinted = true;
        if (f.isRoot)
            f.lastPrinted = *f.cur;
        if (++f.col >= b.columns)
            f.col = 0;
    }

    // ---- pages ---------------------------------------------------------------

    void startPage()
    {
        Frame& r = *rootFrame;
        doc->pages.emplace_back();
        ++pageIdx;
        y = root.page.topMm;
        bodyPrinted = false;
        const double footer = root.pageFooter.visible ? root.pageFooter.height : 0.0;
        bodyBottom = root.page.heightMm - root.page.bottomMm - footer;
        for (Frame* f : stack) {
            for (double& s : f->sums.back())
                s = 0;
            f->col = 0;
        }
        printBand(r, r.pageHeader, Mode::PageHeader);
    }

    void finishPage()
    {
        Frame& r = *rootFrame;
        const QVariantList* saved = r.cur;
        if (!r.lastPrinted.isEmpty())
            r.cur = &r.lastPrinted;
        printBand(r, r.pageFooter, Mode::PageFooter);
        r.cur = saved;
    }

    void newPage()
    {
        finishPage();
        startPage();
        for (Frame* f : stack) {
            if (!f->started)
                continue;
            printBand(*f, f->colHeader, Mode::Continuation);
            for (int i = 0; i < f->active; ++i) {
                if (f->rep.groups[std::size_t(i)].reprintHeader)
                    printBand(*f, f->gh[std::size_t(i)], Mode::Continuation);
            }
        }
    }

    void ensureSpace(double h)
    {
        if (bodyPrinted && y + h > bodyBottom + kEps)
            newPage();
    }

    // ---- bands ---------------------------------------------------------------

    void printBand(Frame& f, CompiledBand& cb, Mode mode)
    {
        const Band& b = *cb.band;
        if (!b.visible)
            return;
        if (b.beforePrint && !b.beforePrint(f))
            return;
        if (cb.hasSub) {
            printBandWithSubReports(f, cb, mode);
            return;
        }
        if (b.elements.empty() && b.height <= 0)
            return;
        std::vector<Prepared> items;
        const double h = prepare(f, cb, Piece::whole(b.height), items, f.width);
        placePiece(f, items, h, mode);
    }

    void placePiece(Frame& f, const std::vector<Prepared>& items, double h, Mode mode)
    {
        if (mode == Mode::Body)
            ensureSpace(h);
        const double top = mode == Mode::PageFooter ? bodyBottom : y;
        place(items, f.x0, top, h);
        if (mode != Mode::PageFooter)
            y = top + h;
        if (mode == Mode::Body) {
            bodyPrinted = true;
            if (f.isRoot)
                f.lastPrinted = *f.cur;
        }
    }

    // A band holding sub-reports prints in pieces: the elements above the first
    // sub-report, the sub-report (over as many pages as it takes), the elements
    // between it and the next one, and so on. A hidden sub-report takes no room.
    void printBandWithSubReports(Frame& f, CompiledBand& cb, Mode mode)
    {
        const Band& b = *cb.band;
        std::vector<const CompiledElement*> subs;
        for (const CompiledElement& ce : cb.els) {
            if (ce.el->kind == Element::Kind::SubReport)
                subs.push_back(&ce);
        }
        std::stable_sort(subs.begin(), subs.end(), [](const auto* a, const auto* b) {
            return a->el->rect.top() < b->el->rect.top();
        });
        const double inf = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k <= subs.size(); ++k) {
            Piece piece;
            piece.from = k > 0 ? subs[k - 1]->el->rect.top() : -inf;
            piece.to = k < subs.size() ? subs[k]->el->rect.top() : inf;
            piece.origin = k > 0 ? subs[k - 1]->el->rect.bottom() : 0.0;
            const double end = k < subs.size() ? subs[k]->el->rect.top() : b.height;
            piece.nominal = std::max(0.0, end - piece.origin);
            std::vector<Prepared> items;
            const double h = prepare(f, cb, piece, items, f.width);
            if (!items.empty() || h > kEps)
                placePiece(f, items, h, mode == Mode::Body ? Mode::Body : Mode::Continuation);
            if (k == subs.size())
                break;
            const Element& e = *subs[k]->el;
            ElementState st;
            st.visible = e.isVisible;
            if (e.beforePrint)
                e.beforePrint(st, f);
            if (st.visible && e.child)
                runChild(f, e);
        }
    }

    void runChild(Frame& parent, const Element& e)
    {
        const Report& child = *e.child;
        if (child.beforePrint)
            child.beforePrint();
        Frame cf(*this, child, parent.x0 + e.rect.x(), e.rect.width(), false);
        stack.push_back(&cf);
        struct Pop {
            std::vector<Frame*>& s;
            ~Pop() { s.pop_back(); }
        } pop{stack};
        runFrame(cf);
    }

    QString textOf(Frame& f, const CompiledElement& ce)
    {
        const Element& e = *ce.el;
        switch (e.kind) {
        case Element::Kind::Label:
            return e.text;
        case Element::Kind::Field:
            return formatValue(f.cur && ce.field < f.cur->size() ? f.cur->at(ce.field) : QVariant(),
                               e.mask, e.blankZero);
        case Element::Kind::Computed:
            return e.compute ? e.compute(f) : QString();
        case Element::Kind::Sum:
            return formatValue(f.sums[std::size_t(ce.sumLevel)][std::size_t(ce.sumSlot)], e.mask,
                               e.blankZero);
        case Element::Kind::System:
            switch (e.sysVar) {
            case SystemVariable::PrintDate:
                return formatDateTime(e.text.isEmpty() ? QStringLiteral("dd/mm/yyyy") : e.text, now);
            case SystemVariable::PrintTime:
                return formatDateTime(e.text.isEmpty() ? QStringLiteral("hh:nn") : e.text, now);
            case SystemVariable::PrintDateTime:
                return formatDateTime(e.text.isEmpty() ? QStringLiteral("dd/mm/yyyy hh:nn") : e.text,
                                      now);
            default:
                return {};   // page numbers are filled in when placed
            }
        default:
            return {};
        }
    }

    // Evaluates the elements of a piece of a band and returns the piece's
    // height after growing.
    double prepare(Frame& f, const CompiledBand& cb, const Piece& piece,
                   std::vector<Prepared>& out, double width)
    {
        double h = piece.nominal;
        out.reserve(cb.els.size());
        for (const CompiledElement& ce : cb.els) {
            const Element& e = *ce.el;
            if (e.kind == Element::Kind::SubReport)
                continue;
            const double t = e.rect.top();
            if (t < piece.from || t >= piece.to)
                continue;
            Prepared p;
            p.ce = &ce;
            p.st.visible = e.isVisible;
            p.st.textColor = e.textColor;
            p.st.penColor = e.penColor;
            p.st.fillColor = e.fillColor;
            if (isText(e.kind))
                p.st.text = textOf(f, ce);
            if (e.beforePrint)
                e.beforePrint(p.st, f);
            if (!p.st.visible)
                continue;
            p.top = std::max(0.0, t - piece.origin);
            p.height = e.rect.height();
            p.bottomGap = std::max(0.0, piece.nominal - (p.top + e.rect.height()));
            if (isText(e.kind) && e.wordWrap) {
                const double pad = e.paddingMm;
                const double w = std::min(e.rect.width(), width - e.rect.x()) - 2 * pad;
                p.lines = meas.wrap(*doc, ce.font, p.st.text, w);
                const double lh = meas.metrics(*doc, ce.font).lineHeightMm;
                if (e.stretch) {
                    p.height = std::max(p.height, p.lines.size() * lh + 2 * pad);
                } else {
                    const int fit = std::max(1, int((e.rect.height() - 2 * pad + kEps) / lh));
                    while (p.lines.size() > fit)
                        p.lines.removeLast();
                }
            }
            h = std::max(h, p.top + p.height + p.bottomGap);
            out.push_back(std::move(p));
        }
        return h;
    }

    void addText(Page& page, const QRectF& r, const QString& text, int font, QRgb color, int flags)
    {
        page.items.emplace_back(TextItem{r, text, font, color, flags});
    }

    void place(const std::vector<Prepared>& items, double x0, double top, double h)
    {
        Page& page = doc->pages[std::size_t(pageIdx)];
        for (const Prepared& p : items) {
            const Element& e = *p.ce->el;
            double height = p.height;
            if (e.followBand)
                height = std::max(height, h - p.top - p.bottomGap);
            const QRectF r(x0 + e.rect.x(), top + p.top, e.rect.width(), height);
            switch (e.kind) {
            case Element::Kind::Line: {
                const QPointF d(x0, top + p.top - e.rect.top());
                QLineF ln = e.lineMm.translated(d);
                if (e.followBand && ln.x1() == ln.x2())
                    ln.setP2(QPointF(ln.x2(), ln.y2() + (height - e.rect.height())));
                page.items.emplace_back(LineItem{
                    ln, e.penPt, (p.st.penColor.isValid() ? p.st.penColor : QColor(Qt::black)).rgba()});
                break;
            }
            case Element::Kind::Box: {
                BoxItem b;
                b.rect = r;
                b.filled = p.st.fillColor.isValid() && p.st.fillColor.alpha() > 0;
                b.fill = p.st.fillColor.rgba();
                b.framed = p.st.penColor.isValid() && e.penPt > 0;
                b.pen = p.st.penColor.rgba();
                b.penPt = e.penPt;
                if (b.filled || b.framed)
                    page.items.emplace_back(b);
                break;
            }
            case Element::Kind::Image: {
                const int img = p.ce->image;
                if (img >= 0)
                    page.items.emplace_back(ImageItem{r, img, e.keepAspect});
                break;
            }
            case Element::Kind::SubReport:
                break;
            default:
                emitText(page, p, r);
                break;
            }
        }
    }

    void emitText(Page& page, const Prepared& p, const QRectF& r)
    {
        const Element& e = *p.ce->el;
        const bool fill = p.st.fillColor.isValid() && p.st.fillColor.alpha() > 0;
        const bool frame = p.st.penColor.isValid() && e.penPt > 0;
        if (fill || frame) {
            BoxItem b;
            b.rect = r;
            b.filled = fill;
            b.fill = p.st.fillColor.rgba();
            b.framed = frame;
            b.pen = p.st.penColor.rgba();
            b.penPt = e.penPt;
            page.items.emplace_back(b);
        }
        const QRectF c = r.adjusted(e.paddingMm, e.paddingMm, -e.paddingMm, -e.paddingMm);
        const QRgb color = (p.st.textColor.isValid() ? p.st.textColor : QColor(Qt::black)).rgba();
        const int font = p.ce->font;
        const int h = hFlags(e.hAlign);
        if (e.kind == Element::Kind::System) {
            const SystemVariable v = e.sysVar;
            if (v == SystemVariable::PageNumber) {
                const QString fmt = e.text.isEmpty() ? QStringLiteral("%1") : e.text;
                addText(page, c, fmt.arg(pageIdx + 1), font, color, h | vFlags(e.vAlign));
                return;
            }
            if (v == SystemVariable::PageCount || v == SystemVariable::PageNofM) {
                QString fmt = e.text;
                if (fmt.isEmpty())
                    fmt = v == SystemVariable::PageCount ? QStringLiteral("%1")
                                                         : QStringLiteral("Página %1 de %2");
                addText(page, c, QString(), font, color, h | vFlags(e.vAlign));
                fixups.push_back(Fixup{pageIdx, page.items.size() - 1, v, fmt});
                return;
            }
        }
        if (!e.wordWrap) {
            if (!p.st.text.isEmpty())
                addText(page, c, p.st.text, font, color, h | vFlags(e.vAlign));
            return;
        }
        const double lh = meas.metrics(*doc, font).lineHeightMm;
        double y = c.top();
        const double block = p.lines.size() * lh;
        if (e.vAlign == VAlign::Center)
            y += std::max(0.0, (c.height() - block) / 2);
        else if (e.vAlign == VAlign::Bottom)
            y += std::max(0.0, c.height() - block);
        for (const QString& line : p.lines) {
            if (!line.isEmpty())
                addText(page, QRectF(c.left(), y, c.width(), lh), line, font, color, h | Qt::AlignTop);
            y += lh;
        }
    }
};

Frame::Frame(Layouter& l, const Report& r, double left, double w, bool root)
    : L(l), rep(r), isRoot(root), x0(left), width(w)
{
    if (r.data) {
        const QStringList names = r.data->fieldNames();
        nFields = int(names.size());
        for (int i = nFields - 1; i >= 0; --i)   // the first of equal names wins
            fieldMap.insert(names.at(i).toUpper(), i);
    }
    nGroups = int(r.groups.size());
    for (const Group& g : r.groups) {
        if (g.breakField.isEmpty())
            throw ReportError(QStringLiteral("O grupo \"%1\" não tem campo de quebra.")
                                  .arg(g.name).toStdString());
        breakField.push_back(fieldIndex(g.breakField, "quebra do grupo"));
    }
    compile(r.title, title);
    compile(r.columnHeader, colHeader);
    compile(r.detail, detail);
    compile(r.summary, summary);
    if (root) {
        compile(r.pageHeader, pageHeader);
        compile(r.pageFooter, pageFooter);
    }
    gh.resize(std::size_t(nGroups));
    gf.resize(std::size_t(nGroups));
    for (int i = 0; i < nGroups; ++i) {
        compile(r.groups[std::size_t(i)].header, gh[std::size_t(i)]);
        compile(r.groups[std::size_t(i)].footer, gf[std::size_t(i)]);
    }
    sums.assign(std::size_t(nGroups) + 2, std::vector<double>(sumField.size(), 0.0));
}

int Frame::pageNumber() const
{
    return L.pageIdx + 1;
}

QDateTime Frame::printDateTime() const
{
    return L.now;
}

double Frame::sum(const QString& field, SumScope scope, const QString& group) const
{
    const int idx = fieldMap.value(field.toUpper(), -1);
    const auto it = std::find(sumField.begin(), sumField.end(), idx);
    if (idx < 0 || it == sumField.end())
        throw ReportError(QStringLiteral("O relatório não soma o campo \"%1\".").arg(field).toStdString());
    return sums[std::size_t(sumLevel(scope, group))][std::size_t(it - sumField.begin())];
}

int Frame::fieldIndex(const QString& name, const char* what) const
{
    const int idx = fieldMap.value(name.toUpper(), -1);
    if (idx < 0) {
        throw ReportError(QStringLiteral("O campo \"%1\" (%2) não existe nos dados do relatório.")
                              .arg(name, QString::fromUtf8(what))
                              .toStdString());
    }
    return idx;
}

int Frame::sumSlot(const QString& field)
{
    const int idx = fieldIndex(field, "soma");
    const auto it = std::find(sumField.begin(), sumField.end(), idx);
    if (it != sumField.end())
        return int(it - sumField.begin());
    sumField.push_back(idx);
    return int(sumField.size()) - 1;
}

int Frame::sumLevel(SumScope scope, const QString& group) const
{
    switch (scope) {
    case SumScope::Report:
        return 0;
    case SumScope::Page:
        return nGroups + 1;
    case SumScope::Group:
        for (int i = 0; i < nGroups; ++i) {
            if (rep.groups[std::size_t(i)].name == group)
                return i + 1;
        }
        throw ReportError(QStringLiteral("O grupo \"%1\" não existe no relatório.").arg(group).toStdString());
    }
    return 0;
}

void Frame::compile(const Band& b, CompiledBand& cb)
{
    cb.band = &b;
    cb.els.clear();
    cb.els.reserve(b.elements.size());
    for (const Element& e : b.elements) {
        CompiledElement ce;
        ce.el = &e;
        switch (e.kind) {
        case Element::Kind::Field:
            ce.field = fieldIndex(e.fieldName, "campo");
            break;
        case Element::Kind::Sum:
            ce.sumSlot = sumSlot(e.fieldName);
            ce.sumLevel = sumLevel(e.sumScope, e.sumGroup);
            break;
        case Element::Kind::Image:
            ce.image = L.imageFor(e);
            break;
        case Element::Kind::SubReport:
            cb.hasSub = true;
            break;
        default:
            break;
        }
        if (isText(e.kind))
            ce.font = L.doc->fontIndex(e.fontSpec);
        cb.els.push_back(ce);
    }
}

QVariantList Frame::snapshot() const
{
    QVariantList out;
    const int n = nFields;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(rep.data->value(i));
    return out;
}

} // namespace

std::shared_ptr<Document> layoutReport(const Report& report, const LayoutOptions& options)
{
    Layouter l(report, options);
    return l.run();
}

} // namespace rg::report
