#!/bin/bash
# Makes docs/tamrix-taskbar.png: Tamrix installed into a scratch prefix, started under Xvfb
# with openbox and the tint2 panel, whose launcher reads the installed desktop entry (name in
# the tooltip, themed icon) beside the running window's task button.
# Usage: tools/shot-taskbar.sh [BUILD]   (needs tint2: apt-get install tint2)
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
prefix=$(mktemp -d /tmp/tamrix-taskbar.XXXXXX)
cmake --install "$build" --prefix "$prefix" >/dev/null
cp /usr/share/icons/hicolor/index.theme "$prefix/share/icons/hicolor/"
# tint2 looks for themed icons under the home folder, not XDG_DATA_DIRS.
mkdir -p "$prefix/home/.local/share/icons" "$prefix/config"
ln -s "$prefix/share/icons/hicolor" "$prefix/home/.local/share/icons/hicolor"
cat >"$prefix/tint2rc" <<EOT
panel_items = LT
panel_size = 100% 36
panel_position = bottom center horizontal
panel_background_id = 0
launcher_padding = 4 4 4
launcher_icon_size = 28
launcher_icon_theme = hicolor
launcher_item_app = $prefix/share/applications/org.tamrix.Tamrix.desktop
launcher_tooltip = 1
task_text = 1
task_icon = 1
task_maximum_size = 260 32
task_padding = 4 2 4
task_font_color = #ffffff 100
EOT
export HOME=$prefix/home XDG_CONFIG_HOME=$prefix/config XDG_DATA_DIRS=$prefix/share:/usr/share
export XDG_RUNTIME_DIR=$prefix/runtime
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
source tests/acceptance/xvfb-lib.sh
xvfb_start 95
tint2 -c "$prefix/tint2rc" >/dev/null 2>&1 &
TINT2_PID=$!
"$prefix/bin/tamrix" >/dev/null 2>&1 &
APP_PID=$!
sleep 3
xdotool mousemove 18 750 # the launcher's tooltip: the entry's Name (GenericName)
sleep 1.5
xwd -root -silent | convert xwd:- -crop 420x110+0+658 docs/tamrix-taskbar.png
kill "$TINT2_PID"
xvfb_stop
rm -rf "$prefix"
