#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and runs the
# whole test suite on it. Any ASan error, UBSan report or leak in the project's own code fails the test it
# happens in, and so the run. Leaks inside Qt and the system libraries are suppressed by
# scripts/lsan.supp, each entry with its reason. Slow: not part of scripts/test.sh.
# Arguments are passed to ctest (e.g. -R tst_login). SANITIZE_JOBS sets the build's and ctest's
# parallelism (default 6: the machine is shared).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# The sanitizer run-times come with GCC on Debian; name them so that a minimal system gets them too.
for package in libasan8 libubsan1; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "$package"
  fi
done

jobs="${SANITIZE_JOBS:-6}"
build="$root/build-sanitize"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# -O1 keeps the stacks readable and the build quicker; instrumented code runs several times slower, so
# every test gets three times its usual time-out.
cmake -S "$root" -B "$build" "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKUMBRA_TEST_TIMEOUT_FACTOR=3
nice -n 5 cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# Qt Test's own per-function limit is five minutes; instrumented functions keep well under it, but a
# stuck one must still end within the CTest time-out.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-300000}"
cd "$build"
log="$build/sanitize-ctest.log"
status=0
nice -n 5 ctest --output-on-failure -j"$jobs" --output-log "$log" "$@" || status=$?

# Each report ends its test, so the failed tests' output holds them all.
asan="$(grep -c 'ERROR: AddressSanitizer' "$log" || true)"
ubsan="$(grep -c 'runtime error:' "$log" || true)"
leaks="$(grep -c 'ERROR: LeakSanitizer' "$log" || true)"
echo "sanitize: $asan ASan errors, $ubsan UBSan reports, $leaks leak reports (log: $log)"
exit "$status"
