#pragma once
// The data module: the module's one database component and its language
// dispatcher.
#include <QObject>
#include <QStringList>
#include <memory>

namespace rg::data { class Database; }
namespace rg::ui { class LanguageDispatcher; }

namespace rg::module {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    // "data_base": every query of the module names it "Data_Base".
    rg::data::Database& Database1() const { return *database1_; }
    rg::ui::LanguageDispatcher& siLangDispatcher_Main() const { return *language_; }

    // The parameter lines the database component starts with (no secrets:
    // server alias, user name and password are left out).
    static QStringList designTimeParams();
    // The 21 connection keys that DBSync copies from the host, in order.
    static const QStringList& copiedKeys();

private:
    std::unique_ptr<rg::data::Database> database1_;
    rg::ui::LanguageDispatcher* language_;
};

} // namespace rg::module
