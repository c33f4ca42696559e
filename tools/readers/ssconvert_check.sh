#!/bin/sh
# Converts a workbook (read as an Excel file, whatever its name) with gnumeric's ssconvert to
# CSV (first sheet) and prints the CSV.
# Any line ssconvert prints (warnings, critical messages, errors) is a failure.
# Usage: ssconvert_check.sh FILE
# Exit status: 0 converted silently, 1 ssconvert complained or failed, 2 usage.
set -u
if [ $# -ne 1 ]; then
  echo "usage: ssconvert_check.sh FILE" >&2
  exit 2
fi
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
HOME="$work" ssconvert --import-type=Gnumeric_Excel:excel \
  --export-type=Gnumeric_stf:stf_csv "$1" "$work/out.csv" >"$work/log" 2>&1
status=$?
if [ $status -ne 0 ] || [ -s "$work/log" ] || [ ! -f "$work/out.csv" ]; then
  cat "$work/log" >&2
  echo "ssconvert: exit status $status" >&2
  exit 1
fi
cat "$work/out.csv"
exit 0
