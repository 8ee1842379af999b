#!/usr/bin/env bash
# Runs each libFuzzer target (tests/fuzz) for SECONDS (default 60), starting
# from the seeds kept in tests/fuzz/corpus. Built with clang into
# build-fuzz/. A crash stops with its input saved in build-fuzz/ and exit 1.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
bash "$root/scripts/setup.sh"
build="$root/build-fuzz"
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTELORIX_SANITIZE=fuzzer -DTELORIX_BUILD_BENCH=OFF
fi
targets=(decoder formula fileloader scenario)
cmake --build "$build" -j "${TELORIX_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
  corpus="$build/corpus-$t"
  mkdir -p "$corpus"
  echo "== fuzz_$t, $seconds s"
  (cd "$build" && "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "$corpus" "$root/tests/fuzz/corpus/$t" 2>"$build/fuzz_$t.log") || {
    tail -60 "$build/fuzz_$t.log"
    echo "fuzz_$t: Fund, Eingabe in $build (crash-*)"
    exit 1
  }
  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$build/fuzz_$t.log" | sed "s/^/  /"
done
