#!/bin/sh
# Compiler launcher of the test code where it is compiled by another compiler
# than the project's (KALMORA_TEST_COMPILER, CI: clang++, which generates the
# unoptimized code of the test macros in half of GCC's time).
# usage: test-compiler.sh COMPILER CCACHE|none PROJECT_COMPILER ARGS...
# The options only GCC knows are left out; the tests' precompiled headers are
# made and read by COMPILER alike (they are targets of the same kind).
compiler=$1
cache=$2
shift 3
header=
out=
prev=
for arg in "$@"; do
  shift
  case $arg in
    --param=* | -Wno-subobject-linkage) ;;
    *) set -- "$@" "$arg" ;;
  esac
  [ "$prev" = -x ] && [ "$arg" = c++-header ] && header=1
  [ "$prev" = -o ] && out=$arg
  prev=$arg
done
# A precompiled header is made from a unit that includes its header, and
# clang reads an earlier one of the same name in place of that header.
[ -z "$header" ] || [ -z "$out" ] || rm -f "$out"
# clang warns, beyond GCC, of a test assigning a value to itself on purpose,
# of the window's setVisible(control, on) beside QWidget's and of a lambda
# capturing what it does not use.
case $compiler in
  *clang*) set -- "$@" -Xclang -fno-pch-timestamp -Wno-self-assign-overloaded -Wno-overloaded-virtual -Wno-unused-lambda-capture ;;
esac
# clang leaves the templates a precompiled header uses to be instantiated in
# every unit that reads it (0.6 s each, an empty unit's whole time): made in
# the header once instead.
case $compiler in
  *clang*) [ -z "$header" ] || set -- "$@" -Xclang -fpch-instantiate-templates ;;
esac
if [ "$cache" = none ]; then
  exec "$compiler" "$@"
fi
exec "$cache" "$compiler" "$@"
