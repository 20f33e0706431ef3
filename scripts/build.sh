#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $KALMORA_BUILD_DIR).
# KALMORA_CMAKE_ARGS adds options to a first configure; KALMORA_PHASES names
# a file to note the time of each step in (scripts/test.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${KALMORA_BUILD_DIR:-$root/build}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
export CCACHE_BASEDIR="$root"
mark=${EPOCHREALTIME/./}
note() {
  local now=${EPOCHREALTIME/./}
  if [[ -n "${KALMORA_PHASES:-}" ]]; then
    printf '%s %d.%06d\n' "$1" $(((now - mark) / 1000000)) $(((now - mark) % 1000000)) >>"$KALMORA_PHASES"
  fi
  mark=$now
}
if [[ ! -f "$build/build.ninja" ]]; then
  # shellcheck disable=SC2086
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KALMORA_CMAKE_ARGS:-} "$@"
  note "configure"
fi
cmake --build "$build" --parallel "${KALMORA_JOBS:-$(nproc)}"
note "compile and link"
