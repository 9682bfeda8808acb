#include "report/tf_preview.h"

#include "report/document.h"
#include "report/layout.h"
#include "report/render.h"
#include "report/reportviewer.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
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
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

QToolButton* pageButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon,
                        const QString& hint)
{
    QToolButton* b = toolButton(parent, name, QString(), hint);
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}

// Zoom entries in the order of the list.
struct ZoomEntry {
    const char* text;
    ReportViewer::Zoom mode;
    int percent;
};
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

TF_Preview::TF_Preview(QWidget* parent, Hooks hooks) : QDialog(parent), m_hooks(std::move(hooks))
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));

    auto* top = new QHBoxLayout;
    m_sair = toolButton(this, "B_Sair", QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    m_imprime = toolButton(this, "B_Imprime", QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"));
    top->addWidget(m_sair);
    top->addWidget(m_imprime);

    auto* paging = new QGroupBox(QStringLiteral("Paginação"), this);
    auto* pl = new QHBoxLayout(paging);
    m_first = pageButton(paging, "SpeedButton3", QStyle::SP_MediaSkipBackward,
                         QStringLiteral("Primeira página"));
    m_prior = pageButton(paging, "SpeedButton4", QStyle::SP_MediaSeekBackward,
                         QStringLiteral("Página anterior"));
    m_pageBox = new QLineEdit(paging);
    m_pageBox->setObjectName(QStringLiteral("NumEdit1"));
    m_pageBox->setToolTip(QStringLiteral("Ir para a página ..."));
    m_pageBox->setAlignment(Qt::AlignCenter);
    m_pageBox->setValidator(new QIntValidator(0, 999999, m_pageBox));
    m_pageBox->setText(QStringLiteral("1"));
    m_pageBox->setMaximumWidth(60);
    m_next = pageButton(paging, "SpeedButton5", QStyle::SP_MediaSeekForward,
                        QStringLiteral("Próxima página"));
    m_last = pageButton(paging, "SpeedButton6", QStyle::SP_MediaSkipForward,
                        QStringLiteral("Última página"));
    pl->addWidget(m_first);
    pl->addWidget(m_prior);
    pl->addWidget(m_pageBox);
    pl->addWidget(m_next);
    pl->addWidget(m_last);
    top->addWidget(paging);

    auto* zoomBox = new QGroupBox(QStringLiteral("Zoom"), this);
    auto* zl = new QHBoxLayout(zoomBox);
    m_zoom = new QComboBox(zoomBox);
    m_zoom->setObjectName(QStringLiteral("AdrockComboBox1"));
    m_zoom->setToolTip(QStringLiteral("Zoom"));
    m_zoom->setEditable(false);
    for (const ZoomEntry& z : kZoom)
        m_zoom->addItem(QString::fromUtf8(z.text));
    zl->addWidget(m_zoom);
    top->addWidget(zoomBox);
    top->addStretch(1);

    m_viewer = new ReportViewer(this);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(QStringLiteral("..."), statusBar);
    m_status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    statusBar->addWidget(m_status, 1);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addLayout(top);
    main->addWidget(m_viewer, 1);
    main->addWidget(statusBar);

    // Popup menu; its actions also live on the window so their keys work anywhere.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    auto addAction = [this](const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = m_popup->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        this->addAction(a);
        return a;
    };
    addAction(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { print(); });
    m_popup->addSeparator();
    addAction(QStringLiteral("Ir para página ..."), QKeySequence(Qt::CTRL | Qt::Key_G), [this] {
        m_pageBox->setFocus(Qt::ShortcutFocusReason);
        m_pageBox->selectAll();
    });
    addAction(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
              [this] { m_zoom->setFocus(Qt::ShortcutFocusReason); });
    m_popup->addSeparator();
    addAction(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->popup(mapToGlobal(pos)); });
    m_viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_viewer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_popup->popup(m_viewer->mapToGlobal(pos)); });

    connect(m_sair, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_imprime, &QToolButton::clicked, this, &TF_Preview::print);
    connect(m_first, &QToolButton::clicked, m_viewer, &ReportViewer::firstPage);
    connect(m_prior, &QToolButton::clicked, m_viewer, &ReportViewer::priorPage);
    connect(m_next, &QToolButton::clicked, m_viewer, &ReportViewer::nextPage);
    connect(m_last, &QToolButton::clicked, m_viewer, &ReportViewer::lastPage);
    connect(m_viewer, &ReportViewer::pageChanged, this,
            [this](int page) { m_pageBox->setText(QString::number(page)); });
    connect(m_viewer, &ReportViewer::statusChanged, m_status, &QLabel::setText);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &TF_Preview::applyZoom);

    m_pageBox->installEventFilter(this);
    setTabOrder(m_pageBox, m_zoom);
    resize(1000, 700);
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
}

int TF_Preview::Execute(Producer producer)
{
    m_producer = std::move(producer);
    m_error = nullptr;
    setWindowState(windowState() | Qt::WindowMaximized);
    const int result = m_hooks.execModal ? m_hooks.execModal(*this) : exec();
    if (m_error) {
        std::exception_ptr e = m_error;
        m_error = nullptr;
        std::rethrow_exception(e);
    }
    return result;
}

int TF_Preview::Execute(const Report& report)
{
    return Execute(Producer([&report] { return std::shared_ptr<const Document>(layoutReport(report)); }));
}

int TF_Preview::Execute(std::shared_ptr<const Document> doc)
{
    return Execute(Producer([doc] { return doc; }));
}

void TF_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_produced = false;
    {
        // The viewer already starts at page width: select the entry only.
        const QSignalBlocker block(m_zoom);
        m_zoom->setCurrentIndex(0);
    }
    m_pageBox->setFocus(Qt::OtherFocusReason);
    // The page box is the first control to take the focus, so the pages are
    // produced as the window opens (also when the window system holds back
    // the focus event).
    produce();
}

void TF_Preview::produce()
{
    if (m_produced)
        return;
    m_produced = true;
    if (!m_producer)
        return;
    try {
        m_viewer->setDocument(m_producer());
    } catch (...) {
        m_error = std::current_exception();
        // Closing from inside the show would leave a modal loop without an end.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void TF_Preview::gotoTypedPage()
{
    bool ok = false;
    const int page = m_pageBox->text().trimmed().toInt(&ok);
    if (ok)
        m_viewer->gotoPage(page);
    m_pageBox->setText(QString::number(m_viewer->currentPage()));
}

void TF_Preview::applyZoom(int index)
{
    if (index < 0 || index >= int(std::size(kZoom)))
        return;
    m_viewer->setZoom(kZoom[index].mode, kZoom[index].percent);
    m_pageBox->setFocus(Qt::OtherFocusReason);
}

bool TF_Preview::pageBoxKey(int key, Qt::KeyboardModifiers mods)
{
    mods &= ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool none = mods == Qt::NoModifier;
    QScrollBar* v = m_viewer->verticalScrollBar();
    QScrollBar* h = m_viewer->horizontalScrollBar();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        gotoTypedPage();
        return true;
    case Qt::Key_PageUp:
        if (v->value() > v->minimum()) {
            v->setValue(v->value() - 10 * v->singleStep());
        } else if (m_viewer->currentPage() > 1) {
            m_viewer->priorPage();
            v->setValue(v->maximum());
        }
        return true;
    case Qt::Key_PageDown:
        if (v->value() >= v->maximum()) {
            if (m_viewer->currentPage() < m_viewer->pageCount()) {
                m_viewer->nextPage();
                v->setValue(v->minimum());
            }
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        return true;
    case Qt::Key_End:
        if (ctrl)
            m_viewer->lastPage();
        else if (none)
            v->setValue(v->maximum());
        else
            return false;
        return true;
    case Qt::Key_Home:
        if (ctrl)
            m_viewer->firstPage();
        else if (none)
            v->setValue(v->minimum());
        else
            return false;
        return true;
    case Qt::Key_Left:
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
    if (watched == m_pageBox) {
        switch (event->type()) {
        case QEvent::FocusIn:
            produce();
            break;
        case QEvent::FocusOut:
            gotoTypedPage();
            break;
        case QEvent::ShortcutOverride: {
            // The line edit would keep Ctrl+Z (undo) and the like for itself:
            // the window's menu keys win.
            auto* k = static_cast<QKeyEvent*>(event);
            const QKeySequence pressed(k->keyCombination());
            for (QAction* a : m_popup->actions()) {
                if (!a->isSeparator() && a->shortcut() == pressed)
                    return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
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
    const std::shared_ptr<const Document> doc = m_viewer->document();
    if (!doc || doc->pageCount() == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (m_hooks.printDialog && !m_hooks.printDialog(printer, *doc))
        return;
    QString error;
    if (!printDocument(*doc, printer, &error))
        showError(error);
}

void TF_Preview::showError(const QString& text)
{
    if (m_hooks.showError)
        m_hooks.showError(text);
    else
        qWarning("%s", qUtf8Printable(text));
}

} // namespace rg::report
