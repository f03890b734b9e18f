#!/bin/sh
# Builds the Debian package from a configured and built tree, checks its
# fields and contents, its licence and lintian's verdict, validates the
# desktop entry and the AppStream data, and starts the program unpacked from
# it under an Xvfb of its own until its main window is shown; with "openbox",
# only the start-up, under that window manager on the Xvfb, until the window
# manager has taken the window.
#   check_package.sh <build dir>/CPackConfig.cmake [openbox]
set -eu
config=$1
wm=${2:-}
name="Morvane v.0.8"
app_id=net.morvane.Morvane

work=$(mktemp -d)
xvfb=""
openbox=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    [ -n "$openbox" ] && kill "$openbox" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Seconds for Xvfb, openbox and the program to start: a busy two-core machine
# may be slow, a true hang still fails.
START_SECONDS=120
start_deadline() {
    deadline=$(($(date +%s) + START_SECONDS))
}
past_deadline() {
    [ "$(date +%s)" -gt "$deadline" ]
}

# What a failed start saw: the windows on the screen and the program's state.
start_report() {
    echo "windows on the screen:" >&2
    xwininfo -root -tree >&2 || true
    if [ -r "/proc/$app/stat" ]; then
        echo "the program (process $app) still runs; state, user and system ticks:" \
            "$(sed 's/.*) //' "/proc/$app/stat" | cut -d' ' -f1,12,13)" >&2
    else
        echo "the program (process $app) has ended" >&2
    fi
    cat "$work/app.log" >&2
}

cpack -G DEB --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack did not build the package"; }
set -- "$work"/out/morvane_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "expected one morvane_*.deb, got: $*"
deb=$1

root=$work/root
dpkg -x "$deb" "$root"

# Fields, contents, metadata and the analysis tool; under a window manager
# only the start-up is checked again.
check_contents() {
    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = morvane ] || fail "Package is '$(field Package)'"
    [ "$(field Version)" = 0.8.0.29 ] || fail "Version is '$(field Version)'"
    [ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
    depends=$(field Depends)
    for dep in libqt6widgets6 libqt6gui6 fonts-liberation2; do
        echo "$depends" | tr ',' '\n' | grep -q "^ *$dep\( \|$\)" || fail "Depends lacks $dep: $depends"
    done

    # Exactly these files, so that nothing else of the build slips in.
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$work/files"
    sort >"$work/expected" <<LIST
./usr/games/morvane
./usr/games/morvane-analyse
./usr/lib/morvane/libmorvane_audio.so
./usr/share/morvane/opening.book
./usr/share/morvane/early.book
./usr/share/applications/$app_id.desktop
./usr/share/doc/morvane/changelog.gz
./usr/share/doc/morvane/copyright
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man6/morvane-analyse.6.gz
./usr/share/man/man6/morvane.6.gz
./usr/share/metainfo/$app_id.metainfo.xml
LIST
    diff -u "$work/expected" "$work/files" || fail "package contents differ"

    # The package's dependencies resolve against the system's package lists.
    apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 \
        || { cat "$work/apt.log"; fail "apt-get cannot install the package"; }

    # Debian's own checks: an error fails; warnings and notes are shown.
    lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 \
        || { cat "$work/lintian.log"; fail "lintian found errors"; }
    grep -v '^running with root' "$work/lintian.log" || true

    copyright=$root/usr/share/doc/morvane/copyright
    head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "the copyright file is not machine-readable"
    grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names another licence"
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/$app_id.metainfo.xml" \
        || fail "the AppStream data names another licence"
    desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry invalid"
    appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 \
        || { cat "$work/as.log"; fail "AppStream metadata invalid"; }
    grep -qx "Exec=morvane" "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry runs something else"
    grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry names another icon"

    # The analysis tool answers from the installed books, and says nothing of them.
    [ "$(echo | "$root/usr/games/morvane-analyse" 2>"$work/analyse.err")" = "-40 -42 0 +41 0 -42 -40" ] \
        || fail "morvane-analyse does not answer the empty board from its book"
    [ "$(echo 71 | "$root/usr/games/morvane-analyse" 2>>"$work/analyse.err")" = "71 -40 -42 -40 +39 -42 -42 -40" ] \
        || fail "morvane-analyse does not answer a position of two discs from the early book"
    [ ! -s "$work/analyse.err" ] || { cat "$work/analyse.err"; fail "morvane-analyse complains of its books"; }
    [ "$(stat -c %s "$root/usr/share/morvane/early.book")" -le 16777216 ] || fail "the early book exceeds 16 MiB"
}
[ -n "$wm" ] || check_contents

# Start the unpacked program on a display of its own.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
start_deadline
until [ -s "$work/display" ]; do
    past_deadline && { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb exited"; }
    sleep 0.1
done
DISPLAY=:$(cat "$work/display")
export DISPLAY
if [ "$wm" = openbox ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    openbox=$!
    # Started once it answers a request: what reaches it during its start-up
    # waits unread until another event comes.
    python3 "$(dirname "$0")/../support/xclient.py" wait-wm "$DISPLAY" "$openbox" \
        || { cat "$work/openbox.log"; fail "openbox did not start"; }
fi
QT_QPA_PLATFORM=xcb "$root/usr/games/morvane" >"$work/app.log" 2>&1 &
app=$!
timeout $START_SECONDS xdotool search --sync --onlyvisible --name "^$name\$" >/dev/null \
    || { start_report; fail "the window '$name' did not appear within $START_SECONDS s"; }
kill -0 "$app" 2>/dev/null || { cat "$work/app.log"; fail "the program exited"; }
if [ -n "$wm" ]; then
    window=$(xdotool search --onlyvisible --name "^$name\$" | head -n 1)
    xprop -id "$window" WM_STATE | grep -q "window state: Normal" || fail "$wm does not manage the window"
fi
if [ -n "$wm" ]; then
    echo "package $(basename "$deb"): start-up under $wm checked"
else
    echo "package $(basename "$deb"): contents, dependencies and start-up checked"
fi
