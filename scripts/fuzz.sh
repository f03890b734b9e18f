#!/bin/sh
# Runs the game core's fuzz target for a bounded time on a copy of the seed
# corpus, so that the inputs it finds stay out of the repository:
#   fuzz.sh <fuzz target> <seconds>
# A crashing input is kept beside the fuzz target.
set -eu
fuzzer=$1
seconds=$2
seeds=$(dirname "$0")/../tests/core/fuzz/corpus

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"

echo "Fuzzing the game core for $seconds s"
if "$fuzzer" -max_total_time="$seconds" -artifact_prefix="$(dirname "$fuzzer")/" \
        "$work/corpus" >"$work/log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE|^Done ' "$work/log"
else
    tail -n 60 "$work/log"
    echo "The fuzz target failed; rerun the input it saved with: $fuzzer <crash file>" >&2
    exit 1
fi
