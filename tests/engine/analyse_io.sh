#!/bin/sh
# The analysis tool's input and output as they go wrong: output it cannot
# write ends it at once with a message, and a line of any length is refused
# as a bad line while the lines after it are answered.
#   analyse_io.sh <morvane-analyse>
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

refused_output() { # how standard output was set up, the exit code
    how=$1
    code=$2
    err=$(cat "$work/err")
    [ "$code" -ne 0 ] || fail "$how: exit code 0"
    case $err in *"cannot write the output"*) ;; *) fail "$how: no message: $err" ;; esac
}
echo 44 | "$tool" >/dev/full 2>"$work/err"
refused_output "a full disk" $?
"$tool" --help >/dev/full 2>"$work/err"
refused_output "a full disk for the usage" $?
echo 44 | "$tool" >&- 2>"$work/err"
refused_output "a closed output" $?

# With SIGPIPE ignored, a reader that has gone must end the tool, endless
# input or not; timeout only bounds a tool that would read for ever.
(
    trap '' PIPE
    yes 44 2>/dev/null | { timeout 120 "$tool" 2>"$work/err"; echo $? >"$work/code"; } | head -n 1 >/dev/null
)
code=$(cat "$work/code")
[ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "a reader gone: exit code $code"
grep -q "cannot write the output" "$work/err" || fail "a reader gone: no message: $(cat "$work/err")"

# A line of 200 MB, then a good one.
{ head -c 200000000 /dev/zero | tr '\0' 4; printf '\n44\n'; } | "$tool" >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 1 ] || fail "a long line: exit code $code"
[ "$(cat "$work/out")" = "44 -38 -38 -40 +41 -40 -38 -38" ] || fail "a long line: the next line not answered: $(cat "$work/out")"
[ "$(cat "$work/err")" = "line 1: \"$(printf '4%.0s' $(seq 50))…\": more than 42 moves" ] ||
    fail "a long line: the message: $(cat "$work/err")"
echo "morvane-analyse: write errors end it with a message, long lines refused"
