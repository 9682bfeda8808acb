#pragma once
// Run-time language of every screen: 1 Portuguese (the source texts),
// 2 Spanish, 3 English. Switching installs the translations and posts a
// LanguageChange to every widget, so open screens retranslate themselves.
#include <QObject>
#include <QStringList>
#include <memory>
#include <vector>

#include <QTranslator>

namespace rg::ui {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    enum Language { Portuguese = 1, Spanish = 2, English = 3 };
    static LanguageDispatcher& instance();

    int activeLanguage() const { return active_; }
    // Languages outside 1..3 fall back to Portuguese.
    void setActiveLanguage(int language);
    static QString languageName(int language); // "Portuguese", "Spanish", "English"

    // Translation catalogues (resource paths without the language suffix and
    // ".qm", e.g. ":/i18n/retaguarda"); each is loaded for every switch.
    // The platform's own catalogue (":/i18n/rg_platform") is always there.
    void addCatalogue(const QString& basePath);
    QStringList catalogues() const { return catalogues_; }

signals:
    void languageChanged(int language);

private:
    LanguageDispatcher();   // registers the platform's own catalogue
    void load();
    int active_ = Portuguese;
    QStringList catalogues_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

} // namespace rg::ui
