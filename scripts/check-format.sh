#!/usr/bin/env bash
# Fails on a C++ file of the tree that differs from .clang-format (with
# clang-format-14, the one Debian 12 installs); --fix rewrites them instead.
set -euo pipefail
root="$(cd "${1:-$(dirname "${BASH_SOURCE[0]}")/..}" && pwd)"
shift $(( $# > 0 ? 1 : 0 )) || true
cd "$root"
tool="$(command -v clang-format-14 || true)"
[[ -n "$tool" ]] || { echo "check-format: clang-format-14 is not installed (scripts/setup.sh installs it)" >&2; exit 2; }
mode=(--dry-run -Werror)
[[ "${1:-}" == "--fix" ]] && mode=(-i)
git ls-files -z -- '*.cpp' '*.h' '*.hpp' '*.cc' |
  xargs -0 -r -n 50 -P "$(nproc)" "$tool" --style=file "${mode[@]}"
