#!/usr/bin/env bash
# Runs one GUI test program on an X server that no other program uses while
# it runs, so that simulated pointer input, focus and window stacking of test
# cases running side by side cannot reach each other.
#
# With ZOLM_DISPLAY_POOL set to a folder (ctest sets it), servers are kept
# there and reused: a run takes the first free slot (a lock it holds until
# its program has ended) and the server an earlier run of that slot started;
# the program's main (gui_main.cpp) first puts pointer, keys and focus back
# the way a fresh server has them. A pooled server ends by itself a minute
# after its last program, so an interrupted ctest leaves none behind.
# Without the variable, or with every slot taken, the run starts a server of
# its own that ends with it.
#
# Xvfb picks a free display itself (-displayfd), so parallel starts never
# race for a number. GLX is left out: nothing here draws with OpenGL, and
# loading it was most of a server's start. ZOLM_GUI_TRACE=1 writes a
# timestamped line for each step to standard error.
set -u
if [[ " $* " == *" --gtest_list_tests "* ]]; then
  exec "$@"  # listing the cases needs no display
fi

# ZOLM_XVFB_SCREEN gives another screen (a small laptop's, "1366x900x24"):
# such a run takes a server of its own, as the pool's have the usual size.
xvfb_options=(-screen 0 "${ZOLM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -extension GLX)
slots=64         # more than ctest ever runs at once
idle_limit=60    # seconds a pooled server lives without a program
reuse_limit=20   # a slot idle longer than this gets a new server

trace() {
  [[ "${ZOLM_GUI_TRACE:-}" == 1 ]] || return 0
  printf 'gui-trace %s own-display: %s\n' "${EPOCHREALTIME}" "$*" >&2
}

# Starts Xvfb with the given extra options; sets `number` (its display) and
# `server` (its pid). $1: the folder for the fifo and the server's log.
start_server() {
  local dir=$1
  shift
  rm -f "$dir/display"
  mkfifo "$dir/display" || return 1
  # Started from a subshell that ends at once, the server is no child of
  # this script, so a pooled one outlives it. It keeps none of the script's
  # files open (the slot's lock, ctest's pipes) and writes only to its log.
  (
    for fd in /proc/$BASHPID/fd/*; do
      fd=${fd##*/}
      ((fd > 2)) && eval "exec $fd>&-"
    done 2>/dev/null
    Xvfb -displayfd 3 "${xvfb_options[@]}" "$@" 3>"$dir/display" </dev/null \
      >/dev/null 2>"$dir/xvfb.log" &
    echo $! >"$dir/pid"
  )
  if ! read -r -t 30 number <"$dir/display"; then
    echo "own-display: the X server did not start" >&2
    cat "$dir/xvfb.log" >&2
    return 1
  fi
  rm -f "$dir/display"
  server=$(<"$dir/pid")
}

# A process's start time (clock ticks since boot); empty once it has ended.
# Sets `started`; builtins only, as everything on the way to the program.
start_time() {
  local stat=
  started=
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 0
  set -- ${stat##*) }
  started=${20}
}

child=
own_server=
own_dir=
lock=
# A test stopped from outside (a ctest timeout) takes its program with it,
# and its server when the server was its own.
trap 'kill $child $own_server 2>/dev/null; [[ -n "$own_dir" ]] && rm -rf "$own_dir"' EXIT
trap 'exit 143' TERM INT
trace "start"

number=
pool=${ZOLM_DISPLAY_POOL:-}
[[ -n "${ZOLM_XVFB_SCREEN:-}" ]] && pool=
if [[ -n "$pool" ]] && { [[ -d "$pool" ]] || mkdir -p "$pool" 2>/dev/null; }; then
  for ((slot = 0; slot < slots; ++slot)); do
    exec {lock}>>"$pool/slot-$slot.lock" || break
    flock -n "$lock" && break
    exec {lock}>&-
    lock=
  done
  if [[ -n "$lock" ]]; then
    dir="$pool/slot-$slot"
    [[ -d "$dir" ]] || mkdir -p "$dir"
    # The slot's server as "number pid start-time last-use", last-use in
    # seconds since the epoch when a program of the slot ended.
    n= pid= when= used=0
    [[ -e "$dir/server" ]] && read -r n pid when used <"$dir/server"
    start_time "${pid:-0}"
    printf -v now '%(%s)T' -1
    if [[ -n "$pid" && "$started" == "$when" ]] && ((now - used < reuse_limit)); then
      number=$n server_pid=$pid
      trace "reusing server :$number of slot $slot"
    else
      [[ -n "$pid" && "$started" == "$when" ]] && kill "$pid" 2>/dev/null
      rm -f "$dir/server"
      if start_server "$dir" -terminate "$idle_limit" && [[ -n "$server" ]]; then
        # The idle countdown starts when a client leaves: one that only looks
        # starts it, should the program never connect.
        DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1
        start_time "$server"
        when=$started server_pid=$server
        echo "$number $server_pid $when $now" >"$dir/server"
        trace "started server :$number for slot $slot"
      else
        number=
      fi
    fi
  fi
fi

if [[ -z "$number" ]]; then
  own_dir=$(mktemp -d) || exit 1
  start_server "$own_dir" -noreset || exit 1
  own_server=$server
  trace "started server :$number of its own"
fi

# Runs the program; sets `status`. In the background, so that a signal to
# this script is handled at once; the program does not inherit the slot's
# lock.
run_program() {
  if [[ -n "$lock" ]]; then
    DISPLAY=":$number" "$@" {lock}>&- &
  else
    DISPLAY=":$number" "$@" &
  fi
  child=$!
  wait "$child"
  status=$?
  child=
}

# The leak check at the program's end finds the allocations the font
# libraries keep for good and matches them against tests/lsan.supp; the
# first match loads the debug information of every library to name the
# allocating function, a second of work in a passing run. So the program
# runs without names first (sanitizer reports go to a file, the exit status
# is 86 when a sanitizer stops it). Only when a sanitizer has spoken does
# it run again with names, for a readable report. A memory or undefined
# behaviour error fails the case whatever the second run does; a leak
# counts only when the second run, which also matches suppressions by
# function name, finds it too (its exit status is 86 then too, so a leak is
# told apart from a failed case or one that ran past its limit, status 1).
# Options that already say `symbolize` are left as they are.
report_dir=${own_dir:-${dir:-}}
if [[ -n "$report_dir" && "${ASAN_OPTIONS:-}${LSAN_OPTIONS:-}" != *symbolize* ]]; then
  rm -f "$report_dir"/report.*
  trace "program start (reports without names)"
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}symbolize=0:exitcode=86:log_path=$report_dir/report" \
    run_program "$@"
  trace "program ended ($status)"
  if ((status == 86)) && compgen -G "$report_dir/report.*" >/dev/null; then
    error=0
    grep -qE 'ERROR: AddressSanitizer|runtime error' "$report_dir"/report.* && error=1
    cat "$report_dir"/report.* >&2
    rm -f "$report_dir"/report.*
    echo "own-display: a sanitizer stopped the program; it runs again with names" >&2
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=86" run_program "$@"
    trace "program ended again ($status)"
    leaked=0
    ((status == 86 && !error)) && leaked=1
    ((error)) && status=86
    # A leak is found at the program's end, after all of its cases: when the
    # program ran several (ctest gives it a group, see GuiShards.cmake), each
    # runs again alone to name the ones that leak. Not after a case failed
    # or ran past its limit without a leak: that failure is the group's
    # result, and running a hanging case again would only hang again.
    filter=
    others=()
    for arg in "$@"; do
      if [[ "$arg" == --gtest_filter=* ]]; then filter=${arg#--gtest_filter=}; else others+=("$arg"); fi
    done
    if ((leaked)) && [[ "$filter" == *:* ]]; then
      saved=$status
      IFS=: read -r -a cases <<<"$filter"
      for case in "${cases[@]}"; do
        rm -f "$report_dir"/report.*
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=86:log_path=$report_dir/report" \
          run_program "${others[@]}" "--gtest_filter=$case" >/dev/null 2>&1
        if ((status == 86)) && grep -qs 'LeakSanitizer' "$report_dir"/report.*; then
          echo "own-display: $case leaks (alone, it ends with a leak report)" >&2
        fi
      done
      status=$saved
    fi
  fi
  rm -f "$report_dir"/report.*
else
  trace "program start"
  run_program "$@"
  trace "program ended ($status)"
fi
if [[ -n "$lock" && -e "$dir/server" ]]; then
  printf -v now '%(%s)T' -1
  echo "$number $server_pid $when $now" >"$dir/server"
fi
exit $status
