/*
 * A modal preview dialog around a ReportViewer. It has close and print buttons, page navigation, a
 * zoom list, a bold status line fed by the viewer's statusChanged, and a popup menu whose actions
 * double as window shortcuts. Execute stores a producer that yields the Document, runs the dialog
 * through an optional hook or exec, and rethrows any exception the producer raised once the dialog
 * returns. The document is produced once per showing, by showEvent or by the page box gaining
 * focus, whichever comes first. The page box's event filter turns keys into scrolling and paging,
 * commits typed numbers, and lets menu shortcuts beat the line edit.
 */
#include "report/tf_preview.h"

#include "report/document.h"
#include "report/layout.h"
#include "report/render.h"
#include "report/reportviewer.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace rg::report {

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    // Clicking a button leaves the keyboard focus where it was, normally the page box whose filter
    // handles the navigation keys.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

QToolButton* pageButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const QString& hint)
{
    QToolButton* b = toolButton(parent, name, QString(), hint);
    // The icon comes from the parent's style.
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

// Zoom entries in the order of the list.
struct ZoomEntry {
    const char* text;
    ReportViewer::Zoom mode;
    int percent;
};
// applyZoom and changeEvent index this table by combo position, so entries must stay in list
// order; entry 0, page width, matches the viewer's starting mode.
const ZoomEntry kZoom[] = {
    {"Largura da Página", ReportViewer::Zoom::PageWidth, 100},
    {"Página Inteira", ReportViewer::Zoom::WholePage, 100},
    {"Tamanho Normal", ReportViewer::Zoom::Percent, 100},
    {"10%", ReportViewer::Zoom::Percent, 10},
    {"25%", ReportViewer::Zoom::Percent, 25},
    {"50%", ReportViewer::Zoom::Percent, 50},
    {"75%", ReportViewer::Zoom::Percent, 75},
    {"100%", ReportViewer::Zoom::Percent, 100},
    {"150%", ReportViewer::Zoom::Percent, 150},
};

} // namespace

TF_Preview::TF_Preview(QWidget* parent, Hooks hooks) : QDialog(parent), hooks_(std::move(hooks))
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));

    auto* top = new QHBoxLayout;
    sair_ = toolButton(this, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    imprime_ = toolButton(this, "B_Imprime", QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"));
    top->addWidget(sair_);
    top->addWidget(imprime_);

    auto* paging = new QGroupBox(QStringLiteral("Paginação"), this);
    auto* pl = new QHBoxLayout(paging);
    first_ = pageButton(paging, "SpeedButton3", QStyle::SP_MediaSkipBackward,
                         QStringLiteral("Primeira página"));
    prior_ = pageButton(paging, "SpeedButton4", QStyle::SP_MediaSeekBackward,
                         QStringLiteral("Página anterior"));
    pageBox_ = new QLineEdit(paging);
    pageBox_->setObjectName(QStringLiteral("NumEdit1"));
    pageBox_->setToolTip(QStringLiteral("Ir para a página ..."));
    pageBox_->setAlignment(Qt::AlignCenter);
    // Accepts 0..999999; numbers beyond the page count are clamped later by gotoPage.
    pageBox_->setValidator(new QIntValidator(0, 999999, pageBox_));
    pageBox_->setText(QStringLiteral("1"));
    pageBox_->setMaximumWidth(60);
    next_ = pageButton(paging, "SpeedButton5", QStyle::SP_MediaSeekForward,
                        QStringLiteral("Próxima página"));
    last_ = pageButton(paging, "SpeedButton6", QStyle::SP_MediaSkipForward,
                        QStringLiteral("Última página"));
    pl->addWidget(first_);
    pl->addWidget(prior_);
    pl->addWidget(pageBox_);
    pl->addWidget(next_);
    pl->addWidget(last_);
    top->addWidget(paging);

    auto* zoomBox = new QGroupBox(QStringLiteral("Zoom"), this);
    auto* zl = new QHBoxLayout(zoomBox);
    zoom_ = new QComboBox(zoomBox);
    zoom_->setObjectName(QStringLiteral("AdrockComboBox1"));
    zoom_->setToolTip(QStringLiteral("Zoom"));
    zoom_->setEditable(false);
    // Entries are translated in the TF_Preview context, as changeEvent does again on a language
    // change.
    for (const ZoomEntry& z : kZoom)
        zoom_->addItem(QCoreApplication::translate("TF_Preview", z.text));
    zl->addWidget(zoom_);
    top->addWidget(zoomBox);
    top->addStretch(1);

    viewer_ = new ReportViewer(this);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    status_ = new QLabel(QStringLiteral("..."), statusBar);
    status_->setObjectName(QStringLiteral("L_Status"));
    QFont bold = status_->font();
    bold.setBold(true);
    status_->setFont(bold);
    statusBar->addWidget(status_, 1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addLayout(top);
    main->addWidget(viewer_, 1);
    main->addWidget(statusBar);

    // Popup menu; its actions also live on the window so their keys work anywhere.
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action goes into the popup and onto the dialog with window-wide context, so its key
    // works wherever the focus is in the window.
    auto addAction = [this](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = popup_->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        this->addAction(a);
        return a;
    };
    addAction(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); });
    popup_->addSeparator();
    addAction(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        pageBox_->setFocus(Qt::ShortcutFocusReason);
        pageBox_->selectAll();
    });
    addAction(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
              [this] { zoom_->setFocus(Qt::ShortcutFocusReason); });
    popup_->addSeparator();
    addAction(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(mapToGlobal(pos)); });
    viewer_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewer's requests are handled separately because their position is in viewer
    // coordinates.
    connect(viewer_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popup_->popup(viewer_->mapToGlobal(pos)); });

    connect(sair_, &QToolButton::clicked, this, &QDialog::reject);
    connect(imprime_, &QToolButton::clicked, this, &TF_Preview::print);
    connect(first_, &QToolButton::clicked, viewer_, &ReportViewer::firstPage);
    connect(prior_, &QToolButton::clicked, viewer_, &ReportViewer::priorPage);
    connect(next_, &QToolButton::clicked, viewer_, &ReportViewer::nextPage);
    connect(last_, &QToolButton::clicked, viewer_, &ReportViewer::lastPage);
    connect(viewer_, &ReportViewer::pageChanged, this,
            [this](int page) { pageBox_->setText(QString::number(page)); });
    connect(viewer_, &ReportViewer::statusChanged, status_, &QLabel::setText);
    connect(zoom_, &QComboBox::currentIndexChanged, this, &TF_Preview::applyZoom);

    pageBox_->installEventFilter(this);
    setTabOrder(pageBox_, zoom_);
    resize(1000, 700);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::setHooks(Hooks hooks)
{
    hooks_ = std::move(hooks);
}

int TF_Preview::Execute(Producer producer)
{
    producer_ = std::move(producer);
    error_ = nullptr;
    // The maximized state is set before showing, so the dialog opens maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
    // The execModal hook, when set, replaces exec as the way the dialog runs.
    const int result = hooks_.execModal ? hooks_.execModal(*this) : exec();
    if (error_) {
        // The error is cleared before rethrowing, so a later Execute starts without a stale
        // exception.
        std::exception_ptr e = error_;
        error_ = nullptr;
        std::rethrow_exception(e);
    }
    return result;
}

int TF_Preview::Execute(const Report& report)
{
    // Capturing the report by reference works because the producer only runs while the dialog is
    // shown inside this call.
    return Execute(Producer([&report] { return std::shared_ptr<const Document>(layoutReport(report)); }));
}

int TF_Preview::Execute(std::shared_ptr<const Document> doc)
{
    // Every showing displays the same document.
    return Execute(Producer([doc] { return doc; }));
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reset on each show so the document is produced again for this showing.
    produced_ = false;
    {
        // The viewer already starts at page width: select the entry only.
        const QSignalBlocker block(zoom_);
        // The blocker stops applyZoom from running, which would otherwise set the zoom again and
        // move the focus.
        zoom_->setCurrentIndex(0);
    }
    pageBox_->setFocus(Qt::OtherFocusReason);
    // The page box is the first control to take the focus, so the pages are
    // produced as the window opens (also when the window system holds back
    // the focus event).
    produce();
}

void TF_Preview::produce()
{
    // Both showEvent and the page box's FocusIn call this; only the first call per showing does
    // any work.
    if (produced_)
        return;
    produced_ = true;
    // Without a producer, the viewer keeps whatever document it had.
    if (!producer_)
        return;
    try {
        viewer_->setDocument(producer_());
    } catch (...) {
        // Stored for Execute to rethrow once exec has returned.
        error_ = std::current_exception();
        // Closing from inside the show would leave a modal loop without an end.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void TF_Preview::gotoTypedPage()
{
    bool ok = false;
    // Text that is not a number leaves the page unchanged. "0" parses and clamps to page 1, and
    // 9999 on a 12-page document goes to page 12. Either way, the box is then rewritten with the
    // actual page.
    const int page = pageBox_->text().trimmed().toInt(&ok);
    if (ok)
        viewer_->gotoPage(page);
    pageBox_->setText(QString::number(viewer_->currentPage()));
}

void TF_Preview::applyZoom(int index)
{
    // Ignores -1, which the combo reports when it has no current item.
    if (index < 0 || index >= int(std::size(kZoom)))
        return;
    viewer_->setZoom(kZoom[index].mode, kZoom[index].percent);
    // Returns the focus to the page box so the keys scroll and page again.
    pageBox_->setFocus(Qt::OtherFocusReason);
}

bool TF_Preview::pageBoxKey(int key, Qt::KeyboardModifiers mods)
{
    // The keypad flag is dropped so keypad Home, End and arrows act like the main keys.
    mods &= ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool none = mods == Qt::NoModifier;
    QScrollBar* v = viewer_->verticalScrollBar();
    QScrollBar* h = viewer_->horizontalScrollBar();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        gotoTypedPage();
        return true;
    case Qt::Key_PageUp:
        // Scrolls ten line steps, 200 px with the 20 px step, until the top. At the top it moves
        // to the previous page and jumps to that page's bottom, overriding the reset to top that
        // gotoPage makes.
        if (v->value() > v->minimum()) {
            v->setValue(v->value() - 10 * v->singleStep());
        } else if (viewer_->currentPage() > 1) {
            viewer_->priorPage();
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        // Mirrors PageUp: scroll down until the bottom, then show the next page from its top; on
        // the last page nothing moves.
        if (v->value() >= v->maximum()) {
            if (viewer_->currentPage() < viewer_->pageCount()) {
                viewer_->nextPage();
                v->setValue(v->minimum());
            }
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        return true;
    case Qt::Key_End:
        // Ctrl+End goes to the last page and plain End to the page's bottom; other modifier
        // combinations reach the line edit.
        if (ctrl)
            viewer_->lastPage();
        else if (none)
            v->setValue(v->maximum());
        else
            return false;
        return true;
    case Qt::Key_Home:
        if (ctrl)
            viewer_->firstPage();
        else if (none)
            v->setValue(v->minimum());
        else
            return false;
        return true;
    case Qt::Key_Left:
        // Arrow keys always scroll, so Left and Right never move the cursor inside the page box.
        h->setValue(h->value() - h->singleStep());
        return true;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        return true;
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        return true;
    default:
        return false;
    }
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pageBox_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // The first focus on the page box produces the document if showEvent has not yet done
            // so.
            produce();
            break;
        case QEvent::FocusOut:
            // Leaving the box commits or reverts the typed number.
            gotoTypedPage();
            break;
        case QEvent::ShortcutOverride: {
            // The line edit would keep Ctrl+Z (undo) and the like for itself:
            // the window's menu keys win.
            auto* k = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(k->keyCombination());
            // Returning true keeps the override from the line edit, so it does not claim the key
            // and the matching menu action fires instead.
            for (QAction* a : popup_->actions()) {
                if (!a->isSeparator() && a->shortcut() == pressed)
                    return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            // Unhandled keys, such as digits, fall through to the line edit.
            if (pageBoxKey(k->key(), k->modifiers()))
                return true;
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TF_Preview::print()
{
    const std::shared_ptr<const Document> doc = viewer_->document();
    // With no document or no pages there is nothing to print.
    if (!doc || doc->pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The printDialog hook can configure the printer or cancel; without the hook, printing goes
    // straight to the default printer settings.
    if (hooks_.printDialog && !hooks_.printDialog(printer, *doc))
        return;
    QString error;
    if (!printDocument(*doc, printer, &error))
        showError(error);
}

void TF_Preview::showError(const QString& text)
{
    if (hooks_.showError)
        hooks_.showError(text);
    else
        qWarning("%s", qUtf8Printable(text));
}

void TF_Preview::changeEvent(QEvent* event)
{
    // the zoom list is not a caption the window's texts follow: its entries
    // follow the language here
    if (event->type() == QEvent::LanguageChange)
        for (int i = 0; i < int(std::size(kZoom)) && i < zoom_->count(); ++i)
            zoom_->setItemText(i, QCoreApplication::translate("TF_Preview", kZoom[i].text));
    QDialog::changeEvent(event);
}

} // namespace rg::report
