// Workbooks written by XlsWriter, read back with libfreexl (an independent
// reader of the .xls format).
#include "office/xlswriter.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <freexl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using rg::office::Error;
using rg::office::XlsWriter;

// Read access to a workbook through freexl.
class Workbook {
public:
    explicit Workbook(const QString& path)
    {
        status_ = freexl_open(QFile::encodeName(path).constData(), &handle_);
    }
    ~Workbook()
    {
        if (handle_)
            freexl_close(handle_);
    }
    int status() const { return status_; }
    unsigned info(unsigned short what) const
    {
        unsigned v = 0;
        EXPECT_EQ(freexl_get_info(handle_, what, &v), FREEXL_OK) << what;
        return v;
    }
    QString sheetName(unsigned short i) const
    {
        const char* name = nullptr;
        EXPECT_EQ(freexl_get_worksheet_name(handle_, i, &name), FREEXL_OK);
        return QString::fromUtf8(name);
    }
    // Selects a sheet; returns its rows and columns.
    std::pair<unsigned, unsigned> select(unsigned short i) const
    {
        EXPECT_EQ(freexl_select_active_worksheet(handle_, i), FREEXL_OK);
        unsigned rows = 0;
        unsigned short cols = 0;
        EXPECT_EQ(freexl_worksheet_dimensions(handle_, &rows, &cols), FREEXL_OK);
        return {rows, cols};
    }
    FreeXL_CellValue cell(unsigned row, unsigned short col) const
    {
        FreeXL_CellValue v{};
        EXPECT_EQ(freexl_get_cell_value(handle_, row, col, &v), FREEXL_OK) << row << "," << col;
        return v;
    }

private:
    const void* handle_ = nullptr;
    int status_ = -1;
};

// What a cell should read back as.
struct Expect {
    enum Kind { Null, Number, Text, Date, DateTime, Time } kind = Null;
    double number = 0;
    QString text;

    static Expect null() { return {}; }
    static Expect num(double v) { return {Number, v, {}}; }
    static Expect str(const QString& s) { return {Text, 0, s}; }
    static Expect date(const char* iso) { return {Date, 0, QString::fromLatin1(iso)}; }
    static Expect stamp(const char* iso) { return {DateTime, 0, QString::fromLatin1(iso)}; }
    static Expect time(const char* iso) { return {Time, 0, QString::fromLatin1(iso)}; }
};

void expectCell(const Workbook& book, unsigned row, unsigned short col, const Expect& e)
{
    const FreeXL_CellValue v = book.cell(row, col);
    const std::string where = "cell " + std::to_string(row) + "," + std::to_string(col);
    switch (e.kind) {
    case Expect::Null:
        EXPECT_EQ(v.type, FREEXL_CELL_NULL) << where;
        break;
    case Expect::Number:
        if (v.type == FREEXL_CELL_INT)
            EXPECT_EQ(double(v.value.int_value), e.number) << where;
        else if (v.type == FREEXL_CELL_DOUBLE)
            EXPECT_EQ(v.value.double_value, e.number) << where;
        else
            ADD_FAILURE() << where << ": type " << int(v.type) << " is not a number";
        break;
    case Expect::Text:
        ASSERT_TRUE(v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_TEXT)
            << where << ": type " << int(v.type);
        EXPECT_EQ(QString::fromUtf8(v.value.text_value), e.text) << where;
        break;
    case Expect::Date:
    case Expect::DateTime:
    case Expect::Time: {
        const int type = e.kind == Expect::Date       ? FREEXL_CELL_DATE
                         : e.kind == Expect::DateTime ? FREEXL_CELL_DATETIME
                                                      : FREEXL_CELL_TIME;
        ASSERT_EQ(v.type, type) << where;
        EXPECT_EQ(QString::fromUtf8(v.value.text_value), e.text) << where;
        break;
    }
    }
}

void expectSheet(const Workbook& book, unsigned short sheet, const std::vector<std::vector<Expect>>& grid)
{
    const auto [rows, cols] = book.select(sheet);
    ASSERT_EQ(rows, grid.size());
    ASSERT_EQ(cols, grid.empty() ? 0u : grid[0].size());
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < cols; ++c)
            expectCell(book, r, c, grid[r][c]);
}

class XlsWriterTest : public testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

TEST_F(XlsWriterTest, WritesEveryKindOfValue)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    XlsWriter w;
    w.setHeader({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Valor"),
                 QStringLiteral("Data"), QStringLiteral("Emissão"), QStringLiteral("Hora"),
                 QStringLiteral("Ativo")});
    w.addRow({1, QStringLiteral("Ação à vista"), 1234.5, QDate(2026, 1, 5),
              QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9)), QTime(7, 8, 9), true});
    w.addRow({-2, QStringLiteral("Preço € 5 – Ωmega"), -0.125, QDate(1900, 1, 1),
              QDateTime(QDate(2024, 2, 29), QTime(0, 0)), QVariant(QMetaType(QMetaType::QTime)), false});
    w.addRow({QVariant(qlonglong(9007199254740993)), QStringLiteral(""), nan, QDate(1899, 12, 31),
              QVariant(), QVariant(QMetaType(QMetaType::QString)), 1e300});
    w.addRow({});                                    // a row with no cell
    w.addRow({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
              QStringLiteral("fim")});
    ASSERT_EQ(w.rowCount(), 6);
    w.save(path("valores.xls"));

    const Workbook book(path("valores.xls"));
    ASSERT_EQ(book.status(), FREEXL_OK);
    EXPECT_EQ(book.info(FREEXL_BIFF_VERSION), unsigned(FREEXL_BIFF_VER_8));
    EXPECT_EQ(book.info(FREEXL_BIFF_CODEPAGE), unsigned(FREEXL_BIFF_UTF16LE));
    EXPECT_EQ(book.info(FREEXL_BIFF_DATEMODE), unsigned(FREEXL_BIFF_DATEMODE_1900));
    EXPECT_EQ(book.info(FREEXL_BIFF_SHEET_COUNT), 1u);
    EXPECT_EQ(book.sheetName(0), QStringLiteral("Plan1"));

    using E = Expect;
    const auto nullRow = std::vector<Expect>(7, E::null());
    expectSheet(book, 0, {
        {E::str(QStringLiteral("Código")), E::str(QStringLiteral("Descrição")), E::str(QStringLiteral("Valor")),
         E::str(QStringLiteral("Data")), E::str(QStringLiteral("Emissão")), E::str(QStringLiteral("Hora")),
         E::str(QStringLiteral("Ativo"))},
        {E::num(1), E::str(QStringLiteral("Ação à vista")), E::num(1234.5), E::date("2026-01-05"),
         E::stamp("2026-01-05 07:08:09"), E::time("07:08:09"), E::num(1)},
        {E::num(-2), E::str(QStringLiteral("Preço € 5 – Ωmega")), E::num(-0.125), E::date("1900-01-01"),
         E::date("2024-02-29"), E::null(), E::num(0)},
        // beyond 2^53, not a number, before 1900: as text
        {E::str(QStringLiteral("9007199254740993")), E::null(), E::str(QStringLiteral("NAN")),
         E::str(QStringLiteral("31/12/1899")),
         E::null(), E::null(), E::num(1e300)},
        nullRow,
        {E::null(), E::null(), E::null(), E::null(), E::null(), E::null(), E::str(QStringLiteral("fim"))},
    });
}

TEST_F(XlsWriterTest, WritesDatesAsTextWhenAsked)
{
    XlsWriter w(XlsWriter::DateStyle::Text);
    w.addRow({QDate(2026, 1, 5), QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9)), QTime(23, 59, 58),
              QDateTime(QDate(2026, 1, 5), QTime(0, 0))});
    w.save(path("datas.xls"));

    const Workbook book(path("datas.xls"));
    ASSERT_EQ(book.status(), FREEXL_OK);
    expectSheet(book, 0, {{Expect::str(QStringLiteral("05/01/2026")),
                           Expect::str(QStringLiteral("05/01/2026 07:08:09")),
                           Expect::str(QStringLiteral("23:59:58")),
                           Expect::str(QStringLiteral("05/01/2026"))}});
}

TEST_F(XlsWriterTest, KeepsSheetsApartAndSharesTheirTexts)
{
    XlsWriter w;
    w.addSheet(QStringLiteral("Vendas março"));
    w.setHeader({QStringLiteral("Forma"), QStringLiteral("Valor")});
    w.addRow({QStringLiteral("Dinheiro"), 10.5});
    w.addRow({QStringLiteral("Cartão"), 20});
    w.setColumnFormat(1, QStringLiteral("#,##0.00"));
    w.addRow({QStringLiteral("Dinheiro"), 1234567.891});
    w.addSheet(QStringLiteral("Resumo"));
    w.setColumnWidth(0, 30);
    w.addRow({QStringLiteral("Dinheiro"), QStringLiteral("Total")});
    EXPECT_EQ(w.sheetCount(), 2);
    w.save(path("planilhas.xls"));

    const Workbook book(path("planilhas.xls"));
    ASSERT_EQ(book.status(), FREEXL_OK);
    EXPECT_EQ(book.info(FREEXL_BIFF_SHEET_COUNT), 2u);
    // Each distinct text is stored once.
    EXPECT_EQ(book.info(FREEXL_BIFF_STRING_COUNT), 5u);
    EXPECT_EQ(book.sheetName(0), QStringLiteral("Vendas março"));
    EXPECT_EQ(book.sheetName(1), QStringLiteral("Resumo"));
    using E = Expect;
    expectSheet(book, 0, {{E::str(QStringLiteral("Forma")), E::str(QStringLiteral("Valor"))},
                          {E::str(QStringLiteral("Dinheiro")), E::num(10.5)},
                          {E::str(QStringLiteral("Cartão")), E::num(20)},
                          {E::str(QStringLiteral("Dinheiro")), E::num(1234567.891)}});
    expectSheet(book, 1, {{E::str(QStringLiteral("Dinheiro")), E::str(QStringLiteral("Total"))}});
}

TEST_F(XlsWriterTest, TextsSurviveTheRecordSplits)
{
    // The string table is cut into records of at most 8,224 bytes: short texts of
    // one and two bytes per character, then long ones, so that texts start and
    // break at record boundaries in both widths. (freexl reads texts cut at most
    // once; longer ones were checked with other readers.)
    QString wide;
    for (int i = 0; i < 4000; ++i)
        wide.append(i % 2 ? QChar(u'€') : QChar(u'ç'));
    std::vector<QString> texts;
    for (int i = 0; i < 700; ++i)
        texts.push_back(i % 3 ? QStringLiteral("Item nº %1").arg(i) : QStringLiteral("Ítem € %1").arg(i));
    texts.push_back(QString(8000, u'a'));
    texts.push_back(wide);
    for (int i = 0; i < 700; ++i)
        texts.push_back(QStringLiteral("Observação %1 ").repeated(i % 7 + 1).arg(i));
    texts.push_back(QString(8100, u'b'));
    texts.push_back(wide + QStringLiteral("fim"));

    XlsWriter w;
    std::vector<std::vector<Expect>> grid;
    for (const QString& t : texts) {
        w.addRow({t});
        grid.push_back({Expect::str(t)});
    }
    w.save(path("textos.xls"));

    const Workbook book(path("textos.xls"));
    ASSERT_EQ(book.status(), FREEXL_OK);
    expectSheet(book, 0, grid);
}

TEST_F(XlsWriterTest, FillsASheetToTheFormatsLimit)
{
    // 65,536 rows of eight cells make a file of about 10 MB, whose FAT needs more
    // sectors than the compound file header can list.
    constexpr int cols = 8;
    XlsWriter w;
    w.setHeader({QStringLiteral("Linha"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                 QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G")});
    for (int r = 1; r < XlsWriter::kMaxRows; ++r) {
        QVariantList row{QStringLiteral("Linha %1").arg(r)};
        for (int c = 1; c < cols; ++c)
            row.append(r * 10 + c + 0.25);
        w.addRow(row);
    }
    EXPECT_EQ(w.rowCount(), XlsWriter::kMaxRows);
    try {
        w.addRow({1});
        ADD_FAILURE() << "a row beyond the limit was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A planilha \"Plan1\" excede o limite de 65.536 linhas do formato .xls."));
    }
    EXPECT_EQ(w.rowCount(), XlsWriter::kMaxRows);
    w.save(path("grande.xls"));

    const Workbook book(path("grande.xls"));
    ASSERT_EQ(book.status(), FREEXL_OK);
    EXPECT_GT(book.info(FREEXL_CFBF_FAT_COUNT), 109u * 128u);
    EXPECT_EQ(book.info(FREEXL_BIFF_STRING_COUNT), unsigned(XlsWriter::kMaxRows - 1 + cols));
    const auto [rows, columns] = book.select(0);
    ASSERT_EQ(rows, unsigned(XlsWriter::kMaxRows));
    ASSERT_EQ(columns, cols);
    for (unsigned r = 1; r < rows; ++r) {
        expectCell(book, r, 0, Expect::str(QStringLiteral("Linha %1").arg(r)));
        for (unsigned short c = 1; c < cols; ++c)
            expectCell(book, r, c, Expect::num(r * 10 + c + 0.25));
        if (testing::Test::HasFailure())
            break;
    }
}

TEST_F(XlsWriterTest, RefusesWhatTheFormatCannotHold)
{
    {
        XlsWriter w;
        EXPECT_THROW(w.addRow(QVariantList(XlsWriter::kMaxColumns + 1, 1)), Error);
        EXPECT_NO_THROW(w.addRow(QVariantList(XlsWriter::kMaxColumns, 1)));
        EXPECT_THROW(w.addRow({1, QString(XlsWriter::kMaxTextLength + 1, u'x')}), Error);
        EXPECT_THROW(w.addRow({QString(XlsWriter::kMaxTextLength + 1, u'€')}), Error);
        EXPECT_EQ(w.rowCount(), 1); // the refused rows left nothing behind
        EXPECT_THROW(w.setHeader({QStringLiteral("tarde")}), Error);
        w.save(path("limites.xls"));
        const Workbook book(path("limites.xls"));
        ASSERT_EQ(book.status(), FREEXL_OK);
        const auto [rows, cols] = book.select(0);
        EXPECT_EQ(rows, 1u);
        EXPECT_EQ(cols, unsigned(XlsWriter::kMaxColumns));
    }
    const char* badNames[] = {"", "a/b", "a\\b", "a:b", "a?b", "a*b", "[a]", "'a", "a'",
                              "1234567890123456789012345678901x"};
    for (const char* name : badNames) {
        XlsWriter w;
        EXPECT_THROW(w.addSheet(QString::fromUtf8(name)), Error) << name;
    }
    XlsWriter w;
    w.addSheet(QStringLiteral("Março"));
    EXPECT_NO_THROW(w.addSheet(QStringLiteral("1234567890123456789012345678901")));
    EXPECT_THROW(w.addSheet(QStringLiteral("MARÇO")), Error);
}

TEST_F(XlsWriterTest, WritesAnEmptyWorkbook)
{
    XlsWriter w;
    w.save(path("vazio.xls"));
    const Workbook book(path("vazio.xls"));
    ASSERT_EQ(book.status(), FREEXL_OK);
    EXPECT_EQ(book.info(FREEXL_BIFF_SHEET_COUNT), 1u);
    const auto [rows, cols] = book.select(0);
    EXPECT_EQ(rows, 0u);
    EXPECT_EQ(cols, 0u);
}

TEST_F(XlsWriterTest, ReportsAFileItCannotWrite)
{
    XlsWriter w;
    w.addRow({1});
    const QString target = path("sem-pasta/planilha.xls");
    try {
        w.save(target);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(target)))
            << e.what();
    }
}

} // namespace
