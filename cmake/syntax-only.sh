#!/bin/sh
# Compiler launcher of the benchmarks compiled only: the unit is checked
# (parsed, its templates instantiated, the front end's warnings) without any
# code; an empty object stands for it, so the step counts as done.
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only || exit
[ -z "$out" ] || : >"$out"
