#!/usr/bin/python3
"""Prints the globals that tools/readers/xls_read.py reported, one fact per line.

Usage: xlrd_summary.py JSON_FILE
Lines: "font <i> <name> <height> <weight> <italic> <underline> <colour>",
"format <index> <text>" (indexes 164 and up), "xf <i> <font> <format> <style>",
"colour <index> <r> <g> <b>" (indexes 8 to 63), "sheet <i> <name>", "name <text>".
"""
import json
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    book = json.load(f)
for i, font in enumerate(book["fonts"]):
    print("font %d %s %d %d %d %d %d" % (i, font["name"], font["height"], font["weight"],
                                         font["italic"], font["underline"],
                                         font["colour_index"]))
for key, text in sorted(book["formats"].items(), key=lambda kv: int(kv[0])):
    if int(key) >= 164:
        print("format %s %s" % (key, text))
for i, xf in enumerate(book["xfs"]):
    print("xf %d %d %d %d" % (i, xf["font_index"], xf["format_key"], xf["is_style"]))
for key, rgb in sorted(book["palette"].items(), key=lambda kv: int(kv[0])):
    if 8 <= int(key) <= 63:
        print("colour %s %d %d %d" % (key, rgb[0], rgb[1], rgb[2]))
for i, sheet in enumerate(book["sheets"]):
    print("sheet %d %s" % (i, sheet["name"]))
for name in book["names"]:
    print("name %s" % name)
