#pragma once
// Writes Excel 97-2003 workbooks (.xls): BIFF8 records inside an OLE2 compound
// file, readable by every spreadsheet program.
#include "office/error.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QIODevice;

namespace rg::office {

class XlsWriter {
public:
    static constexpr int kMaxRows = 65536;       // rows of a sheet, header included
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxTextLength = 32767;  // characters of one cell
    static constexpr int kMaxSheetNameLength = 31;

    // How dates, date-times and times are written: as numbers with a date format
    // (the spreadsheet can compute with them) or as the texts "dd/mm/yyyy",
    // "dd/mm/yyyy hh:nn:ss" and "hh:nn:ss".
    enum class DateStyle { Number, Text };

    explicit XlsWriter(DateStyle dates = DateStyle::Number);
    ~XlsWriter();
    XlsWriter(const XlsWriter&) = delete;
    XlsWriter& operator=(const XlsWriter&) = delete;

    // Starts a sheet; the calls below fill the current one. Names are 1 to 31
    // characters without : \ / ? * [ ], not starting or ending with an
    // apostrophe, unique ignoring case; otherwise Error. A writer with no sheet
    // gets one called "Plan1" at the first row.
    void addSheet(const QString& name);

    // The caption row, in bold; only before the first row of the sheet.
    void setHeader(const QStringList& captions);

    // Appends a row. Cells by value type: text (an empty text leaves the cell
    // empty), numbers, Booleans, QDate / QDateTime / QTime (see DateStyle; a
    // date-time at midnight is written as a date; dates before 1900, which the
    // format cannot hold as numbers, as text), null or invalid values leave the
    // cell empty. Whole numbers beyond 2^53 are written as text so no digit
    // changes; NaN and infinities as the texts "NAN", "INF" and "-INF".
    // Error when the sheet already holds kMaxRows rows, the row has more than
    // kMaxColumns values, or a text is longer than kMaxTextLength.
    void addRow(const QVariantList& values);

    // Column width in characters (at most 255) for the current sheet; columns
    // without one get a width that fits their longest value, between 8 and 80
    // characters. Columns outside 0-255 are ignored, as in setColumnFormat.
    void setColumnWidth(int column, double characters);

    // Number format, in the spreadsheet's own notation (for example "#,##0.00"),
    // for the numeric cells of a column of the current sheet added after the
    // call; an empty format goes back to the general one.
    void setColumnFormat(int column, const QString& excelFormat);

    int sheetCount() const;
    int rowCount() const; // rows of the current sheet, header included

    // The whole file.
    void write(QIODevice& device) const;
    // Writes the file in one go (a failure leaves an existing file untouched);
    // Error when the file cannot be written.
    void save(const QString& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace rg::office
