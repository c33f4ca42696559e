#!/usr/bin/python3
"""Reads a workbook with olefile and xlrd and prints what they found as JSON.

Usage: xls_read.py [--lines] FILE
The compound document is opened with olefile (raise_defects=DEFECT_INCORRECT) and the
workbook with xlrd (formatting_info=True, verbosity=1); any "NOTE ***" or "WARNING ***" line
of xlrd's log is a failure. The JSON holds the streams, BIFF version, code page, fonts,
number formats, cell formats (XF) and per sheet its cells (type, value, XF index), merged
ranges, column widths and row heights.
With --lines the same facts come one to a line, each a compact JSON object with sorted keys
and a "kind" ("book", "font", "format", "xf", "sheet", "cell", "merged", "col", "row"), so
that a test can look for one exact line.
Exit status: 0 read cleanly, 1 a reader complained (its lines on stderr), 2 usage.
"""
import io
import json
import sys

import olefile
import xlrd

CELL_TYPES = {
    xlrd.XL_CELL_EMPTY: "empty",
    xlrd.XL_CELL_TEXT: "text",
    xlrd.XL_CELL_NUMBER: "number",
    xlrd.XL_CELL_DATE: "date",
    xlrd.XL_CELL_BOOLEAN: "boolean",
    xlrd.XL_CELL_ERROR: "error",
    xlrd.XL_CELL_BLANK: "blank",
}


def read_ole(path):
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    streams = {"/".join(e): ole.get_size(e) for e in ole.listdir(streams=True, storages=False)}
    ole.close()
    return streams


def font_json(font):
    return {
        "name": font.name, "height": font.height, "weight": font.weight, "bold": font.bold,
        "italic": font.italic, "underline": font.underline_type,
        "struck_out": font.struck_out, "outline": font.outline, "shadow": font.shadow,
        "escapement": font.escapement, "family": font.family, "charset": font.character_set,
        "colour_index": font.colour_index,
    }


def xf_json(xf):
    a, b, p = xf.alignment, xf.border, xf.background
    return {
        "font_index": xf.font_index, "format_key": xf.format_key, "is_style": xf.is_style,
        "parent_style_index": xf.parent_style_index,
        "locked": xf.protection.cell_locked, "hidden": xf.protection.formula_hidden,
        "hor_align": a.hor_align, "vert_align": a.vert_align, "wrap": a.text_wrapped,
        "rotation": a.rotation,
        "border": [b.left_line_style, b.right_line_style, b.top_line_style,
                   b.bottom_line_style],
        "border_colours": [b.left_colour_index, b.right_colour_index, b.top_colour_index,
                           b.bottom_colour_index],
        "pattern": p.fill_pattern, "pattern_colour": p.pattern_colour_index,
        "background_colour": p.background_colour_index,
    }


def sheet_json(sheet):
    cells = []
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            cells.append({"row": r, "col": c, "type": CELL_TYPES[cell.ctype],
                          "value": cell.value, "xf": cell.xf_index})
    return {
        "name": sheet.name, "nrows": sheet.nrows, "ncols": sheet.ncols, "cells": cells,
        "merged": [list(m) for m in sheet.merged_cells],
        "col_widths": {str(c): info.width for c, info in sorted(sheet.colinfo_map.items())},
        "col_hidden": [c for c, info in sorted(sheet.colinfo_map.items()) if info.hidden],
        "row_heights": {str(r): info.height for r, info in sorted(sheet.rowinfo_map.items())},
        "row_hidden": [r for r, info in sorted(sheet.rowinfo_map.items()) if info.hidden],
        "default_col_width": sheet.defcolwidth, "standard_width": sheet.standardwidth,
        "default_row_height": sheet.default_row_height,
        "panes_frozen": sheet.panes_are_frozen, "horz_split_pos": sheet.horz_split_pos,
        "vert_split_pos": sheet.vert_split_pos,
        "show_grid_lines": sheet.show_grid_lines,
    }


def complaints(log_text):
    return [line for line in log_text.splitlines() if "NOTE ***" in line or "WARNING ***" in line]


def as_lines(result):
    def line(kind, **fields):
        fields["kind"] = kind
        return json.dumps(fields, sort_keys=True, ensure_ascii=False)

    out = [line("book", biff_version=result["biff_version"], codepage=result["codepage"],
                nsheets=result["nsheets"], streams=result["streams"], names=result["names"])]
    out += [line("font", index=i, **f) for i, f in enumerate(result["fonts"])]
    out += [line("format", index=int(k), text=v) for k, v in result["formats"].items()]
    out += [line("xf", index=i, **x) for i, x in enumerate(result["xfs"])]
    for sheet in result["sheets"]:
        name = sheet["name"]
        out.append(line("sheet", **{k: v for k, v in sheet.items()
                                    if k not in ("cells", "merged", "col_widths", "row_heights")}))
        out += [line("cell", sheet=name, **c) for c in sheet["cells"]]
        out += [line("merged", sheet=name, range=m) for m in sheet["merged"]]
        out += [line("col", sheet=name, col=int(c), width=w) for c, w in sheet["col_widths"].items()]
        out += [line("row", sheet=name, row=int(r), height=h)
                for r, h in sheet["row_heights"].items()]
    return "\n".join(out)


def open_checked(path):
    """Opens the file with olefile and xlrd as the checks require.

    Returns (streams, book) or prints what the readers said to stderr and returns None.
    """
    try:
        streams = read_ole(path)
    except Exception as error:
        print("olefile: %s: %s" % (type(error).__name__, error), file=sys.stderr)
        return None
    log = io.StringIO()
    try:
        book = xlrd.open_workbook(path, formatting_info=True, verbosity=1, logfile=log)
    except Exception as error:
        sys.stderr.write(log.getvalue())
        print("xlrd: %s: %s" % (type(error).__name__, error), file=sys.stderr)
        return None
    bad = complaints(log.getvalue())
    if bad:
        sys.stderr.write("\n".join(bad) + "\n")
        return None
    return streams, book


def main(argv):
    lines = len(argv) > 1 and argv[1] == "--lines"
    if lines:
        argv = argv[:1] + argv[2:]
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    opened = open_checked(argv[1])
    if opened is None:
        return 1
    streams, book = opened
    try:
        result = {
            "streams": streams,
            "biff_version": book.biff_version,
            "codepage": book.codepage,
            "encoding": book.encoding,
            "nsheets": book.nsheets,
            "fonts": [font_json(f) for f in book.font_list],
            "formats": {str(k): v.format_str for k, v in sorted(book.format_map.items())},
            "xfs": [xf_json(xf) for xf in book.xf_list],
            "palette": {str(k): list(v) if v else None
                        for k, v in sorted(book.colour_map.items())},
            "names": [n.name for n in book.name_obj_list],
            "sheets": [sheet_json(s) for s in book.sheets()],
        }
    except Exception as error:
        print("xlrd: %s: %s" % (type(error).__name__, error), file=sys.stderr)
        return 1
    if lines:
        print(as_lines(result))
    else:
        print(json.dumps(result, indent=1, sort_keys=True, ensure_ascii=False))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
