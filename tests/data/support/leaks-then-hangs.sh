#!/usr/bin/env bash
# Stands in for a GUI test program run by tests/support/own-display.sh, as
# the sanitizers would end it: its first run ends with a leak report; its
# second run ends with a case past its limit (FAKE_SECOND=hang) or with the
# leak again (FAKE_SECOND=leak); a run of one case leaks when the case is
# Fake.Leaks. Each run's arguments are added to the file FAKE_RUNS.
echo "$*" >>"$FAKE_RUNS"
run=0
while read -r _; do run=$((run + 1)); done <"$FAKE_RUNS"

# A leak as the leak check reports it: to the log file of ASAN_OPTIONS'
# log_path, else to standard error; the exit status is its exitcode (1 by
# default).
leak() {
  local options=":${ASAN_OPTIONS:-}:" status=1 log=
  [[ "$options" == *:exitcode=* ]] && { status=${options##*:exitcode=}; status=${status%%:*}; }
  [[ "$options" == *:log_path=* ]] && { log=${options##*:log_path=}; log=${log%%:*}; }
  local report="ERROR: LeakSanitizer: detected memory leaks"
  if [[ -n "$log" ]]; then echo "$report" >"$log.$$"; else echo "$report" >&2; fi
  exit "$status"
}

case $run in
  1) leak ;;
  2)
    if [[ "${FAKE_SECOND:-}" == hang ]]; then
      echo "gui_main: a case ran past its limit of 120 s: Fake.Hangs" >&2
      exit 1
    fi
    leak
    ;;
  *) [[ "$*" == *--gtest_filter=Fake.Leaks* ]] && leak ;;
esac
exit 0
