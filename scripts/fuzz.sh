#!/bin/sh
# Runs a fuzz target for a bounded time on a copy of its seed corpus, so
# that the inputs it finds stay out of the repository:
#   fuzz.sh <fuzz target> <seconds> <seed corpus>
# A crashing or hanging input is kept beside the fuzz target.
set -eu
fuzzer=$1
seconds=$2
seeds=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"

echo "Fuzzing $(basename "$fuzzer") for $seconds s"
if "$fuzzer" -max_total_time="$seconds" -timeout=30 -artifact_prefix="$(dirname "$fuzzer")/" \
        "$work/corpus" >"$work/log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^Done ' "$work/log"
else
    tail -n 60 "$work/log"
    echo "The fuzz target failed; rerun the input it saved with: $fuzzer <crash file>" >&2
    exit 1
fi
