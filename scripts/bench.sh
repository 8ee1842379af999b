#!/usr/bin/env bash
# Builds and runs every benchmark; extra arguments go to each benchmark
# (for example --benchmark_filter=Decode).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
for b in "$root"/build/bin/bench_*; do
  echo "== $(basename "$b")"
  "$b" "$@"
done
