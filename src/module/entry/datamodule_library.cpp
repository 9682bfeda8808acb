#include "entry/datamodule_library.h"

#include "data/database.h"
#include "ui/language.h"

namespace rg::module {

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent),
      database1_(std::make_unique<rg::data::Database>(QStringLiteral("data_base"))),
      language_(&rg::ui::LanguageDispatcher::instance())
{
    setObjectName(QStringLiteral("DataModule_Library"));
    database1_->setObjectName(QStringLiteral("Database1"));
    database1_->setParams(designTimeParams());
    language_->setActiveLanguage(rg::ui::LanguageDispatcher::Portuguese);
}

TDataModule_Library::~TDataModule_Library() = default;

QStringList TDataModule_Library::designTimeParams()
{
    return {
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=4096"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

const QStringList& TDataModule_Library::copiedKeys()
{
    static const QStringList keys = {
        QStringLiteral("SERVER NAME"), QStringLiteral("USER NAME"), QStringLiteral("PASSWORD"),
        QStringLiteral("NET PROTOCOL"), QStringLiteral("OPEN MODE"), QStringLiteral("SCHEMA CACHE SIZE"),
        QStringLiteral("LANGDRIVER"), QStringLiteral("SQLQRYMODE"), QStringLiteral("SQLPASSTHRU MODE"),
        QStringLiteral("SCHEMA CACHE TIME"), QStringLiteral("MAX ROWS"), QStringLiteral("BATCH COUNT"),
        QStringLiteral("ENABLE SCHEMA CACHE"), QStringLiteral("SCHEMA CACHE DIR"), QStringLiteral("ENABLE BCD"),
        QStringLiteral("ENABLE INTEGERS"), QStringLiteral("LIST SYNONYMS"), QStringLiteral("ROWSET SIZE"),
        QStringLiteral("BLOBS TO CACHE"), QStringLiteral("BLOB SIZE"), QStringLiteral("OBJECT MODE"),
    };
    return keys;
}

} // namespace rg::module
