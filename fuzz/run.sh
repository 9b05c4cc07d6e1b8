#!/bin/bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build-fuzz/ and
# runs each one briefly from its seed corpus in fuzz/corpus/: about 130 seconds in all.
# Usage: fuzz/run.sh [SECONDS_SCALE]   e.g. fuzz/run.sh 20 runs each target 20 times longer.
# New inputs found during a run go to a scratch folder, never into the seed corpus; a failing
# input is kept as build-fuzz/crash-* and the script fails.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${TAMRIX_FUZZ_BUILD:-$root/build-fuzz}
scale=${1:-1}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" -j "${TAMRIX_FUZZ_JOBS:-2}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch" /tmp/tamrix-fuzz-profile.*' EXIT

run() {
    local target=$1 seconds=$2 maxlen=$3
    mkdir -p "$scratch/$target"
    echo "fuzz: $target for $((seconds * scale)) s"
    if ! (cd "$build" && ./"$target" -max_total_time=$((seconds * scale)) -max_len="$maxlen" \
        -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
        "$scratch/$target" "$here/corpus/${target#fuzz_}") >"$scratch/$target.log" 2>&1; then
        grep -E '(ERROR|SUMMARY|^fuzz_|runtime error|Test unit written)' "$scratch/$target.log" >&2
        echo "fuzz: $target failed" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units)' "$scratch/$target.log"
}

run fuzz_solve 40 400
run fuzz_profile 30 4096
run fuzz_arguments 20 512
run fuzz_locale_number 20 256
run fuzz_loan_file 20 4096
echo "fuzz: ok"
