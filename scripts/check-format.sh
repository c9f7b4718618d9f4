#!/usr/bin/env bash
# Fails, naming each file, when a tracked source of the project is not as clang-format (the repository's
# .clang-format) would write it. Files named on the command line are checked instead of the project's.
# CLANG_FORMAT names another clang-format binary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null 2>&1; then
  echo "check-format: $clang_format not found (scripts/install-deps.sh installs it)." >&2
  exit 2
fi

patterns=()
for dir in api common Frontend standin tests bench; do
  patterns+=("$dir/*.cpp" "$dir/*.h")
done
patterns+=(main.cpp)

files=()
if [ "$#" -gt 0 ]; then
  files=("$@")
elif git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  # Tracked files only, so that build output and scratch files are never judged.
  while IFS= read -r -d '' file; do
    files+=("$file")
  done < <(git ls-files -z -- "${patterns[@]}")
else
  while IFS= read -r -d '' file; do
    files+=("$file")
  done < <(find api common Frontend standin tests bench main.cpp \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
fi

# One run over all files; each place that differs is reported as "file:line:col: error: ...".
report="$("$clang_format" --style=file --dry-run --Werror "${files[@]}" 2>&1 >/dev/null || true)"
differ=()
while IFS= read -r file; do
  [ -n "$file" ] && differ+=("$file")
done < <(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ ${#differ[@]} -eq 0 ] && [ -n "$report" ]; then
  # clang-format failed in some other way (a bad .clang-format, an unreadable file).
  printf '%s\n' "$report" >&2
  exit 2
fi

if [ ${#differ[@]} -gt 0 ]; then
  echo "check-format: ${#differ[@]} of ${#files[@]} files differ from clang-format's layout:" >&2
  for file in "${differ[@]}"; do
    echo "  $file" >&2
  done
  for file in "${differ[@]}"; do
    echo "--- $file (first lines of the difference)" >&2
    "$clang_format" --style=file "$file" | diff -u "$file" - | sed -n '3,40p' >&2 || true
  done
  echo "check-format: run '$clang_format -i' on the files above." >&2
  exit 1
fi
echo "check-format: ${#files[@]} files as clang-format writes them."
