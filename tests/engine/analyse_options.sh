#!/bin/sh
# The analysis tool's options as a new user tries them: the usage on asking,
# and a clear refusal, exit code 2, of anything else.
#   analyse_options.sh <morvane-analyse>
set -u
tool=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for help in --help -h; do
    out=$("$tool" "$help" </dev/null 2>/dev/null)
    code=$?
    [ "$code" -eq 0 ] || fail "$help: exit code $code"
    case $out in usage:*) ;; *) fail "$help: no usage on standard output: $out" ;; esac
done

refused() { # what the message must say, then the arguments
    says=$1
    shift
    err=$("$tool" "$@" </dev/null 2>&1 >/dev/null)
    code=$?
    [ "$code" -eq 2 ] || fail "$*: exit code $code"
    case $err in *"$says"*) ;; *) fail "$*: the message does not say '$says': $err" ;; esac
}
for seed in -1 +5 " 5" "5 " 18446744073709551616 99999999999999999999999 "" 0x10 1e3; do
    refused "--seed takes a whole number from 0 to 18446744073709551615" --seed "$seed"
done
refused "--seed needs a value" --seed
refused "unknown option" --depth 3
refused "--level takes łatwy, średni, trudny or mistrz" --level expert

for seed in 0 18446744073709551615 007; do
    out=$(echo 4 | "$tool" --level łatwy --seed "$seed" 2>&1)
    code=$?
    [ "$code" -eq 0 ] || fail "--seed $seed: exit code $code: $out"
done
echo "morvane-analyse: the usage on asking, bad options refused"
