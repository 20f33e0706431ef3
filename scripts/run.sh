#!/usr/bin/env bash
# Sets up, builds and starts the editor on the bundled demo base.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALMORA_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
exe="$build/stage/bin/kalmora"
if [[ ! -x "$exe" ]]; then
  echo "run: the editor's main window is not built yet; nothing to start." >&2
  exit 1
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "run: no display; starting under xvfb-run" >&2
  exec xvfb-run -a "$exe" "$@"
fi
exec "$exe" "$@"
