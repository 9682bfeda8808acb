#include "data/sqltext.h"

namespace rg::data {

namespace {

bool nameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Walks the text calling onCode(position) for every character outside
// literals, quoted identifiers and comments; onCode returns how many characters
// it consumed (at least 1).
template <typename F>
void scanCode(const QString& s, F onCode)
{
    const int n = int(s.size());
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'') {
            ++i;
            while (i < n) {
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        if (c == u'"') {
            const int e = int(s.indexOf(u'"', i + 1));
            i = e < 0 ? n : e + 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int e = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = e < 0 ? n : e + 2;
            continue;
        }
        if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            const int e = int(s.indexOf(u'\n', i + 2));
            i = e < 0 ? n : e + 1;
            continue;
        }
        i += onCode(i);
    }
}

} // namespace

QStringList parseParamNames(const QString& s)
{
    QStringList names;
    const int n = int(s.size());
    auto add = [&](const QString& name) {
        if (name.isEmpty()) return;
        for (const QString& have : names)
            if (have.compare(name, Qt::CaseInsensitive) == 0) return;
        names << name;
    };
    scanCode(s, [&](int i) -> int {
        if (s[i] != u':') return 1;
        if (i + 1 < n && s[i + 1] == u':') return 2; // literal colon
        if (i + 1 < n && s[i + 1] == u'"') {
            const int e = int(s.indexOf(u'"', i + 2));
            if (e < 0) return n - i;
            add(s.mid(i + 2, e - i - 2));
            return e + 1 - i;
        }
        int j = i + 1;
        while (j < n && nameChar(s[j])) ++j;
        add(s.mid(i + 1, j - i - 1));
        return j - i;
    });
    return names;
}

bool isCommentOnly(const QString& t)
{
    const int n = int(t.size());
    bool sawComment = false;
    int i = 0;
    while (i < n) {
        if (t[i].isSpace()) { ++i; continue; }
        if (t[i] == u'/' && i + 1 < n && t[i + 1] == u'*') {
            sawComment = true;
            const int e = int(t.indexOf(QLatin1String("*/"), i + 2));
            if (e < 0) return true;
            i = e + 2;
            continue;
        }
        if (t[i] == u'-' && i + 1 < n && t[i + 1] == u'-') {
            sawComment = true;
            const int e = int(t.indexOf(u'\n', i + 2));
            if (e < 0) return true;
            i = e + 1;
            continue;
        }
        return false;
    }
    return sawComment;
}

QString leadingKeyword(const QString& s)
{
    QString word;
    bool done = false;
    scanCode(s, [&](int i) -> int {
        if (done) return 1;
        if (s[i].isLetter() || (!word.isEmpty() && nameChar(s[i]))) {
            word += s[i];
            return 1;
        }
        if (!word.isEmpty() || !s[i].isSpace()) done = true;
        return 1;
    });
    return word.toUpper();
}

} // namespace rg::data
