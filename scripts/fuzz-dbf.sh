#!/usr/bin/env bash
# Builds the dBASE reader's libFuzzer target with clang and runs it on the kept
# corpus. Usage: scripts/fuzz-dbf.sh [seconds] (default 600). New inputs land in
# build-fuzz/corpus; merge them into the kept corpus with:
#   build-fuzz/tests/platform/dbf/dbf_fuzz -merge=1 tests/platform/dbf/fuzz_corpus build-fuzz/corpus
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${1:-600}"
if [[ ! -f "$build/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKALMORA_FUZZ=ON -DKALMORA_WERROR=OFF -DKALMORA_BENCH=OFF -DKALMORA_JEMALLOC=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address"
fi
cmake --build "$build" --target dbf_fuzz --parallel "${KALMORA_JOBS:-3}"
mkdir -p "$build/corpus"
"$build/tests/platform/dbf/dbf_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$build/" \
  "$build/corpus" "$root/tests/platform/dbf/fuzz_corpus"
