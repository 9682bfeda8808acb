// Cuts the statement corpus into seeds for the fuzz targets:
//   fuzz_seeds OUT_DIR SQL_DIR...
// OUT_DIR/translator gets every statement of the .sql files (setup and check
// statements of the corpus cases included), OUT_DIR/functions every call of
// an engine function found in them with its literal arguments, plus values
// at the edges of their ranges.
#include "fuzz_support.h"
#include "sql/lexer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <cstdio>
#include <cstring>

namespace {

// Files are named after the hex SHA-1 of their content, so identical seeds share one file. The
// same `seen` set serves both output directories, so content already written to one directory is
// not written to the other. A file that cannot be opened is skipped without notice.
void write(const QString& dir, const QByteArray& content, QSet<QByteArray>& seen)
{
    const QByteArray hash = QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex();
    if (seen.contains(hash)) return;
    seen.insert(hash);
    QFile f(dir + u'/' + QString::fromLatin1(hash));
    if (f.open(QIODevice::WriteOnly)) f.write(content);
}

// "SUBSTR('abc', 2)" -> "ora_substr\ntabc\ni2"
void functionSeeds(const QString& statement, const QString& dir, QSet<QByteArray>& seen)
{
    std::vector<rg::sql::Token> toks;
    try {
        // A statement the lexer refuses throws rg::sql::Error and gives no function seeds; main
        // has already written it as a translator seed.
        toks = rg::sql::tokenize(statement);
    } catch (const rg::sql::Error&) {
        return;
    }
    // Stopping at size - 1 keeps toks[i + 1] in range. A call is any identifier followed by "("
    // whose text matches a SQLite or Oracle name, compared case-insensitively.
    for (size_t i = 0; i + 1 < toks.size(); ++i) {
        if (toks[i].kind != rg::sql::Tok::Ident || !toks[i + 1].isOp("(")) continue;
        const rg::fuzz::FunctionSpec* fn = rg::fuzz::functionNamed(toks[i].text);
        if (!fn) continue;
        // The seed starts with the registered SQLite name, so "SUBSTR" in the corpus becomes
        // "ora_substr", a name the functions target looks up directly.
        QByteArray seed = QByteArray(fn->name);
        int depth = 0;
        QList<const rg::sql::Token*> arg;
        // Turns one argument's tokens into one input line. A lone string literal becomes "t" plus
        // its text. A lone number becomes "f" when it holds "." or "E", else "i", so 1.5E3 gives
        // "f1.5E3". DATE 'x' gives "t" plus x. Any other non-empty argument, such as a column,
        // bind or expression, gives the fixed date text. An empty argument gives "n", so "f()"
        // yields one NULL line.
        auto flush = [&] {
            QByteArray line = "n";
            if (arg.size() == 1 && arg[0]->kind == rg::sql::Tok::String) line = 't' + arg[0]->text.toUtf8();
            else if (arg.size() == 1 && arg[0]->kind == rg::sql::Tok::Number)
                line = (arg[0]->text.contains(u'.') || arg[0]->text.contains(u'E', Qt::CaseInsensitive) ? 'f' : 'i') + arg[0]->text.toUtf8();
            else if (arg.size() == 2 && arg[0]->isKw("DATE") && arg[1]->kind == rg::sql::Tok::String) line = 't' + arg[1]->text.toUtf8();
            else if (!arg.isEmpty()) line = "t2026-03-15 10:30:00";
            // The functions target splits its input on '\n', so a newline inside a literal would
            // otherwise start a new argument.
            seed += '\n' + line.replace('\n', ' ');
            arg.clear();
        };
        // Scanning starts after the "(" at depth 0. Nested parentheses raise the depth, so commas
        // inside inner calls stay in the current argument. If the End token comes before the
        // closing ")", the pending argument is not flushed and the seed keeps only the arguments
        // flushed so far.
        for (size_t j = i + 2; j < toks.size() && toks[j].kind != rg::sql::Tok::End; ++j) {
            const rg::sql::Token& t = toks[j];
            if (depth == 0 && t.isOp(")")) { flush(); break; }
            if (depth == 0 && t.isOp(",")) { flush(); continue; }
            if (t.isOp("(")) ++depth;
            if (t.isOp(")")) --depth;
            arg << &t;
        }
        // One seed is written per call found. Calls nested in arguments are reached later by the
        // outer loop and get their own seeds.
        write(dir, seed, seen);
    }
}

// These are hand-written inputs in the functions target's line format, aimed at the edges of
// numeric, text and calendar ranges, such as the int64 minimum divided by -1. A trailing "!" on
// the name selects the PL/SQL text limit.
const char* const kEdgeSeeds[] = {
    "ora_add_months\nt2020-01-15 00:00:00\ni-24301",
    "ora_add_months\nt2020-01-15\nf1e10",
    "ora_add\nt0001-01-01 00:00:00\nf1e20",
    "ora_add\nt9999-12-31 00:00:00\ni1",
    "ora_sub\nt0001-01-01 00:00:00\nfinf",
    "ora_substr\ntabc\nf1e300",
    "ora_substr\ntabc\ni1\nf-1e300",
    "ora_trunc\nf1.5\nf1e10",
    "ora_round\nf1e300\nf-1e10",
    "ora_chr\nf1e300",
    "ora_chr\nfnan",
    "ora_replace!\ntaaaa\nta\ntbbbbbbbbbbbbbbbbbbbb",
    "ora_rpad\nta\ni32767\ntab",
    "ora_lpad!\ntx\nf1e300",
    "ora_regexp_replace\ntaaaa\nt(a*)*\nt\\1\\1\\1",
    "ora_instr\ntabcabc\ntb\nf-1e300\nf1e300",
    "ora_mod\ni-9223372036854775808\ni-1",
    "ora_div\ni-9223372036854775808\ni-1",
    "ora_to_char\nt2026-03-15 10:30:00\ntFMDay, DD \"de\" Month \"de\" YYYY HH24:MI:SS AM Q WW DDD",
    "ora_to_char\nf-1234567.891\ntS9G999G990D00MI",
    "ora_to_char\nf1e300\ntL999,990.00",
    "ora_to_date\nt31/12/9999 23:59:59\ntDD/MM/YYYY HH24:MI:SS",
    "ora_to_date\nt00/00/0000\ntDD/MM/RR",
    "ora_months_between\nt9999-12-31\nt0001-01-01",
    "ora_sum\ni9223372036854775807\ni1\nf0.1\nf-0.1",
    "ora_avg\nf1e308\nf1e308",
    "ora_concat\nta\nn\ni1\nf2.5\nb\x01\x02",
    "ora_chain\nt+-*/\ni7\nf0.1\ni3\nt2\ni4",
    "ora_chain\nt+-\nt2026-03-15 10:30:00\ni1\nt2026-01-01",
    "ora_chain\nt*/\ni-9223372036854775808\ni-1\ni-1",
    "ora_as_type_of\ni7\ntx",
    "ora_as_type_of\nt2026-03-15 10:30:00\nf2.5",
    "ora_as_text\nf1e300",
    "ora_cast_text\nf-1e300\ni3\ni1",
    "ora_cast_text\nt2026-03-15 10:30:00\ni9223372036854775807\ni1",
    "ora_cast_text\ntabc\ni-5\ni1",
    "ora_round\nt9999-12-31 23:59:59\ntYEAR",
    "ora_trunc\nt0001-01-01 00:00:00\ntIYYY",
    "ora_round\nt0001-01-01 00:00:00\ntIW",
    "ora_to_char\nt0001-01-01 00:00:00\ntIW IYYY FF9",
    "ora_to_date\nt2024 366\ntYYYY DDD",
};

// Statements of syntax the corpus does not hold: typed DECODE and CASE
// results, CAST with sizes, national and date literals, date units and
// masks, and the "(+)" joins Oracle refuses.
const char* const kTranslatorSeeds[] = {
    "SELECT DECODE(:C, 0, 'all', :C) X, DECODE(:C, 0, NULL, 5) Y, DECODE(ID, 1, 1, '2') Z FROM VORTA.PARAMETERS",
    "SELECT CASE WHEN :C = 0 THEN 'all' ELSE :C END X, CASE WHEN 1 = 1 THEN NULL ELSE 5 END Y FROM DUAL",
    "SELECT CAST(2.675 AS NUMBER(5,2)) A, CAST(1250 AS NUMBER(5,-2)) B, CAST('ab' AS CHAR(4)) C, CAST(7 AS VARCHAR2(10 CHAR)) D, "
    "CAST('31/01/2024' AS DATE) E, CAST(1 AS NUMBER(*,2)) F FROM DUAL",
    "SELECT N'ação' A, DATE '2026-03-04' B, TIMESTAMP '2026-03-04 15:07:09.123456' C FROM DUAL",
    "SELECT TO_CHAR(SYSDATE, 'IW IYYY IYY IY I YYY Y Q DDD D FF3 DD-MON-YY') X, TO_DATE('2024 060', 'YYYY DDD') Y, "
    "TO_TIMESTAMP('04/03/2026 15:07:09,123', 'DD/MM/YYYY HH24:MI:SS,FF3') Z FROM DUAL",
    "SELECT ROUND(SYSDATE, 'YEAR') A, ROUND(SYSDATE, 'Q') B, ROUND(SYSDATE, 'IW') C, ROUND(SYSDATE, 'DAY') D, TRUNC(SYSDATE, 'W') E, "
    "TRUNC(SYSDATE, 'IYYY') F FROM DUAL",
    "SELECT 1 A, NULL B FROM DUAL UNION SELECT 1, '' FROM DUAL ORDER BY 1",
    "SELECT 1 FROM DUAL A, DUAL B WHERE A.DUMMY(+) = B.DUMMY AND B.DUMMY(+) = A.DUMMY",
    "SELECT 1 FROM DUAL A, DUAL B WHERE A.DUMMY(+) = B.DUMMY OR A.DUMMY(+) IN ('X')",
    "SELECT 1 FROM DUAL A JOIN DUAL B ON A.DUMMY = B.DUMMY, DUAL C WHERE C.DUMMY(+) = A.DUMMY",
};

} // namespace

// Exits with 2 on a usage mistake, with 1 when no statement was found, and with 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR SQL_DIR...\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString translatorDir = out + QStringLiteral("/translator"), functionDir = out + QStringLiteral("/functions");
    // mkpath also creates missing parent directories. Its result is not checked; a directory that
    // cannot be made only makes the later writes fail silently.
    QDir().mkpath(translatorDir);
    QDir().mkpath(functionDir);
    QSet<QByteArray> seen;
    int statements = 0;
    for (int a = 2; a < argc; ++a) {
        QDir dir(QString::fromLocal8Bit(argv[a]));
        // Only *.sql files directly in each directory are read, and they are read in name order.
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(f.readAll());
            // The statements of the script come first, and the statements from "@setup" and
            // "@check" comment lines are appended after them.
            QStringList all = rg::sql::Connection::splitScript(text);
            // the statements of a case's setup and checks sit in comments
            for (const QString& line : text.split(u'\n'))
                for (const char* tag : {"-- @setup ", "-- @check "})
                    if (line.startsWith(QLatin1String(tag))) all << line.mid(int(std::strlen(tag)));
            // `s` is taken by value so that comment lines can be stripped from a copy.
            for (QString s : all) {
                // the comment lines above a case (its description, setup rows and
                // expected results) are no part of the statement
                while (s.startsWith(QLatin1String("--"))) {
                    // Leading comment lines are dropped one at a time, so "-- case\nSELECT 1"
                    // becomes "SELECT 1". A statement made only of comments becomes empty and is
                    // skipped at the next check.
                    const int eol = s.indexOf(u'\n');
                    s = eol < 0 ? QString() : s.mid(eol + 1);
                }
                if (s.trimmed().isEmpty()) continue;
                // Each statement becomes both a translator seed and a source of function seeds.
                // The count grows even when the statement's seed was a duplicate.
                write(translatorDir, s.toUtf8(), seen);
                functionSeeds(s, functionDir, seen);
                ++statements;
            }
        }
    }
    // The edge seeds are written after the corpus, so any that repeat a corpus seed are dropped by
    // `seen`.
    for (const char* s : kEdgeSeeds) write(functionDir, QByteArray(s), seen);
    // The extra translator statements are also mined for calls. In TO_CHAR(SYSDATE, ...), SYSDATE
    // is a lone identifier, so its line becomes the fixed date text.
    for (const char* s : kTranslatorSeeds) {
        write(translatorDir, QByteArray(s), seen);
        functionSeeds(QString::fromUtf8(s), functionDir, seen);
    }
    // seen.size() counts distinct seeds across both directories.
    std::printf("%d statements cut into %lld seeds in %s\n", statements, qlonglong(seen.size()), qPrintable(out));
    // Finding no statements, for example from an empty or wrong SQL_DIR, makes the run fail.
    return statements > 0 ? 0 : 1;
}
