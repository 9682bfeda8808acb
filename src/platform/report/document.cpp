#include "report/document.h"

namespace rg::report {

QStringList Document::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount())
        return out;
    for (const PageItem& item : pages[std::size_t(page)].items) {
        if (const auto* t = std::get_if<TextItem>(&item))
            out << t->text;
    }
    return out;
}

int Document::fontIndex(const FontSpec& font)
{
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        if (fonts[i] == font)
            return int(i);
    }
    fonts.push_back(font);
    return int(fonts.size()) - 1;
}

} // namespace rg::report
