#!/bin/sh
# Compiler launcher of the header check: runs the compile command with
# -fsyntax-only (the header is parsed and checked, no code is made) and
# leaves an empty object file where the command names one, so the build
# tool sees its output. The dependency file is written as usual.
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only || exit $?
[ -n "$out" ] && : > "$out"
exit 0
