#!/usr/bin/env bash
# Sets up, builds and starts the editor on the bundled demo base.
# --release: a Release build (-O3, into build-release/ unless KALMORA_BUILD_DIR
# is set) instead of the developer's build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
config=()
if [[ "${1:-}" == "--release" ]]; then
  shift
  export KALMORA_BUILD_DIR="${KALMORA_BUILD_DIR:-$root/build-release}"
  config=(-DCMAKE_BUILD_TYPE=Release)
fi
build="${KALMORA_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "${config[@]}"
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
