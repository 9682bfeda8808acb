#include "data/sqltext.h"

#include <QRegularExpression>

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

RowStatement parseRowStatement(const QString& s)
{
    // the words and commas outside literals, comments and parentheses
    struct Mark {
        QString word;   // upper-cased; empty for a comma
        int begin, end;
    };
    std::vector<Mark> marks;
    int depth = 0;
    scanCode(s, [&](int i) -> int {
        const QChar c = s[i];
        if (c == u'(') { ++depth; return 1; }
        if (c == u')') { --depth; return 1; }
        if (c == u':') {   // a parameter is no word
            int j = i + 1;
            while (j < int(s.size()) && nameChar(s[j])) ++j;
            return j - i;
        }
        if (c.isLetter() || c == u'_') {
            int j = i + 1;
            while (j < int(s.size()) && nameChar(s[j])) ++j;
            if (depth == 0) marks.push_back({s.mid(i, j - i).toUpper(), i, j});
            return j - i;
        }
        if (c == u',' && depth == 0) marks.push_back({QString(), i, i + 1});
        return 1;
    });
    RowStatement out;
    if (marks.empty()) return out;
    auto find = [&](const char* word, size_t from) -> size_t {
        for (size_t k = from; k < marks.size(); ++k)
            if (marks[k].word == QLatin1String(word)) return k;
        return marks.size();
    };
    auto text = [&](int begin, int end) { return s.mid(begin, end - begin).trimmed(); };
    QString where;
    size_t w = marks.size();
    if (marks[0].word == QLatin1String("UPDATE")) {
        const size_t set = find("SET", 1);
        w = find("WHERE", set);
        if (set == marks.size() || w == marks.size()) return out;
        out.target = text(marks[0].end, marks[set].begin);
        // the assignments: the SET list cut at its commas
        static const QRegularExpression plain(
            QStringLiteral("^(?:[A-Za-z_][\\w$#]*\\.)?([A-Za-z_][\\w$#]*)\\s*=\\s*:([A-Za-z_][\\w$#]*)$"));
        int from = marks[set].end;
        for (size_t k = set + 1; k <= w; ++k) {
            if (k < w && !marks[k].word.isEmpty()) continue;
            const auto m = plain.match(text(from, marks[k].begin));
            if (m.hasMatch()) out.assignments.emplace_back(m.captured(1).toUpper(), m.captured(2));
            from = marks[k].end;
        }
    } else if (marks[0].word == QLatin1String("DELETE")) {
        w = find("WHERE", 1);
        if (w == marks.size()) return out;
        const int begin = marks.size() > 1 && marks[1].word == QLatin1String("FROM") ? marks[1].end : marks[0].end;
        out.target = text(begin, marks[w].begin);
    } else {
        return out;
    }
    where = text(marks[w].end, int(s.size()));
    while (where.endsWith(u';')) where = where.chopped(1).trimmed();
    out.where = where;
    return out;
}

} // namespace rg::data
