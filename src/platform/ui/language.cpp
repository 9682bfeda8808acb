#include "language.h"

#include <QCoreApplication>
#include <QTranslator>

#include "retranslate.h"

namespace rg::ui {

LanguageDispatcher::LanguageDispatcher()
{
    catalogues_ << QStringLiteral(":/i18n/rg_platform");
    installWindowTexts(this);
}

LanguageDispatcher& LanguageDispatcher::instance()
{
    static LanguageDispatcher d;
    return d;
}

QString LanguageDispatcher::languageName(int language)
{
    switch (language) {
    case Spanish: return QStringLiteral("Spanish");
    case English: return QStringLiteral("English");
    default: return QStringLiteral("Portuguese");
    }
}

void LanguageDispatcher::addCatalogue(const QString& basePath)
{
    if (catalogues_.contains(basePath)) return;
    catalogues_ << basePath;
    if (active_ != Portuguese) load();
}

void LanguageDispatcher::setActiveLanguage(int language)
{
    if (language < Portuguese || language > English) language = Portuguese;
    active_ = language;
    load();
    emit languageChanged(active_);
}

void LanguageDispatcher::load()
{
    for (auto& t : translators_) QCoreApplication::removeTranslator(t.get());
    translators_.clear();
    if (active_ == Portuguese) return; // the source texts are Portuguese
    const QString suffix = active_ == Spanish ? QStringLiteral("_es") : QStringLiteral("_en");
    for (const QString& base : catalogues_) {
        auto t = std::make_unique<QTranslator>();
        if (t->load(base + suffix + QStringLiteral(".qm"))) {
            QCoreApplication::installTranslator(t.get());
            translators_.push_back(std::move(t));
        }
    }
}

} // namespace rg::ui
