#!/usr/bin/env bash
# Signs in to the real program on a virtual X display as a person does, twice. With the
# mouse: a click on the user field's arrow, a click on 王丽 in the list, a click into the
# password field, a wrong password typed and 登陆 clicked, the message box closed with
# Enter, a click into the password field again, the right password typed over the wrong
# one and Enter. Then, the program started afresh, with the keyboard alone: Down (the
# first user), Enter (kept in the field), Tab (to the password), the password, Enter.
# Passes when the frame window's title appears both times.
# Usage: sign_in_xdotool.sh CASHBOOK INITDB REPORT_DIR [SCREENSHOT.png]
# Run it under xvfb-run -a (no window manager); every wait is bounded.
set -euo pipefail
program=$1 initdb=$2 reports=$3 shot=${4:-}

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

"$initdb" "$work/wlbj.db" --demo >/dev/null
mkdir -m 700 "$work/runtime"
export ODBCINI="$work/odbc.ini" CASHBOOK_REGISTRY="$work/registry.ini"
export CASHBOOK_REPORT_DIR="$reports" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
unset CASHBOOK_CALCULATOR
start_program() {
  (cd "$work" && exec "$program") >"$work/program.log" 2>&1 &
  pid=$!
}
stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}
start_program

# Waits up to $2 tenths of a second for a visible window whose title matches $1; prints its id.
wait_window() {
  local i id
  for ((i = 0; i < $2; i++)); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    kill -0 "$pid" 2>/dev/null || { echo "program ended" >&2; cat "$work/program.log" >&2; return 1; }
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  return 1
}

# Waits up to 5 s until the program shows more (or, with "-", no more) than $1 windows.
visible() { { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; } | wc -l; }
wait_windows() {
  local i n
  for ((i = 0; i < 50; i++)); do
    n=$(visible)
    if [ "$2" = "+" ] && [ "$n" -gt "$1" ]; then return 0; fi
    if [ "$2" = "-" ] && [ "$n" -le "$1" ]; then return 0; fi
    sleep 0.1
  done
  echo "window count stayed at $n (from $1, wanted $2)" >&2
  return 1
}

login=$(wait_window '系统登陆' 150)
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$login")"
# The window is 1454 x 860 layout units; the report control stands at 119, 296 in it and
# holds the user field at 421, 4 (672 x 72) and the password at 421, 132.
px() { echo $((X + $1 * WIDTH / 1454)); }
py() { echo $((Y + $1 * HEIGHT / 860)); }
arrow_x=$(px $((119 + 421 + 672 - 40))) field_y=$(py $((296 + 4 + 36)))
shown=$(visible)
xdotool mousemove "$arrow_x" "$field_y" click 1
wait_windows "$shown" +
# The list takes no click as quickly as a double click after it opened.
sleep 0.6
# The list opens with its first entry, 王丽, over the field.
xdotool mousemove "$(px $((119 + 421 + 200)))" "$field_y" click 1
wait_windows "$shown" -
sleep 0.3
password_x=$(px $((119 + 421 + 300))) password_y=$(py $((296 + 132 + 36)))
xdotool mousemove "$password_x" "$password_y" click 1
sleep 0.5
xdotool type --delay 40 'wrong'
# 登陆 (338, 584; 229 x 92) refuses it with a message box.
xdotool mousemove "$(px $((338 + 114)))" "$(py $((584 + 46)))" click 1
wait_window '^提示$' 50 >/dev/null
sleep 0.3
xdotool key Return
for ((i = 0; i < 50; i++)); do
  xdotool search --onlyvisible --name '^提示$' >/dev/null 2>&1 || break
  sleep 0.1
done
sleep 0.3
xdotool mousemove "$password_x" "$password_y" click 1
sleep 0.5
xdotool type --delay 40 'demo123'
xdotool key Return
if ! wait_window '沃岚簿记平台' 100 >/dev/null; then
  [ -n "$shot" ] && import -window root "$shot" 2>/dev/null || true
  echo "not signed in with the mouse" >&2
  exit 1
fi
[ -n "$shot" ] && import -window root "$shot" 2>/dev/null || true
echo "signed in with the mouse"

# The keyboard alone. Without a window manager the window is given the keyboard focus as
# one would give it; every step after that is a key.
stop_program
start_program
login=$(wait_window '系统登陆' 150)
sleep 0.5
xdotool windowfocus --sync "$login"
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key Return
sleep 0.3
xdotool key Tab
sleep 0.3
xdotool type --delay 40 'demo123'
xdotool key Return
if ! wait_window '沃岚簿记平台' 100 >/dev/null; then
  echo "not signed in with the keyboard" >&2
  exit 1
fi
echo "signed in with the keyboard"
