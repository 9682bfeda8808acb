// Text and SQL rewriting and the terminals' scrambler.
#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "db/helpers.h"
#include "fixture.h"

#include <QRegularExpression>

namespace rg::module::test {

TEST(Text, SubstituiTexto)
{
    // Replacement runs left to right over non-overlapping matches and does not rescan inserted
    // text. For example, "aaa" with "aa"→"b" replaces the match at 0 and leaves the lone "a",
    // giving "ba". Matching is case-sensitive, and an empty pattern or empty text returns the text
    // unchanged.
    struct Case { const char16_t *text, *pattern, *repl, *expected; } cases[] = {
        {u"a.b.c", u".", u"..", u"a..b..c"},      // inserted text is not scanned again
        {u"aaa", u"aa", u"b", u"ba"},
        {u"Abc abc", u"abc", u"x", u"Abc x"},     // case-sensitive
        {u"abc", u"", u"x", u"abc"},              // empty pattern
        {u"", u"a", u"b", u""},
    };
    // The source text is streamed so that a failure names its case.
    for (const Case& c : cases)
        EXPECT_EQ(SubstituiTexto(QString::fromUtf16(c.text), QString::fromUtf16(c.pattern), QString::fromUtf16(c.repl)),
                  QString::fromUtf16(c.expected)) << QString::fromUtf16(c.text).toStdString();
}

TEST(Text, TextoEmLinha)
{
    // Each line is trimmed and the lines are joined with one space. "\r\n", "\n" and a lone "\r"
    // each count as one break. So "a\n\nb" becomes "a" + " " + "" + " " + "b", while a final
    // newline adds no trailing space.
    struct Case { QString text, expected; } cases[] = {
        {QStringLiteral("  SELECT *\r\n   FROM X  \n WHERE 1 = 1\n"), QStringLiteral("SELECT * FROM X WHERE 1 = 1")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a  b")},   // an empty line leaves one extra space
        {QStringLiteral("a\rb"), QStringLiteral("a b")},
        {QString(), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(TextoEmLinha(c.text), c.expected) << c.text.toStdString();
}

TEST(Text, RemoveTrechoAndNomeArquivoValido)
{
    // The start is 1-based: (1,2) removes "ab" and (3,1) removes "c". A count past the end stops
    // at the end, so (5,10) removes "ef". Start 0, a start past the end, and a zero count leave
    // the text as it was.
    struct Case { int start, count; QString expected; } cases[] = {
        {1, 2, QStringLiteral("cdef")}, {3, 1, QStringLiteral("abdef")}, {5, 10, QStringLiteral("abcd")},
        {0, 2, QStringLiteral("abcdef")}, {7, 1, QStringLiteral("abcdef")}, {2, 0, QStringLiteral("abcdef")},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoveTrecho(QStringLiteral("abcdef"), c.start, c.count), c.expected) << c.start;
    EXPECT_EQ(NomeArquivoValido(QStringLiteral("a\"b*c/d:e<f>g?h\\i|j ção.pdf")), QStringLiteral("a-b-c-d-e-f-g-h-i-j ção.pdf"));
}

TEST(Text, AlternaBlocos)
{
    const QString active = QStringLiteral("SELECT * FROM T WHERE 1 = 1\n"
                                          "/*CRITERIO-01(I)*/ AND A = :A AND B = :B /*CRITERIO-01(F)*/\n"
                                          "AND C = :C");
    const QString inactive = QStringLiteral("SELECT * FROM T WHERE 1 = 1\n"
                                            "/*CRITERIO-01(R) AND A = ::A AND B = ::B CRITERIO-01(R)*/\n"
                                            "AND C = :C");
    // Every listed name is switched where it occurs, and names absent from the text change
    // nothing.
    struct Case { QString text; QStringList names; bool on; QString expected; } cases[] = {
        {active, {QStringLiteral("CRITERIO-01")}, false, inactive},
        {inactive, {QStringLiteral("CRITERIO-01")}, true, active},            // only the block's colons change
        {inactive, {QStringLiteral("CRITERIO-01")}, false, inactive},         // already off: unchanged
        {active, {QStringLiteral("CRITERIO-01")}, true, active},              // already on: unchanged
        {active, {QStringLiteral("CRITERIO-00")}, false, active},             // another name
        {active, {QStringLiteral("CRITERIO-00"), QStringLiteral("CRITERIO-01")}, false, inactive},
        // two blocks of one name, both switched
        {QStringLiteral("/*X(R) ::P X(R)*/ :Q /*X(R) ::R X(R)*/"), {QStringLiteral("X")}, true,
         QStringLiteral("/*X(I)*/ :P /*X(F)*/ :Q /*X(I)*/ :R /*X(F)*/")},
        // an end marker before any start marker closes nothing
        {QStringLiteral("X(R)*/ /*X(R) ::P X(R)*/"), {QStringLiteral("X")}, true,
         QStringLiteral("X(R)*/ /*X(I)*/ :P /*X(F)*/")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AlternaBlocosTexto(c.text, c.names, c.on), c.expected) << c.text.toStdString() << " on=" << c.on;
    // twice on equals once on
    const QString once = AlternaBlocosTexto(inactive, {QStringLiteral("CRITERIO-01")}, true);
    EXPECT_EQ(AlternaBlocosTexto(once, {QStringLiteral("CRITERIO-01")}, true), once);
}

TEST(Text, AlternaBlocosSQLReparsesParameters)
{
    rg::data::DatabaseRegistry registry;
    rg::data::Query q(nullptr, &registry);
    // Only C1 is active, so the parser finds :A alone; the doubled colons of ::B inside C2 are not
    // taken as a parameter.
    q.SQL().setText(QStringLiteral("SELECT * FROM T WHERE 1 = 1\n/*C1(I)*/ AND A = :A /*C1(F)*/\n/*C2(R) AND B = ::B C2(R)*/"));
    const auto names = [&q] {
        QStringList out;
        // Names are upper-cased so the check does not depend on the case in which parameters
        // report their names.
        for (int i = 0; i < q.ParamCount(); ++i) out << q.Params(i).Name().toUpper();
        return out;
    };
    EXPECT_EQ(names(), QStringList{QStringLiteral("A")});
    // The parameter list is rebuilt from the rewritten text, so with both blocks off no parameter
    // remains.
    AlternaBlocosSQL(q, {QStringLiteral("C1"), QStringLiteral("C2")}, false);
    EXPECT_TRUE(names().isEmpty());
    AlternaBlocosSQL(q, {QStringLiteral("C2")}, true);
    EXPECT_EQ(names(), QStringList{QStringLiteral("B")});
    // The expected text ends in a newline that the set text lacked; this is how SQL().Text()
    // returns it.
    EXPECT_EQ(q.SQL().Text(), QStringLiteral("SELECT * FROM T WHERE 1 = 1\n/*C1(R) AND A = ::A C1(R)*/\n/*C2(I)*/ AND B = :B /*C2(F)*/\n"));
}

class Cifra : public ::testing::Test {
protected:
    // Both suffix sources are reset so that a suffix set by one test never leaks into the next.
    // Each test therefore starts from the built-in suffix.
    void TearDown() override
    {
        setCifraKeySuffix(QString());
        qunsetenv("RETAGUARDA_CIFRA_CHAVE");
    }
};

TEST_F(Cifra, RoundTripAndFormat)
{
    struct Case { QString text, key; } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("PDV")},
        {QStringLiteral("1234"), QString()},
        {QStringLiteral("Senha Ção~ÿ"), QStringLiteral("K")},                     // Latin-1 bytes, 255 included
        {QString(60, u'x'), QStringLiteral("chave")},                                 // longer than the key: it cycles
    };
    for (const Case& c : cases) {
        // The output is "00" followed by two upper-case hex digits per character, so "abc" gives 2
        // + 2·3 = 8. Prefixing the key with "!" shifts every key byte, so decoding with that key
        // must differ.
        const QString scrambled = CifraTexto(QStringLiteral("C"), c.text, c.key);
        EXPECT_TRUE(scrambled.startsWith(QLatin1String("00"))) << scrambled.toStdString();
        EXPECT_EQ(scrambled.size(), 2 + 2 * c.text.size());
        EXPECT_EQ(scrambled, scrambled.toUpper());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(scrambled).hasMatch());
        EXPECT_EQ(CifraTexto(QStringLiteral("D"), scrambled, c.key), c.text);
        EXPECT_NE(CifraTexto(QStringLiteral("D"), scrambled, QStringLiteral("!") + c.key), c.text);
    }
    EXPECT_EQ(CifraTexto(QStringLiteral("C"), QStringLiteral("abc"), QStringLiteral("PDV")).size(), 8);
}

TEST_F(Cifra, KnownValueAndModes)
{
    // first byte: ((0 + 'A') mod 255) xor first key byte; with an empty caller
    // key that is the suffix's first character
    const int k0 = cifraKeySuffix().at(0).unicode();
    const QString expected = QStringLiteral("00%1").arg(0x41 ^ k0, 2, 16, QLatin1Char('0')).toUpper();
    EXPECT_EQ(CifraTexto(QStringLiteral("C"), QStringLiteral("A"), QString()), expected);
    // a second byte chains on the first value
    const int v1 = 0x41 ^ 'K';
    const int v2 = ((v1 + 0x42) % 255) ^ 'Y';
    EXPECT_EQ(CifraTexto(QStringLiteral("C"), QStringLiteral("AB"), QStringLiteral("KY")),
              QStringLiteral("00%1%2").arg(v1, 2, 16, QLatin1Char('0')).arg(v2, 2, 16, QLatin1Char('0')).toUpper());
    // Modes are case-sensitive: only "C" and "D" work, and any other mode yields an empty string.
    for (const char* mode : {"c", "d", "X", ""}) EXPECT_EQ(CifraTexto(QLatin1String(mode), QStringLiteral("abc"), QStringLiteral("k")), QString()) << mode;
    EXPECT_EQ(CifraTexto(QStringLiteral("C"), QString(), QStringLiteral("k")), QString());
    EXPECT_EQ(CifraTexto(QStringLiteral("D"), QString(), QStringLiteral("k")), QString());
    // Non-hex digits after "00" make decoding throw rather than return text.
    EXPECT_THROW(CifraTexto(QStringLiteral("D"), QStringLiteral("00ZZ"), QStringLiteral("k")), rg::data::EConvertError);
}

TEST_F(Cifra, SuffixSetting)
{
    const QString builtIn = CifraTexto(QStringLiteral("C"), QStringLiteral("senha"), QStringLiteral("k"));
    const QString other(47, u'Q');
    // A suffix counts only with exactly 47 printable ASCII characters, whether set directly or via
    // RETAGUARDA_CIFRA_CHAVE. A 5-character or non-ASCII suffix is ignored, so the output equals
    // builtIn.
    struct Case { QString setting, env; bool changes; } cases[] = {
        {other, QString(), true},
        {QString(), other, true},                      // from the environment
        {QStringLiteral("curta"), QString(), false},   // not 47 characters: ignored
        {QString(46, u'Q') + QChar(0xe7), QString(), false},  // not printable ASCII: ignored
    };
    for (const Case& c : cases) {
        setCifraKeySuffix(c.setting);
        if (c.env.isEmpty()) qunsetenv("RETAGUARDA_CIFRA_CHAVE");
        else qputenv("RETAGUARDA_CIFRA_CHAVE", c.env.toLatin1());
        const QString s = CifraTexto(QStringLiteral("C"), QStringLiteral("senha"), QStringLiteral("k"));
        EXPECT_EQ(s != builtIn, c.changes) << c.setting.toStdString() << "/" << c.env.toStdString();
        // Whatever suffix is in force, "D" under the same setting undoes "C".
        EXPECT_EQ(CifraTexto(QStringLiteral("D"), s, QStringLiteral("k")), QStringLiteral("senha"));
    }
}

} // namespace rg::module::test
