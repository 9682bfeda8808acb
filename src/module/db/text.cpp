// Text and SQL rewriting, and the terminals' text scrambler.
#include "db/helpers.h"

#include "data/errors.h"
#include "data/query.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace rg::module {

// Replaces each non-overlapping match, left to right and case-sensitive. The search resumes past
// the match in the source, so a substitute that contains the pattern is never rescanned. An empty
// pattern returns the text unchanged, since it would match at every position without advancing.
// Example: "aaa" with "aa" → "b" gives "ba".
QString SubstituiTexto(const QString& texto, const QString& padrao, const QString& substituto)
{
    if (padrao.isEmpty()) return texto;
    QString out;
    out.reserve(texto.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = texto.indexOf(padrao, from, Qt::CaseSensitive);
        if (at < 0) break;
        out += QStringView(texto).mid(from, at - from);
        out += substituto;
        from = at + padrao.size();
    }
    out += QStringView(texto).mid(from);
    return out;
}

// Each line is trimmed, the lines are joined with one blank, and then the whole is trimmed. An
// empty line still adds its blank, so "a\r\n\r\nb" gives "a  b" with two blanks.
QString TextoEmLinha(const QString& texto)
{
    // lines end at CR, LF or CR LF; a break at the very end opens no new line
    QStringList lines;
    QString current;
    bool open = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            lines << current;
            current.clear();
            open = false;
            // CR LF counts as one break: the LF is skipped so it does not close a second, empty
            // line.
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open) lines << current;
    QString out;
    for (const QString& l : lines) out += l.trimmed() + u' ';
    return out.trimmed();
}

QString AlternaBlocosTexto(const QString& sql, const QStringList& blocos, bool ligar)
{
    QString text = sql;
    for (const QString& n : blocos) {
        const QString activeStart = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
        const QString activeEnd = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
        const QString inactiveStart = QStringLiteral("/*") + n + QStringLiteral("(R)");
        const QString inactiveEnd = n + QStringLiteral("(R)*/");
        const QString& s = ligar ? inactiveStart : activeStart;
        const QString& e = ligar ? inactiveEnd : activeEnd;
        const QString& s2 = ligar ? activeStart : inactiveStart;
        const QString& e2 = ligar ? activeEnd : inactiveEnd;
        for (;;) {
            const qsizetype p = text.indexOf(s);
            if (p < 0) break;
            qsizetype q = text.indexOf(e);
            // an end marker before the first start marker closes no block
            if (q >= 0 && q < p) q = text.indexOf(e, p + s.size());
            if (q < 0) break;
            const qsizetype blockEnd = q + e.size();
            QString block = text.mid(p, blockEnd - p);
            block.replace(s, s2);
            block.replace(e, e2);
            if (ligar) block.replace(QStringLiteral("::"), QStringLiteral(":"));
            else block.replace(QStringLiteral(":"), QStringLiteral("::"));
            // The rewritten block no longer holds its start marker, so the next search finds the
            // following block.
            text = text.left(p) + block + text.mid(blockEnd);
        }
    }
    return text;
}

void AlternaBlocosSQL(rg::data::Query& query, const QStringList& blocos, bool ligar)
{
    query.SQL().setText(AlternaBlocosTexto(query.SQL().Text(), blocos, ligar));
}

// inicio is 1-based. A start outside the text or a count below 1 returns the text unchanged, and a
// count that runs past the end stops at the end. Example: "abcdef", 2, 3 gives "aef".
QString RemoveTrecho(const QString& texto, int inicio, int quantidade)
{
    if (inicio < 1 || inicio > texto.size() || quantidade < 1) return texto;
    QString out = texto;
    out.remove(inicio - 1, quantidade);
    return out;
}

QString NomeArquivoValido(const QString& texto)
{
    // Each of these nine characters becomes '-', so the length never changes.
    static const QString invalid = QStringLiteral("\"*/:<>?\\|");
    QString out = texto;
    for (QChar& c : out)
        if (invalid.contains(c)) c = u'-';
    return out;
}

// ---- scrambler ------------------------------------------------------------

namespace {

// 47 printable ASCII characters; the terminals use the same suffix.
constexpr char kBuiltInSuffix[] = "K7#pW2!vR9@tX4$mQ8%hL3&jN6*bF1(dZ5)gS0-yC+eA=uV";
static_assert(sizeof(kBuiltInSuffix) - 1 == 47, "the scrambler's suffix has 47 characters");

QString& suffixOverride()
{
    static QString s;
    return s;
}

bool validSuffix(const QString& s)
{
    // A suffix must have exactly 47 characters, each from 0x21 to 0x7e: printable ASCII without
    // the blank.
    if (s.size() != 47) return false;
    for (QChar c : s)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e) return false;
    return true;
}

int hexPair(const QString& text, qsizetype at)
{
    bool ok = false;
    const QString pair = text.mid(at, 2);
    // Reads two hex digits at the 0-based position; throws EConvertError when fewer than two
    // characters are left or the pair is not hex.
    const int v = pair.toInt(&ok, 16);
    if (!ok || pair.size() != 2) throw rg::data::EConvertError(QStringLiteral("'$%1' não é um valor inteiro válido").arg(pair));
    return v;
}

} // namespace

QString builtInCifraKeySuffix() { return QString::fromLatin1(kBuiltInSuffix); }

// An invalid suffix clears the override, so cifraKeySuffix falls back to the environment and then
// to the built-in text.
void setCifraKeySuffix(const QString& suffix) { suffixOverride() = validSuffix(suffix) ? suffix : QString(); }

QString cifraKeySuffix()
{
    if (!suffixOverride().isEmpty()) return suffixOverride();
    const QString env = qEnvironmentVariable("RETAGUARDA_CIFRA_CHAVE");
    if (validSuffix(env)) return env;
    return builtInCifraKeySuffix();
}

// Mode C writes "00" and then, for each Latin-1 byte b, v = ((v + b) % 255) XOR the next key byte,
// as two uppercase hex digits. Mode D undoes this with the previous cipher value a: c = d XOR the
// key byte, plain = c - a, or c + 255 - a when c ≤ a. The key is chave followed by the suffix,
// used in a cycle. Example with first key byte 0x41 and text "B" (0x42): v = 66 XOR 65 = 3, giving
// "0003"; decoding gives 3 XOR 65 = 66, which is "B" again.
QString CifraTexto(const QString& modo, const QString& texto, const QString& chave)
{
    if (texto.isEmpty()) return QString();
    if (modo != QLatin1String("C") && modo != QLatin1String("D")) return QString();
    const QByteArray key = (chave + cifraKeySuffix()).toLatin1();
    qsizetype k = 0; // position in the key, 1-based once advanced
    auto nextKeyByte = [&]() -> int {
        k = k >= key.size() ? 1 : k + 1;
        return static_cast<unsigned char>(key[k - 1]);
    };
    QString out;
    if (modo == QLatin1String("C")) {
        int v = 0; // the start value comes from a range of width one
        out = QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        const QByteArray bytes = texto.toLatin1();
        for (char ch : bytes) {
            // Pending events are served between bytes whenever an application object exists.
            if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
            const int b = static_cast<unsigned char>(ch);
            v = ((v + b) % 255) ^ nextKeyByte();
            out += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        }
        return out;
    }
    QByteArray plain;
    int a = hexPair(texto, 0);
    // A trailing lone character is skipped. A text shorter than two characters makes the first
    // hexPair throw.
    for (qsizetype pos = 3; pos < texto.size(); pos += 2) {   // 1-based pair positions 3, 5, ...
        const int d = hexPair(texto, pos - 1);
        const int c = d ^ nextKeyByte();
        plain += static_cast<char>(c > a ? c - a : c + 255 - a);
        a = d;
    }
    return QString::fromLatin1(plain);
}

} // namespace rg::module
