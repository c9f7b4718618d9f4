#!/usr/bin/env bash
# Installs what is missing, checks the layout of the sources, builds with warnings as errors, and runs
# every test. Fails when any of these fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"

format=0
"$root/scripts/check-format.sh" || format=$?

"$root/scripts/build.sh" -DCMAKE_PROJECT_INCLUDE="$root/scripts/werror.cmake"
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"

if [ "$format" -ne 0 ]; then
  echo "The build and the tests passed, but the layout check failed (see above)." >&2
  exit "$format"
fi
