#!/bin/sh
# Started without a display where X11 would be used, the program says so in
# one line naming DISPLAY and ends with code 1.
#   no_display.sh <program>
set -u
program=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

check() { # what, then the command
    what=$1
    shift
    output=$("$@" 2>&1)
    code=$?
    [ "$code" -eq 1 ] || fail "$what: exit code $code, output: $output"
    [ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "$what: not one line: $output"
    case $output in
        *"ustaw zmienną DISPLAY"*) ;;
        *) fail "$what: the line does not name DISPLAY: $output" ;;
    esac
}

clean="env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM"
check "no platform asked for" $clean "$program"
check "QT_QPA_PLATFORM=xcb" $clean QT_QPA_PLATFORM=xcb "$program"
check "an empty DISPLAY" $clean DISPLAY= "$program"
check "-platform xcb" $clean "$program" -platform xcb
echo "no display: one line and exit code 1"
