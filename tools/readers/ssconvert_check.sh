#!/bin/sh
# Converts a workbook (read as a BIFF .xls workbook, whatever its name) with gnumeric's ssconvert to
# CSV (first sheet) and prints the CSV.
# Any line ssconvert prints (warnings, critical messages, errors) is a failure, except what
# it says about its environment (no display, no session bus, settings storage, accessibility
# bridge, a locale the C library lacks), which says nothing about the workbook.
# Usage: ssconvert_check.sh FILE
# Exit status: 0 converted silently, 1 ssconvert complained or failed, 2 usage.
set -u
if [ $# -ne 1 ]; then
  echo "usage: ssconvert_check.sh FILE" >&2
  exit 2
fi
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# ssconvert picks its reader from the content and the name, and reads a file that is no
# workbook as plain text: refuse anything that is not a compound document file first.
signature=$(od -An -tx1 -N8 "$1" 2>/dev/null | tr -d ' \n')
if [ "$signature" != "d0cf11e0a1b11ae1" ]; then
  echo "ssconvert_check: $1 is not a compound document file" >&2
  exit 1
fi
case "$1" in /*) target=$1 ;; *) target=$PWD/$1 ;; esac
ln -s "$target" "$work/in.xls" || exit 1
# The C locale keeps numbers written with a point ("2.5", not "2,5").
HOME="$work" LC_ALL=C.UTF-8 ssconvert --export-type=Gnumeric_stf:stf_csv "$work/in.xls" \
  "$work/out.csv" >"$work/all.log" 2>&1
status=$?
grep -v -E -e 'cannot open display|Failed to connect to (the )?(session|system) bus' \
  -e 'dconf|GSettings|at-spi|AT-SPI|[Aa]ccessibility bus|Locale not supported by C library' \
  -e 'Using the fallback .C. locale|setlocale' "$work/all.log" >"$work/log"
if [ $status -ne 0 ] || [ -s "$work/log" ] || [ ! -f "$work/out.csv" ]; then
  cat "$work/log" >&2
  echo "ssconvert: exit status $status" >&2
  exit 1
fi
cat "$work/out.csv"
exit 0
