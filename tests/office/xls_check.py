#!/usr/bin/python3
"""Reads an .xls workbook with olefile and xlrd (two readers independent of the
writer) and compares it with the expected content, given as JSON:

{"mini": true,                       # optional: stream kept in the mini stream
 "sheets": [{"name": "...",
             "widths": {"0": 7680},  # optional: column width in 1/256 characters
             "rows": [[cell, ...], ...]}]}

cell: null (empty) or {"text": "..."} | {"number": 1.5} | {"bool": true}
      | {"date": [y, m, d, h, n, s]}, with optional "format" (number format text)
      and "bold".

Exit status: 0 when everything matches, 1 with the differences on stdout, 77 when
the readers are not installed.
"""
import json
import sys

try:
    import olefile
    import xlrd
except ImportError:
    sys.exit(77)


def check(xls_path, expected):
    errors = []
    ole = olefile.OleFileIO(xls_path, raise_defects=olefile.DEFECT_INCORRECT)
    if ole.listdir() != [["Workbook"]]:
        errors.append("streams: %r" % ole.listdir())
    size = ole.get_size("Workbook")
    if len(ole.openstream("Workbook").read()) != size:
        errors.append("the Workbook stream does not read back whole")
    if "mini" in expected and (size < ole.minisectorcutoff) != expected["mini"]:
        errors.append("stream of %d bytes: mini stream expected %s" % (size, expected["mini"]))
    ole.close()

    book = xlrd.open_workbook(xls_path, formatting_info=True)
    sheets = expected["sheets"]
    names = [s.name for s in book.sheets()]
    if names != [s["name"] for s in sheets]:
        errors.append("sheets %r" % names)
        return errors
    for sheet, exp in zip(book.sheets(), sheets):
        rows = exp["rows"]
        ncols = max((len(r) for r in rows), default=0)
        if (sheet.nrows, sheet.ncols) != (len(rows), ncols):
            errors.append("%s: %dx%d, expected %dx%d" % (sheet.name, sheet.nrows, sheet.ncols, len(rows), ncols))
            continue
        for col, width in exp.get("widths", {}).items():
            info = sheet.colinfo_map.get(int(col))
            got = info.width if info else None
            if got != width:
                errors.append("%s column %s width %r, expected %r" % (sheet.name, col, got, width))
        for r, row in enumerate(rows):
            for c in range(ncols):
                want = row[c] if c < len(row) else None
                errors.extend(check_cell(book, sheet, r, c, want))
    return errors


def check_cell(book, sheet, r, c, want):
    where = "%s!%d,%d" % (sheet.name, r, c)
    cell = sheet.cell(r, c)
    if want is None:
        if cell.ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
            return ["%s: %r, expected empty" % (where, cell.value)]
        return []
    out = []
    if "text" in want:
        if cell.ctype != xlrd.XL_CELL_TEXT or cell.value != want["text"]:
            out.append("%s: %r (type %d), expected text %r" % (where, cell.value[:40] if isinstance(cell.value, str) else cell.value, cell.ctype, want["text"][:40]))
    elif "number" in want:
        if cell.ctype != xlrd.XL_CELL_NUMBER or cell.value != want["number"]:
            out.append("%s: %r (type %d), expected number %r" % (where, cell.value, cell.ctype, want["number"]))
    elif "bool" in want:
        if cell.ctype != xlrd.XL_CELL_BOOLEAN or bool(cell.value) != want["bool"]:
            out.append("%s: %r (type %d), expected %r" % (where, cell.value, cell.ctype, want["bool"]))
    elif "date" in want:
        if cell.ctype != xlrd.XL_CELL_DATE:
            out.append("%s: type %d, expected a date" % (where, cell.ctype))
        else:
            got = list(xlrd.xldate_as_tuple(cell.value, book.datemode))
            if got != want["date"]:
                out.append("%s: %r, expected %r" % (where, got, want["date"]))
    xf = book.xf_list[cell.xf_index]
    if "format" in want:
        fmt = book.format_map[xf.format_key].format_str
        if fmt != want["format"]:
            out.append("%s: format %r, expected %r" % (where, fmt, want["format"]))
    if "bold" in want and bool(book.font_list[xf.font_index].bold) != want["bold"]:
        out.append("%s: bold %r" % (where, not want["bold"]))
    return out


def main():
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    errors = check(sys.argv[1], expected)
    for e in errors[:50]:
        print(e)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
