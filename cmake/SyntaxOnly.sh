#!/bin/sh
# Compiler launcher of the standalone check (cmake/StandaloneCheck.cmake):
# runs the compile it is given as a syntax check only, then leaves the object
# file the build tool waits for, empty, so that a file is checked again only
# when it or a header it includes changes.
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only || exit
[ -n "$out" ] && : > "$out"
exit 0
