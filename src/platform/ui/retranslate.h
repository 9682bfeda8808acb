#pragma once
// Texts of a screen that follow the run-time language: each is kept with its
// Portuguese source and translation context and set again whenever the owner
// widget receives a LanguageChange (which Qt posts to every window when the
// language dispatcher switches catalogues).
#include <QObject>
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

} // namespace rg::ui
