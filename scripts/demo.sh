#!/usr/bin/env bash
# Builds the client and the stand-in (installing what is missing), then runs the client against a
# stand-in started in the background; the stand-in stops when the client exits.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Only what this script starts: the tests and the benchmarks are built by scripts/test.sh.
"$root/scripts/build.sh" --target dorvik-kumbra --target kumbra-standin

settings="${KUMBRA_SETTINGS:-${XDG_CONFIG_HOME:-$HOME/.config}/DorvikKumbra/kumbra.ini}"
if [ -z "${KUMBRA_API_KEY:-}" ]; then
  key="$(sed -n 's/^key=//p' "$settings" 2>/dev/null | head -n 1 || true)"
  if [ -z "$key" ]; then
    # A fresh random key for this installation, kept in the user's settings file.
    key="$(head -c 4096 /dev/urandom | LC_ALL=C tr -dc 'A-Za-z0-9' | cut -c1-128)"
    mkdir -p "$(dirname "$settings")"
    touch "$settings"
    chmod 600 "$settings"
    if grep -q '^\[api\]' "$settings"; then
      sed -i "/^\[api\]/a key=$key" "$settings"
    else
      printf '[api]\nkey=%s\n' "$key" >> "$settings"
    fi
    echo "Created an API key in $settings"
  fi
fi
# The stand-in's demo reset password, named by the Reset Password button's tooltip.
if ! grep -q '^resetPassword=' "$settings" 2>/dev/null; then
  mkdir -p "$(dirname "$settings")"
  touch "$settings"
  if grep -q '^\[users\]' "$settings"; then
    sed -i "/^\[users\]/a resetPassword=604172" "$settings"
  else
    printf '[users]\nresetPassword=604172\n' >> "$settings"
  fi
fi
if [ -f "$settings" ] && grep -q '^key=' "$settings"; then
  # It holds the key: readable by its owner only, however it came to be.
  chmod 600 "$settings"
fi
export KUMBRA_SETTINGS="$settings"

log="$(mktemp -t kumbra-standin.XXXXXX)"
"$root/build/standin/kumbra-standin" --port 0 > "$log" 2>&1 &
standin=$!
trap 'kill "$standin" 2>/dev/null || true; rm -f "$log"' EXIT
trap 'exit 130' INT TERM

url=""
for _ in $(seq 1 100); do
  url="$(sed -n 's/^kumbra-standin: listening on //p' "$log")"
  [ -n "$url" ] && break
  if ! kill -0 "$standin" 2>/dev/null; then
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "The stand-in did not start." >&2
  exit 1
fi
echo "Stand-in at $url"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: set DISPLAY (or run under xvfb-run)." >&2
  exit 1
fi
KUMBRA_API_URL="$url" "$root/build/dorvik-kumbra"
