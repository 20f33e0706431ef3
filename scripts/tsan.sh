#!/usr/bin/env bash
# Builds the engine's thread test with ThreadSanitizer in build-tsan and runs
# it: rates priced on 8 workers sharing the read-only tables. Any report of a
# data race fails the run. Usage: scripts/tsan.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-tsan"
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKALMORA_WERROR=OFF -DKALMORA_BENCH=OFF -DKALMORA_JEMALLOC=OFF -DKALMORA_DEBUG_INFO=lines \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_C_FLAGS="-fsanitize=thread" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
fi
cmake --build "$build" --target k_pricing_threads_tests --parallel "${KALMORA_JOBS:-3}"
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" "$build/tests/pricing/k_pricing_threads_tests"
