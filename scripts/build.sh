#!/usr/bin/env bash
# Configures and builds into build/ (after installing what is missing). "--target NAME" (repeatable) builds
# only those targets and what they need; every other argument is passed to the configure step. Without a
# target everything is built: the client, the stand-in, the tests and the benchmarks.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
configure=()
targets=()
while [ "$#" -gt 0 ]; do
  case "$1" in
    --target)
      [ "$#" -ge 2 ] || { echo "build.sh: --target needs a name" >&2; exit 2; }
      targets+=(--target "$2")
      shift 2
      ;;
    *)
      configure+=("$1")
      shift
      ;;
  esac
done
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${configure[@]+"${configure[@]}"}
cmake --build "$root/build" -j"$(nproc)" ${targets[@]+"${targets[@]}"}
