#!/usr/bin/env bash
# Runs one GUI test program on an X server of its own, so that simulated
# pointer input, focus and window stacking of test cases running side by side
# cannot reach each other. Xvfb picks a free display itself (-displayfd), so
# parallel starts never race for a number.
set -u
if [[ " $* " == *" --gtest_list_tests "* ]]; then
  exec "$@"  # listing the cases needs no display
fi
fifo_dir=$(mktemp -d) || exit 1
mkfifo "$fifo_dir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$fifo_dir/display" 2>"$fifo_dir/xvfb.log" &
server=$!
child=
# A test stopped from outside (a ctest timeout) takes its program and its
# server with it.
trap 'kill $child "$server" 2>/dev/null; rm -rf "$fifo_dir"' EXIT
trap 'exit 143' TERM INT
if ! read -r -t 30 number <"$fifo_dir/display"; then
  echo "own-display: the X server did not start" >&2
  cat "$fifo_dir/xvfb.log" >&2
  kill "$server" 2>/dev/null
  exit 1
fi
# In the background, so that a signal to this script is handled at once.
DISPLAY=":$number" "$@" &
child=$!
wait "$child"
status=$?
child=
exit $status
