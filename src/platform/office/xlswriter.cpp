/*
 * Builds a BIFF8 workbook stream in memory and stores it as the "Workbook" stream of a compound
 * file. Added rows are encoded at once into per-sheet cell records, while texts go into one shared
 * string table and number formats and XFs are collected for the whole workbook. The global
 * records, which come first in the stream, are produced only at write time from that collected
 * state. workbookStream writes the globals, then each sheet, patching each BOUNDSHEET with its
 * sheet's offset; each sheet patches its INDEX with its DBCELL positions the same way. Header,
 * width and format calls apply to the latest sheet, so they must follow its addSheet.
 */
#include "office/xlswriter.h"

#include "format/format.h"
#include "office/compoundfile.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSaveFile>
#include <QTime>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace rg::office {

namespace {

// Record types
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kCodePage = 0x0042;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kDateMode = 0x0022;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kFormat = 0x041E;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kBoundSheet = 0x0085;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kExtSst = 0x00FF;
constexpr quint16 kIndex = 0x020B;
constexpr quint16 kDefColWidth = 0x0055;
constexpr quint16 kColInfo = 0x007D;
constexpr quint16 kDimensions = 0x0200;
constexpr quint16 kRow = 0x0208;
constexpr quint16 kDbCell = 0x00D7;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kBoolErr = 0x0205;

// Most data bytes one record may carry; longer SST content goes on in CONTINUE records.
constexpr int kMaxRecordData = 8224;
// Rows are grouped by 32 into blocks, each closed by a DBCELL record.
constexpr int kRowsPerBlock = 32;
// XFs 0 to 14 are style XFs and 15 the default cell XF, all written by writeGlobals; cell XFs from
// xfFor follow from 16.
constexpr quint16 kDefaultXf = 15;
constexpr quint16 kFirstCustomXf = 16;
// Custom number formats are numbered from 164 upward, in order of first use.
constexpr quint16 kFirstCustomFormat = 164;
constexpr quint16 kBoldFont = 5; // font index 4 does not exist in BIFF

void add8(QByteArray& b, quint8 v) { b.append(char(v)); }
void add16(QByteArray& b, quint16 v)
{
    char t[2];
    qToLittleEndian(v, t);
    b.append(t, 2);
}
void add32(QByteArray& b, quint32 v)
{
    char t[4];
    qToLittleEndian(v, t);
    b.append(t, 4);
}
// Writes the IEEE 754 bits of the double in little-endian order.
void addDouble(QByteArray& b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char t[8];
    qToLittleEndian(bits, t);
    b.append(t, 8);
}
// Overwrites four bytes already in b, for offsets that are known only after later records are
// written.
void patch32(QByteArray& b, qsizetype pos, quint32 v) { qToLittleEndian(v, b.data() + pos); }

// The length is stored in 16 bits.
void recordHeader(QByteArray& b, quint16 type, int length)
{
    add16(b, type);
    add16(b, quint16(length));
}

void record(QByteArray& b, quint16 type, const QByteArray& data)
{
    recordHeader(b, type, int(data.size()));
    b.append(data);
}

// One character above 0xFF makes the whole string wide, at two bytes per character; otherwise each
// character takes one byte.
bool needsWide(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

// In narrow mode only the low byte is written, which holds all of the character because needsWide
// found none above 0xFF.
void addChars(QByteArray& b, QStringView s, bool wide)
{
    for (QChar c : s) {
        if (wide)
            add16(b, c.unicode());
        else
            add8(b, quint8(c.unicode()));
    }
}

// Text with a 1-byte length (sheet and font names).
void addShortString(QByteArray& b, const QString& s)
{
    const bool wide = needsWide(s);
    add8(b, quint8(s.size()));
    add8(b, wide ? 1 : 0);
    addChars(b, s, wide);
}

// Text with a 2-byte length (number formats).
void addLongString(QByteArray& b, const QString& s)
{
    const bool wide = needsWide(s);
    add16(b, quint16(s.size()));
    add8(b, wide ? 1 : 0);
    addChars(b, s, wide);
}

// Day count of the 1900 date system (which counts a 29/02/1900 that never was).
std::optional<double> serialOf(const QDate& date)
{
    // Example: 28/02/1900 is 59 days after 31/12/1899, giving serial 59, and 01/03/1900 is 61 days
    // after 30/12/1899, giving 61, so serial 60 is left for the extra day. Dates outside 1900 to
    // 9999 give nullopt, and dateCell then writes text.
    if (!date.isValid() || date < QDate(1900, 1, 1) || date > QDate(9999, 12, 31))
        return std::nullopt;
    if (date < QDate(1900, 3, 1))
        return double(QDate(1899, 12, 31).daysTo(date));
    return double(QDate(1899, 12, 30).daysTo(date));
}

// Milliseconds divided by a full day: 12:00 gives 0.5.
double dayFraction(const QTime& time) { return time.msecsSinceStartOfDay() / 86400000.0; }

// Counts characters of the longest line, not counting carriage returns, so "ab\r\ncde" measures 3.
int longestLine(const QString& s)
{
    int best = 0, run = 0;
    for (QChar c : s) {
        if (c == u'\n') {
            best = std::max(best, run);
            run = 0;
        } else if (c != u'\r') {
            ++run;
        }
    }
    return std::max(best, run);
}

QString sheetLabel(const QString& name) { return QStringLiteral("\"%1\"").arg(name); }

} // namespace

// Holds everything added so far. Cell records are final bytes, while the string table, formats and
// XFs are turned into global records only when the stream is built.
struct XlsWriter::Impl {
    struct Row {
        quint32 offset = 0;   // into Sheet::cells
        quint32 length = 0;   // 0: no cell in the row
        quint16 firstCol = 0;
        quint16 endCol = 0;   // last column + 1
    };
    struct Sheet {
        QString name;
        QByteArray cells;
        std::vector<Row> rows;
        std::vector<double> widths;   // characters; 0 = automatic
        std::vector<int> measured;    // longest value in characters
        std::vector<quint16> numberXf; // 0 = default
    };
    struct Xf {
        quint16 font;
        quint16 format;
    };

    DateStyle dates;
    std::vector<Sheet> sheets;
    // sstIndex maps each text to its position in sst so a repeated text is stored once. sstTotal
    // counts every text cell, repeats included, for the SST header.
    QHash<QString, quint32> sstIndex;
    QStringList sst;
    quint32 sstTotal = 0;
    QStringList formats;      // custom number formats, from index 164
    std::vector<Xf> xfs;      // cell XFs from index 16

    // Linear search; a known format keeps its index, and the third distinct format gets 166.
    quint16 formatIndex(const QString& f)
    {
        const int i = int(formats.indexOf(f));
        if (i >= 0)
            return quint16(kFirstCustomFormat + i);
        formats.append(f);
        return quint16(kFirstCustomFormat + formats.size() - 1);
    }

    // Font and format pairs are deduplicated; the first new pair becomes XF 16.
    quint16 xfFor(quint16 font, quint16 format)
    {
        for (size_t i = 0; i < xfs.size(); ++i)
            if (xfs[i].font == font && xfs[i].format == format)
                return quint16(kFirstCustomXf + i);
        xfs.push_back({font, format});
        return quint16(kFirstCustomXf + xfs.size() - 1);
    }

    // A call that needs a sheet before any addSheet creates "Plan1", so a later addSheet with that
    // name, in any case, is refused as a duplicate.
    Sheet& current()
    {
        if (sheets.empty())
            addSheet(QStringLiteral("Plan1"));
        return sheets.back();
    }

    void addSheet(const QString& name)
    {
        static const QString forbidden = QStringLiteral(":\\/?*[]");
        const bool bad = name.isEmpty() || name.size() > kMaxSheetNameLength
                         || std::any_of(name.begin(), name.end(),
                                        [](QChar c) { return forbidden.contains(c) || c.unicode() < 32; })
                         || name.startsWith(u'\'') || name.endsWith(u'\'');
        if (bad)
            throw Error(QStringLiteral("Nome de planilha inválido: %1.").arg(sheetLabel(name)));
        // Case-insensitive, so "Vendas" and "VENDAS" clash.
        for (const Sheet& s : sheets)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                throw Error(QStringLiteral("Já existe uma planilha chamada %1.").arg(sheetLabel(name)));
        sheets.push_back(Sheet{name, {}, {}, {}, {}, {}});
    }

    // Grows measured on demand and keeps only the largest width per column.
    static void measure(Sheet& s, int col, int chars)
    {
        if (int(s.measured.size()) <= col)
            s.measured.resize(col + 1, 0);
        s.measured[col] = std::max(s.measured[col], chars);
    }

    // Each cell record starts with row, column and XF after its 4-byte header, and length counts
    // these 6 bytes plus the value: a number is 6 + 8 = 14, a string index 6 + 4 = 10, a Boolean 6
    // + 2 = 8.
    void cellHeader(Sheet& s, quint16 type, int length, int row, int col, quint16 xf)
    {
        recordHeader(s.cells, type, length);
        add16(s.cells, quint16(row));
        add16(s.cells, quint16(col));
        add16(s.cells, xf);
    }

    void numberCell(Sheet& s, int row, int col, double v, quint16 xf)
    {
        cellHeader(s, kNumber, 14, row, col, xf);
        addDouble(s.cells, v);
    }

    void textCell(Sheet& s, int row, int col, const QString& text, quint16 xf)
    {
        // Checked before the text enters the table, so a refused text leaves sst unchanged.
        if (text.size() > kMaxTextLength)
            throw Error(QStringLiteral("O texto da linha %1, coluna %2 tem %3 caracteres; o formato .xls "
                                       "aceita no máximo 32.767.")
                            .arg(row + 1)
                            .arg(col + 1)
                            .arg(text.size()));
        auto it = sstIndex.constFind(text);
        quint32 index;
        if (it == sstIndex.constEnd()) {
            index = quint32(sst.size());
            sstIndex.insert(text, index);
            sst.append(text);
        } else {
            index = it.value();
        }
        // Counted per cell, not per distinct text.
        ++sstTotal;
        cellHeader(s, kLabelSst, 10, row, col, xf);
        add32(s.cells, index);
        measure(s, col, longestLine(text));
    }

    void boolCell(Sheet& s, int row, int col, bool value)
    {
        cellHeader(s, kBoolErr, 8, row, col, kDefaultXf);
        add8(s.cells, value ? 1 : 0);
        add8(s.cells, 0); // a Boolean, not an error value
        measure(s, col, 5);
    }

    // Writes one value; returns false when the cell stays empty.
    bool cell(Sheet& s, int row, int col, const QVariant& v, bool header)
    {
        // Null and invalid values leave the cell out, and the row's column span ignores it.
        if (!v.isValid() || v.isNull())
            return false;
        const int type = v.metaType().id();
        // Header text and numbers use the bold font with the General format.
        const quint16 textXf = header ? xfFor(kBoldFont, 0) : kDefaultXf;
        switch (type) {
        case QMetaType::Bool:
            boolCell(s, row, col, v.toBool());
            return true;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: {
            // Beyond 2^53 a double cannot hold every integer, so such values are written as text
            // to keep every digit; 2^53 itself is still a number.
            constexpr qint64 exact = qint64(1) << 53;
            const bool unsignedType = type == QMetaType::ULongLong || type == QMetaType::ULong
                                      || type == QMetaType::UInt;
            if (unsignedType) {
                const qulonglong u = v.toULongLong();
                if (u > qulonglong(exact)) {
                    textCell(s, row, col, QString::number(u), textXf);
                    return true;
                }
                return number(s, row, col, double(u), header);
            }
            const qlonglong i = v.toLongLong();
            if (i > exact || i < -exact) {
                textCell(s, row, col, QString::number(i), textXf);
                return true;
            }
            return number(s, row, col, double(i), header);
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return number(s, row, col, v.toDouble(), header);
        case QMetaType::QDate:
            return dateCell(s, row, col, v.toDate(), QTime(), false, textXf);
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            if (!dt.isValid())
                return false;
            return dateCell(s, row, col, dt.date(), dt.time(), true, textXf);
        }
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            if (!t.isValid())
                return false;
            // A time alone becomes text in Text mode, otherwise a fraction of a day shown as
            // hh:mm:ss.
            if (dates == DateStyle::Text) {
                textCell(s, row, col, fmt::longTimeText(t), textXf);
            } else {
                numberCell(s, row, col, dayFraction(t), xfFor(0, formatIndex(QStringLiteral("hh:mm:ss"))));
                measure(s, col, 8);
            }
            return true;
        }
        default: {
            // Any other type falls back to toString; an empty result leaves the cell empty.
            const QString text = v.toString();
            if (text.isEmpty())
                return false;
            textCell(s, row, col, text, textXf);
            return true;
        }
        }
    }

    bool number(Sheet& s, int row, int col, double v, bool header)
    {
        if (!std::isfinite(v)) {
            // The format has no such numbers: show them as the grid does.
            textCell(s, row, col, fmt::generalFloat(v), header ? xfFor(kBoldFont, 0) : kDefaultXf);
            return true;
        }
        quint16 xf = header ? xfFor(kBoldFont, 0) : kDefaultXf;
        // A column format from setColumnFormat applies only to non-header cells; header numbers
        // stay bold General.
        if (!header && col < int(s.numberXf.size()) && s.numberXf[col])
            xf = s.numberXf[col];
        numberCell(s, row, col, v, xf);
        // The width estimate starts from the 15-digit text. A formatted number adds a third plus 3
        // for separators and decimals, so 1234567 measures 7 + 2 + 3 = 12.
        const int chars = int(QString::number(v, 'g', 15).size());
        measure(s, col, xf == kDefaultXf ? chars : chars + chars / 3 + 3);
        return true;
    }

    bool dateCell(Sheet& s, int row, int col, const QDate& date, const QTime& time, bool hasTime,
                  quint16 textXf)
    {
        if (!date.isValid())
            return false;
        // Midnight counts as no time, so a QDateTime at 00:00:00 is shown as a date only.
        const bool withTime = hasTime && time.isValid() && time.msecsSinceStartOfDay() != 0;
        const auto serial = serialOf(date);
        // Text mode, or a date outside the serial range, writes the formatted text instead.
        if (dates == DateStyle::Text || !serial) {
            const QString text = withTime ? fmt::dateTimeText(QDateTime(date, time)) : fmt::dateText(date);
            textCell(s, row, col, text, textXf);
            return true;
        }
        if (withTime) {
            numberCell(s, row, col, *serial + dayFraction(time),
                       xfFor(0, formatIndex(QStringLiteral("dd/mm/yyyy hh:mm:ss"))));
            measure(s, col, 19);
        } else {
            numberCell(s, row, col, *serial, xfFor(0, formatIndex(QStringLiteral("dd/mm/yyyy"))));
            measure(s, col, 10);
        }
        return true;
    }

    void addRow(const QVariantList& values, bool header)
    {
        Sheet& s = current();
        // Checked against rows already stored, empty rows included, because every row keeps its
        // index.
        if (int(s.rows.size()) >= kMaxRows)
            throw Error(QStringLiteral("A planilha %1 excede o limite de 65.536 linhas do formato .xls.")
                            .arg(sheetLabel(s.name)));
        if (values.size() > kMaxColumns)
            throw Error(QStringLiteral("A linha tem %1 colunas; o formato .xls aceita no máximo 256.")
                            .arg(values.size()));
        // The row's index is its position in rows. A row with no cells is still stored, with
        // length 0, and skipped only when the sheet is written.
        const int row = int(s.rows.size());
        Row r;
        r.offset = quint32(s.cells.size());
        bool any = false;
        const quint32 sstBefore = sstTotal;
        try {
            for (int col = 0; col < int(values.size()); ++col) {
                if (cell(s, row, col, values[col], header)) {
                    if (!any)
                        r.firstCol = quint16(col);
                    any = true;
                    r.endCol = quint16(col + 1);
                }
            }
        } catch (...) {
            // Leave the sheet as it was before the row (strings already added to
            // the shared table stay, unused, which is harmless).
            s.cells.truncate(r.offset);
            sstTotal = sstBefore;
            throw;
        }
        // The row's length is the number of bytes its cell records added to cells.
        r.length = quint32(s.cells.size()) - r.offset;
        s.rows.push_back(r);
    }

    QByteArray workbookStream() const;
    void writeGlobals(QByteArray& w, std::vector<qsizetype>& sheetOffsetPatches) const;
    void writeSst(QByteArray& w) const;
    void writeSheet(QByteArray& w, const Sheet& s, bool first) const;
};

// Writes BOF, code page, window, date mode, fonts, formats, XFs, style, one BOUNDSHEET per sheet,
// SST and EOF in that order. For each sheet, patches receives the stream position of its
// BOUNDSHEET offset field.
void XlsWriter::Impl::writeGlobals(QByteArray& w, std::vector<qsizetype>& patches) const
{
    QByteArray d;
    // BOF: BIFF8 workbook globals
    add16(d, 0x0600);
    add16(d, 0x0005);
    add16(d, 0x0DBB);
    add16(d, 0x07CC);
    add32(d, 0);
    add32(d, 0x00000006);
    record(w, kBof, d);

    d.clear();
    add16(d, 1200); // UTF-16
    record(w, kCodePage, d);

    d.clear();
    add16(d, 0);      // x
    add16(d, 0);      // y
    add16(d, 0x4000); // width
    add16(d, 0x2000); // height
    add16(d, 0x0038); // scroll bars and sheet tabs shown
    add16(d, 0);      // active sheet
    add16(d, 0);      // first visible tab
    add16(d, 1);      // selected tabs
    add16(d, 600);    // tab bar width ratio
    record(w, kWindow1, d);

    d.clear();
    add16(d, 0); // 1900 date system
    record(w, kDateMode, d);

    auto font = [&](bool bold) {
        QByteArray f;
        add16(f, 200);    // 10 pt in twips
        add16(f, bold ? 1 : 0); // old readers take bold from here, new ones from the weight
        add16(f, 0x7FFF); // automatic colour
        add16(f, bold ? 700 : 400);
        add16(f, 0);      // no super/subscript
        add8(f, 0);       // no underline
        add8(f, 0);       // family
        add8(f, 0);       // character set
        add8(f, 0);
        addShortString(f, QStringLiteral("Arial"));
        record(w, kFont, f);
    };
    // The four plain fonts take indexes 0 to 3, and the bold one is read as index 5.
    for (int i = 0; i < 4; ++i)
        font(false);
    font(true); // index 5

    // FORMAT records carry the indexes formatIndex handed out, from 164 in registration order.
    for (int i = 0; i < formats.size(); ++i) {
        d.clear();
        add16(d, quint16(kFirstCustomFormat + i));
        addLongString(d, formats[i]);
        record(w, kFormat, d);
    }

    auto xf = [&](quint16 font, quint16 format, bool style, quint8 used) {
        QByteArray x;
        add16(x, font);
        add16(x, format);
        add16(x, style ? 0xFFF5 : 0x0001); // locked; a style XF has no parent
        add8(x, 0x20);                      // bottom aligned
        add8(x, 0);
        add8(x, 0);
        add8(x, used);
        add32(x, 0);                        // no borders
        add32(x, 0);
        add16(x, 0x20C0);                   // automatic pattern colours
        record(w, kXf, x);
    };
    // XF 0 and the fourteen after it are style XFs, and 15 is the cell default named by
    // kDefaultXf; each xfs entry then follows, from 16.
    xf(0, 0, true, 0);
    for (int i = 1; i < 15; ++i)
        xf(0, 0, true, 0xF4);
    xf(0, 0, false, 0); // 15: default cell format
    for (const Xf& x : xfs) {
        // used gets one flag when the XF has its own number format and another when it has its own
        // font.
        quint8 used = 0;
        if (x.format)
            used |= 0x04;
        if (x.font)
            used |= 0x08;
        xf(x.font, x.format, false, used);
    }

    d.clear();
    add16(d, 0x8000); // built-in style on XF 0
    add8(d, 0);       // "Normal"
    add8(d, 0xFF);
    record(w, kStyle, d);

    for (const Sheet& s : sheets) {
        d.clear();
        add32(d, 0); // position of the sheet's BOF, patched later
        add8(d, 0);  // visible
        add8(d, 0);  // worksheet
        addShortString(d, s.name);
        // The +4 skips the record header and lands on the offset field that workbookStream later
        // fills.
        patches.push_back(w.size() + 4);
        record(w, kBoundSheet, d);
    }

    writeSst(w);

    record(w, kEof, {});
}

void XlsWriter::Impl::writeSst(QByteArray& w) const
{
    const int unique = int(sst.size());
    // At least 8 strings per bucket and at most about 128 buckets: 1000 strings give
    // (1000+127)/128 = 8 per bucket, and 2000 give 16.
    const int perBucket = std::max(8, (unique + 127) / 128);
    struct Bucket {
        quint32 streamPos;
        quint16 recordOffset;
    };
    std::vector<Bucket> buckets;

    QByteArray rec;
    quint16 type = kSst;
    // Writes the pending bytes as the SST record the first time and as CONTINUE records after
    // that.
    auto flush = [&] {
        record(w, type, rec);
        rec.clear();
        type = kContinue;
    };
    add32(rec, sstTotal);
    add32(rec, quint32(unique));
    for (int i = 0; i < unique; ++i) {
        const QString& s = sst[i];
        const bool wide = needsWide(s);
        const int charSize = wide ? 2 : 1;
        // The length and flags stay with the first character.
        if (kMaxRecordData - rec.size() < 3 + charSize)
            flush();
        if (i % perBucket == 0)
            buckets.push_back({quint32(w.size() + 4 + rec.size()), quint16(4 + rec.size())});
        add16(rec, quint16(s.size()));
        add8(rec, wide ? 1 : 0);
        int pos = 0;
        const int len = int(s.size());
        for (;;) {
            // room counts whole characters, so a wide string never splits a character between
            // records.
            const int room = int(kMaxRecordData - rec.size()) / charSize;
            const int n = std::min(room, len - pos);
            addChars(rec, QStringView(s).mid(pos, n), wide);
            pos += n;
            if (pos >= len)
                break;
            flush();
            add8(rec, wide ? 1 : 0); // a continued string restates its width
        }
    }
    // The last record is always written, even when the table is empty.
    flush();

    QByteArray ext;
    add16(ext, quint16(perBucket));
    for (const Bucket& b : buckets) {
        add32(ext, b.streamPos);
        add16(ext, b.recordOffset);
        add16(ext, 0);
    }
    record(w, kExtSst, ext);
}

// Writes one worksheet: BOF, INDEX, default and per-column widths, DIMENSIONS, then for each
// 32-row block its ROW records, cell records and DBCELL, then WINDOW2 and EOF.
void XlsWriter::Impl::writeSheet(QByteArray& w, const Sheet& s, bool first) const
{
    QByteArray d;
    add16(d, 0x0600);
    add16(d, 0x0010); // worksheet
    add16(d, 0x0DBB);
    add16(d, 0x07CC);
    add32(d, 0);
    add32(d, 0x00000006);
    record(w, kBof, d);

    // Used rows and columns; blocks of 32 rows that hold cells.
    int firstRow = -1, lastRow = -1, firstCol = kMaxColumns, endCol = 0;
    std::vector<int> blocks;
    for (int r = 0; r < int(s.rows.size()); ++r) {
        const Row& row = s.rows[r];
        if (!row.length)
            continue;
        if (firstRow < 0)
            firstRow = r;
        lastRow = r;
        firstCol = std::min<int>(firstCol, row.firstCol);
        endCol = std::max<int>(endCol, row.endCol);
        // Block numbers come in ascending order, one for each run of 32 rows that holds a cell.
        if (blocks.empty() || blocks.back() != r / kRowsPerBlock)
            blocks.push_back(r / kRowsPerBlock);
    }
    const bool empty = firstRow < 0;

    // INDEX, patched once the DBCELL positions are known.
    const qsizetype indexPos = w.size();
    d.clear();
    add32(d, 0);
    add32(d, empty ? 0 : quint32(firstRow));
    // Both INDEX and DIMENSIONS store the row after the last used one.
    add32(d, empty ? 0 : quint32(lastRow + 1));
    add32(d, 0); // DEFCOLWIDTH position
    // One placeholder per block, overwritten later with that block's DBCELL position.
    for (size_t i = 0; i < blocks.size(); ++i)
        add32(d, 0);
    record(w, kIndex, d);

    // indexPos + 4 + 12 is the DEFCOLWIDTH slot: after the record header and three 32-bit fields.
    patch32(w, indexPos + 4 + 12, quint32(w.size()));
    d.clear();
    add16(d, 8);
    record(w, kDefColWidth, d);

    // One COLINFO for every column that has a set width, a measurement or a cell.
    const int columns = std::max<int>({int(s.widths.size()), int(s.measured.size()), endCol});
    for (int c = 0; c < columns; ++c) {
        double chars = c < int(s.widths.size()) ? s.widths[c] : 0;
        if (chars <= 0) {
            const int measured = c < int(s.measured.size()) ? s.measured[c] : 0;
            // Automatic width: the measured characters plus 2, kept within 8 to 80, so an
            // unmeasured column gets 8.
            chars = std::clamp(measured + 2, 8, 80);
        }
        d.clear();
        add16(d, quint16(c));
        add16(d, quint16(c));
        // Width is stored in 1/256 of a character and capped at 255 characters: 12.5 gives 3200.
        add16(d, quint16(std::lround(std::min(chars, 255.0) * 256)));
        add16(d, kDefaultXf);
        add16(d, 0);
        add16(d, 0);
        record(w, kColInfo, d);
    }

    d.clear();
    add32(d, empty ? 0 : quint32(firstRow));
    add32(d, empty ? 0 : quint32(lastRow + 1));
    add16(d, empty ? 0 : quint16(firstCol));
    add16(d, empty ? 0 : quint16(endCol));
    add16(d, 0);
    record(w, kDimensions, d);

    std::vector<quint32> dbCells;
    size_t r = 0;
    for (int block : blocks) {
        const int blockEnd = (block + 1) * kRowsPerBlock;
        std::vector<int> rows;
        // r carries over from block to block, so each row is visited once overall.
        for (; r < s.rows.size() && int(r) < blockEnd; ++r)
            if (s.rows[r].length)
                rows.push_back(int(r));
        const qsizetype rowsStart = w.size();
        for (int ri : rows) {
            const Row& row = s.rows[ri];
            d.clear();
            add16(d, quint16(ri));
            add16(d, row.firstCol);
            add16(d, row.endCol);
            add16(d, 0x00FF); // default height
            add16(d, 0);
            add16(d, 0);
            add16(d, 0x0100);
            add16(d, kDefaultXf);
            record(w, kRow, d);
        }
        std::vector<qsizetype> cellStarts;
        for (int ri : rows) {
            const Row& row = s.rows[ri];
            cellStarts.push_back(w.size());
            w.append(s.cells.constData() + row.offset, row.length);
        }
        // DBCELL holds the distance back to the block's first ROW record, then for each row the
        // gap between cell starts. The first gap is measured from the end of the first ROW record
        // (20 bytes in), the others from the previous row's cells.
        const qsizetype dbCellPos = w.size();
        d.clear();
        add32(d, quint32(dbCellPos - rowsStart));
        for (size_t i = 0; i < cellStarts.size(); ++i) {
            const qsizetype from = i == 0 ? rowsStart + 20 : cellStarts[i - 1];
            add16(d, quint16(cellStarts[i] - from));
        }
        record(w, kDbCell, d);
        dbCells.push_back(quint32(dbCellPos));
    }
    // +16 skips the header and the four fixed INDEX fields to reach the block slots.
    for (size_t i = 0; i < dbCells.size(); ++i)
        patch32(w, indexPos + 4 + 16 + 4 * qsizetype(i), dbCells[i]);

    d.clear();
    add16(d, first ? 0x06B6 : 0x00B6); // grid, headers, zeros; the first sheet selected
    add16(d, 0);
    add16(d, 0);
    add16(d, 64); // automatic grid colour
    add16(d, 0);
    add16(d, 0);
    add16(d, 0);
    add32(d, 0);
    record(w, kWindow2, d);

    record(w, kEof, {});
}

QByteArray XlsWriter::Impl::workbookStream() const
{
    QByteArray w;
    std::vector<qsizetype> patches;
    writeGlobals(w, patches);
    for (size_t i = 0; i < sheets.size(); ++i) {
        // The sheet's BOF lands at the current end of w, which is the offset its BOUNDSHEET must
        // hold.
        patch32(w, patches[i], quint32(w.size()));
        writeSheet(w, sheets[i], i == 0);
    }
    return w;
}

XlsWriter::XlsWriter(DateStyle dates) : d(std::make_unique<Impl>())
{
    d->dates = dates;
}

XlsWriter::~XlsWriter() = default;

void XlsWriter::addSheet(const QString& name) { d->addSheet(name); }

// The header is row 0 of the current sheet, in bold, and is refused once that sheet has any row.
void XlsWriter::setHeader(const QStringList& captions)
{
    if (!d->current().rows.empty())
        throw Error(QStringLiteral("O cabeçalho deve ser definido antes das linhas da planilha."));
    QVariantList values;
    values.reserve(captions.size());
    for (const QString& c : captions)
        values.append(c);
    d->addRow(values, true);
}

void XlsWriter::addRow(const QVariantList& values) { d->addRow(values, false); }

// Out-of-range columns are ignored, and a width of 0 or less means automatic.
void XlsWriter::setColumnWidth(int column, double characters)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    Impl::Sheet& s = d->current();
    if (int(s.widths.size()) <= column)
        s.widths.resize(column + 1, 0);
    s.widths[column] = characters;
}

void XlsWriter::setColumnFormat(int column, const QString& excelFormat)
{
    if (column < 0 || column >= kMaxColumns)
        return;
    Impl::Sheet& s = d->current();
    if (int(s.numberXf.size()) <= column)
        s.numberXf.resize(column + 1, 0);
    // An empty format sets the column back to General.
    s.numberXf[column] = excelFormat.isEmpty() ? 0 : d->xfFor(0, d->formatIndex(excelFormat));
}

int XlsWriter::sheetCount() const { return int(d->sheets.size()); }

// Counts the latest sheet's rows, header included.
int XlsWriter::rowCount() const { return d->sheets.empty() ? 0 : int(d->sheets.back().rows.size()); }

void XlsWriter::write(QIODevice& device) const
{
    QByteArray stream;
    if (d->sheets.empty()) {
        // A workbook needs at least one sheet.
        Impl blank = *d;
        blank.current();
        stream = blank.workbookStream();
    } else {
        stream = d->workbookStream();
    }
    if (!writeCompoundFile(device, QStringLiteral("Workbook"), stream))
        throw Error(QStringLiteral("Não foi possível gravar a planilha: %1").arg(device.errorString()));
}

void XlsWriter::save(const QString& path) const
{
    // QSaveFile writes to a temporary file, and only commit replaces the target.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
    try {
        write(file);
    } catch (const Error&) {
        // The partial file is dropped, and the message reports the file's error string rather than
        // the caught Error's text.
        file.cancelWriting();
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
    }
    if (!file.commit())
        throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, file.errorString()));
}

} // namespace rg::office
