#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite.
#   scripts/test.sh                     the suite, one case per process
#   scripts/test.sh --whole             also every test program once whole
#   scripts/test.sh --sanitize=address  AddressSanitizer + UndefinedBehaviorSanitizer,
#                                       built into build-address/
#   scripts/test.sh --sanitize=thread   ThreadSanitizer, built into build-thread/
#                                       (all but the child-process and X tests)
# Further arguments go to ctest (for example -R Port).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sanitize=""
whole=0
ctest_args=()
for a in "$@"; do
  case "$a" in
    --sanitize=*) sanitize=${a#--sanitize=} ;;
    --whole) whole=1 ;;
    *) ctest_args+=("$a") ;;
  esac
done
export QT_QPA_PLATFORM=offscreen
jobs=${TELORIX_JOBS:-$(nproc)}

if [ -z "$sanitize" ]; then
  bash "$root/scripts/build.sh"
  build="$root/build"
else
  bash "$root/scripts/setup.sh"
  build="$root/build-$sanitize"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTELORIX_SANITIZE="$sanitize" -DTELORIX_BUILD_BENCH=OFF
  fi
  cmake --build "$build" -j "$jobs"
  supp="$root/scripts/sanitizers"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=0"
  export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export TSAN_OPTIONS="suppressions=$supp/tsan.supp:halt_on_error=1:second_deadlock_stack=1"
fi

if [ "$sanitize" = thread ]; then
  # The MQTT thread tests get a broker started here, on 127.0.0.1 only.
  brokerdir=$(mktemp -d)
  brokerport=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  printf 'listener %s 127.0.0.1\nallow_anonymous true\nset_tcp_nodelay true\n' "$brokerport" >"$brokerdir/broker.conf"
  /usr/sbin/mosquitto -c "$brokerdir/broker.conf" >"$brokerdir/broker.log" 2>&1 &
  brokerpid=$!
  trap 'kill "$brokerpid" 2>/dev/null || true; rm -rf "$brokerdir"' EXIT
  for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$brokerport") 2>/dev/null && break
    sleep 0.1
  done
  export TELORIX_TEST_BROKER_PORT="$brokerport"
  # Every test but those that start a child process from the program (the
  # program itself, left to the soak run, the simulator beside the program
  # in the test process, or a broker: ThreadSanitizer does not follow a fork
  # from a process with threads) and the one on a real X server.
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 \
    -E '(^|/)(Program[A-Za-z]*|[A-Za-z]*SimulatorRun|[A-Za-z]*Broker[A-Za-z]*|XServer)\.' "${ctest_args[@]}"
else
  ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 "${ctest_args[@]}"
fi

if [ "$whole" = 1 ]; then
  # Each test program once with all its cases in one process: a case must
  # not depend on what an earlier one left behind.
  for t in "$build"/bin/test_*; do
    [ "$(basename "$t")" = test_xserver ] && continue
    echo "== $(basename "$t") whole"
    "$t" --gtest_brief=1
  done
fi
