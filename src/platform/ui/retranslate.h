#pragma once
// Texts of a screen that follow the run-time language: each is kept with its
// Portuguese source and translation context and set again whenever the owner
// widget receives a LanguageChange (which Qt posts to every window when the
// language dispatcher switches catalogues).
#include <QObject>
#include <QByteArray>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;
class QAction;

namespace rg::ui {

class Retranslator : public QObject {
    Q_OBJECT
public:
    // The retranslator of a window (created on first use, owned by it).
    static Retranslator& of(QWidget* owner);

    // Sets the text now and again at every language change.
    // caption: window title, button, label, check box, group box, line edit placeholder...
    void caption(QObject* target, const char* context, const char* source);
    void hint(QWidget* target, const char* context, const char* source);
    // Any other text: the setter receives the translated text.
    void text(QObject* target, const char* context, const char* source, std::function<void(const QString&)> set);

    // Applies every text again (also done on LanguageChange).
    void retranslate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Retranslator(QWidget* owner);
    struct Entry {
        QPointer<QObject> target;
        const char* context;
        const char* source;
        std::function<void(const QString&)> set;
    };
    void apply(const Entry& e);
    std::vector<Entry> entries_;
};

// The text of a source in the active language.
QString translated(const char* context, const char* source);

// Every window's own fixed texts follow the language too: its title, the
// texts of its labels, buttons, group boxes and tabs, and the tooltips, each
// looked up in the catalogues under the window's class name (without its
// namespace) with the Portuguese text it was first shown with. A text that
// the program sets later becomes the new source; a catalogue without the
// text leaves it as it is. Data are never translated: data-aware controls,
// and widgets marked with markAsData. Installed for every window by the
// language dispatcher; applyWindowTexts runs it by hand.
void applyWindowTexts(QWidget* window);
void markAsData(QWidget* widget);
// Installs the window texts for the whole application (once), owned by owner.
void installWindowTexts(QObject* owner);
// The context of a window's own texts ("TF_FormaPagamentoPDVDetalhe").
QByteArray windowTextContext(const QWidget* window);

} // namespace rg::ui
