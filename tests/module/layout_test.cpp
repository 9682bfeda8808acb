// Every window of the module at the smallest size it lets the clerk give it,
// in each language: no caption of a label, button, check box or group box is
// cut or crushed, no toolbar hides buttons behind its overflow arrow, and the
// list grids fill their width.
#include "corpus_check.h"
#include "entry/tooling.h"
#include "fixture.h"
#include "ui/language.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>

#include <memory>

namespace rg::module::test {

namespace {

using rg::ui::LanguageDispatcher;

bool shownIn(const QWidget* w, const QWidget* window)
{
    for (; w && w != window; w = w->parentWidget())
        if (!w->isVisibleTo(window)) return false;
    return true;
}

QString where(const QWidget* w)
{
    QStringList path;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) path.prepend(w->objectName());
    return path.join(u'/');
}

// The faults of the window as it is laid out now (its current tab pages).
QStringList faults(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !shownIn(w, window)) continue;
        QString text;
        QSize need;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
            text = l->text();
            need = l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->minimumSizeHint();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            text = b->text();
            need = b->sizeHint();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().isEmpty()) continue;
            text = g->title();
            need = QSize(g->fontMetrics().horizontalAdvance(g->title()) + 8, 0);
        } else if (auto* bar = qobject_cast<QToolBar*>(w)) {
            for (QAbstractButton* ext : bar->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbar_ext_button")))
                if (ext->isVisible()) out << QStringLiteral("%1 hides buttons behind its arrow").arg(where(w));
            continue;
        } else {
            continue;
        }
        if (w->width() < need.width() || w->height() < need.height())
            out << QStringLiteral("%1 \"%2\": %3x%4 of %5x%6")
                       .arg(where(w), text)
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(need.height());
    }
    return out;
}

// Each page of each tab widget in front once, the faults of all of them.
QStringList faultsOnEveryPage(QWidget* window)
{
    QStringList out = faults(window);
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        if (!shownIn(tabs, window)) continue;
        const int keep = tabs->currentIndex();
        // only the page in front: entering a page may ask a peer (the NF-e
        // status asks the company's Manager), which is no matter of layout
        const QSignalBlocker quiet(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == keep || !tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            out << faults(window);
        }
        tabs->setCurrentIndex(keep);
    }
    out.removeDuplicates();
    return out;
}

} // namespace

class Layout : public ModuleFixture {
protected:
    void TearDown() override
    {
        LanguageDispatcher::instance().setActiveLanguage(LanguageDispatcher::Portuguese);
        QApplication::processEvents();
        ModuleFixture::TearDown();
    }
};

TEST_F(Layout, EveryWindowAtItsSmallestSizeShowsEveryCaptionWhole)
{
    auto& app = ModuleApplication::instance();
    QStringList found;
    for (int language : {int(LanguageDispatcher::Portuguese), int(LanguageDispatcher::Spanish), int(LanguageDispatcher::English)}) {
        LanguageDispatcher::instance().setActiveLanguage(language);
        QApplication::processEvents();
        for (const QString& target : screenshotTargets()) {
            std::unique_ptr<QDialog> w;
            {
                rg::test::OwnStatements picture;
                w.reset(app.screen(target)->create(app.mainWindow()));
            }
            w->show();
            QApplication::processEvents();
            const QSize smallest = w->minimumSize();
            if (smallest.width() <= 0 || smallest.height() <= 0) found << QStringLiteral("%1: no minimum size").arg(target);
            w->resize(1, 1);   // as small as the window lets itself be made
            QApplication::processEvents();
            for (const QString& f : faultsOnEveryPage(w.get()))
                found << QStringLiteral("%1|%2|%3").arg(LanguageDispatcher::languageName(language), target, f);

            // the list grids fill their width when the window grows
            w->resize(w->width() + 300, w->height());
            QApplication::processEvents();
            for (QAbstractItemView* view : w->findChildren<QAbstractItemView*>()) {
                auto* tree = qobject_cast<QTreeView*>(view);
                QHeaderView* header = tree ? tree->header() : nullptr;
                if (!header || !shownIn(view, w.get()) || header->count() == 0 || view->objectName().isEmpty()) continue;
                if (header->length() < view->viewport()->width() - 2)
                    found << QStringLiteral("%1|%2|%3: columns end at %4 px in a grid %5 px wide")
                                 .arg(LanguageDispatcher::languageName(language), target, where(view))
                                 .arg(header->length())
                                 .arg(view->viewport()->width());
            }
            w.reset();
        }
    }
    found.removeDuplicates();
    EXPECT_TRUE(found.isEmpty()) << found.size() << " faults:\n" << found.join(u'\n').toStdString();
}

} // namespace rg::module::test
