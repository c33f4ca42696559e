#!/usr/bin/python3
"""Reads the first sheet of a workbook with xlrd and prints it as tab-separated lines.

Usage: sheet_dump.py FILE
Lines:
  book  BIFF_VERSION               (80 for BIFF8, 50 for BIFF5)
  sheet NAME                       (UTF-8)
  grid  PRINTGRIDLINES GRIDSET WINDOW2_OPTIONS   (the sheet's records as written, -1 missing)
  cell  ROW COL TYPE VALUE NUMFMT FONT HEIGHT_PT WEIGHT ITALIC UNDERLINE FONT_COLOUR
        HALIGN VALIGN WRAP BORDERS PATTERN PATTERN_COLOUR
  merge ROW1 ROW2 COL1 COL2        (last row and column included)
  width COL WIDTH_256              (column width in 1/256 character)
  height ROW TWIPS
  palette INDEX R,G,B
Dates are printed as yyyy-mm-dd[ hh:mm:ss], numbers with repr(). Text is UTF-8 with tabs,
carriage returns and line feeds shown as \\t, \\r and \\n.
The compound document and the workbook are opened as tools/readers/xls_read.py opens them
(olefile with DEFECT_INCORRECT, xlrd with formatting_info and verbosity 1).
Exit status: 0 read cleanly, 1 olefile or xlrd failed or xlrd logged a NOTE or WARNING,
2 usage.
"""
import os
import sys

import olefile
import xlrd

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "readers"))
from xls_read import open_checked  # noqa: E402


def text(value):
    return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def cell_value(book, cell):
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return "number", repr(cell.value)
    if cell.ctype == xlrd.XL_CELL_DATE:
        y, m, d, hh, mm, ss = xlrd.xldate_as_tuple(cell.value, book.datemode)
        if (hh, mm, ss) == (0, 0, 0):
            return "date", "%04d-%02d-%02d" % (y, m, d)
        if (y, m, d) == (0, 0, 0):
            return "time", "%02d:%02d:%02d" % (hh, mm, ss)
        return "datetime", "%04d-%02d-%02d %02d:%02d:%02d" % (y, m, d, hh, mm, ss)
    if cell.ctype == xlrd.XL_CELL_TEXT:
        return "text", text(cell.value)
    if cell.ctype == xlrd.XL_CELL_BLANK:
        return "blank", ""
    return "other", text(str(cell.value))


def grid_records(path):
    """The values of the first sheet's PRINTGRIDLINES, GRIDSET and WINDOW2 option word."""
    ole = olefile.OleFileIO(path)
    stream = "Workbook" if ole.exists("Workbook") else "Book"
    data = ole.openstream(stream).read()
    ole.close()
    found = {0x002B: -1, 0x0082: -1, 0x023E: -1}
    pos, in_sheet = 0, False
    while pos + 4 <= len(data):
        number = int.from_bytes(data[pos:pos + 2], "little")
        size = int.from_bytes(data[pos + 2:pos + 4], "little")
        body = data[pos + 4:pos + 4 + size]
        pos += 4 + size
        if number == 0x0809 and len(body) >= 4:
            in_sheet = int.from_bytes(body[2:4], "little") == 0x0010
        elif number == 0x000A and in_sheet:
            break
        elif in_sheet and number in found and len(body) >= 2:
            found[number] = int.from_bytes(body[0:2], "little")
    return found[0x002B], found[0x0082], found[0x023E]


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    opened = open_checked(argv[1])
    if opened is None:
        return 1
    book = opened[1]
    sheet = book.sheet_by_index(0)
    out = ["book\t%d" % book.biff_version, "sheet\t%s" % text(sheet.name),
           "grid\t%d\t%d\t%d" % grid_records(argv[1])]
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            kind, value = cell_value(book, cell)
            xf = book.xf_list[cell.xf_index]
            font = book.font_list[xf.font_index]
            fmt = book.format_map[xf.format_key].format_str
            a, b, p = xf.alignment, xf.border, xf.background
            borders = "%d,%d,%d,%d" % (b.left_line_style, b.right_line_style, b.top_line_style,
                                       b.bottom_line_style)
            out.append("\t".join(str(x) for x in (
                "cell", r, c, kind, value, text(fmt), font.name, font.height / 20.0,
                font.weight, int(font.italic), font.underline_type, font.colour_index,
                a.hor_align, a.vert_align, a.text_wrapped, borders, p.fill_pattern,
                p.pattern_colour_index)))
    for r1, r2, c1, c2 in sheet.merged_cells:
        out.append("merge\t%d\t%d\t%d\t%d" % (r1, r2 - 1, c1, c2 - 1))
    for c, info in sorted(sheet.colinfo_map.items()):
        out.append("width\t%d\t%d" % (c, info.width))
    for r, info in sorted(sheet.rowinfo_map.items()):
        out.append("height\t%d\t%d" % (r, info.height))
    for k, v in sorted(book.colour_map.items()):
        if v and 8 <= k <= 63:
            out.append("palette\t%d\t%d,%d,%d" % (k, v[0], v[1], v[2]))
    sys.stdout.write("\n".join(out) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
