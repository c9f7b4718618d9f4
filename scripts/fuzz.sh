#!/usr/bin/env bash
# Builds the list readers' fuzzer (clang's libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs it. Each input is a reply body that the fast list reader and the document
# reader read in every column layout of the differential test (tests/tst_listreader_differential.cpp,
# the same comparison); a disagreement, a memory error or an undefined operation stops the run and
# leaves the input in build-fuzz/crash-*. It starts from that test's corpus and keeps what it finds in
# build-fuzz/corpus for the next run. Arguments go to the fuzzer:
#   scripts/fuzz.sh -runs=2000000
#   taskset -c 6,7 scripts/fuzz.sh -max_total_time=3600 -jobs=2 -workers=2
# FUZZ_JOBS sets the build's parallelism (default 6: the machine is shared). Not part of CI or CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
# clang and its run-times (libFuzzer, the sanitizers) are needed here only.
missing=()
for package in clang-14 libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update
  "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs="${FUZZ_JOBS:-6}"
build="$root/build-fuzz"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

# The libraries get the fuzzer's coverage counters too, so that it is guided through the reader itself.
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" "${launcher[@]}" \
  -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DKUMBRA_BUILD_TESTS=OFF \
  -DKUMBRA_FUZZ=ON >/dev/null
nice -n 5 cmake --build "$build" --target listreader-fuzzer -j"$jobs"

fuzzer="$build/tests/fuzz/listreader-fuzzer"
"$fuzzer" --write-seeds="$build/seeds"
mkdir -p "$build/corpus"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
cd "$build"
exec "$fuzzer" -dict="$root/tests/fuzz/json.dict" -max_len=16384 "$@" "$build/corpus" "$build/seeds"
