#!/usr/bin/env bash
# The diary's start-up time and memory against the size of the diary.
#
# Writes two diaries in throw-away homes, one of ten years of daily records
# and one of a single day, then runs, five times each, GNU time on
#   - zolm --exit-when-shown (start, open the diary, show Summary, close),
#   - empty_frame: the toolkit opening an empty frame of the diary's window's
#     size that closes at its first idle event, the reference, and
#   - sqlite3 opening the ten-year file and counting the rows of its eight tables,
# and prints the median elapsed time and maximum resident size of each, then
# the ten-year diary's as multiples of the empty frame's:
#   RATIO startup_10y_vs_empty_frame <elapsed ratio>
#   RATIO startup_memory_vs_empty_frame <max RSS ratio>
# No threshold: the figures are for reading.
#
# What the diary's time covers and leaves out, and what the reference is:
# bench/startup/README.md.
#
#   bench/startup/run-startup-bench.sh [build folder]   (default build/bench)
# Needs a display: without one it runs itself under xvfb-run.
set -euo pipefail

BUILD=${1:-build/bench}
RUNS=${STARTUP_BENCH_RUNS:-5}
DAYS=3653
TABLES=(Custom_Food Health Meal Meal_Item Typed_Name Typed_Name_Local Workout Workout_Set)

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a "$0" "$@"
fi

ZOLM=$(readlink -f "$BUILD/zolm")
GEN=$(readlink -f "$BUILD/make_startup_diary")
EMPTY=$(readlink -f "$BUILD/empty_frame")
TIME=/usr/bin/time
for tool in "$ZOLM" "$GEN" "$EMPTY" "$TIME" "$(command -v sqlite3 || true)"; do
  if [[ -z "$tool" || ! -x "$tool" ]]; then
    echo "run-startup-bench: missing ${tool:-sqlite3} (build zolm, make_startup_diary and empty_frame, install time and sqlite3)" >&2
    exit 1
  fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zolm-startup-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# Sets the array named $1 to the environment of a home under $2: HOME and
# the XDG folders inside it, as "env VAR=value..." to put before a command.
home_env() {
  local -n out=$1
  local root=$2
  out=(env HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share"
    XDG_CONFIG_HOME="$root/home/.config" XDG_STATE_HOME="$root/home/.local/state"
    XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/run"
    XDG_DOCUMENTS_DIR="$root/home/Documents" ZOLM_MACHINE_HIVE="$root/machine/machine.reg"
    ASAN_OPTIONS=detect_leaks=0)
}

make_home() {
  local root=$1 days=$2
  local environment
  mkdir -p "$root/home" "$root/run" "$root/machine"
  chmod 700 "$root/run"
  home_env environment "$root"
  "${environment[@]}" "$GEN" "$days"
}

diary_of() { echo "$1/home/.local/share/Quorvel/ZOLM/ZOLMDB.db"; }

# "WxH" of the diary's window as its last close in the home $1 saved it (the
# settings file's window placement), or nothing when none is saved.
saved_window_size() {
  local cx cy
  read -r cx cy < <(awk -F'=dword:' '
    /^\[/ { inside = ($0 ~ /\\ProfUIS\\WindowPlacement\]$/) }
    inside && $1 == "\"cx\"" { cx = $2 }
    inside && $1 == "\"cy\"" { cy = $2 }
    END { print cx, cy }
  ' "$1/home/.config/Quorvel/user.reg" 2>/dev/null)
  [[ "${cx:-}" =~ ^[0-9a-f]{1,8}$ && "${cy:-}" =~ ^[0-9a-f]{1,8}$ ]] || return 0
  ((16#$cx > 0 && 16#$cy > 0)) && echo "$((16#$cx))x$((16#$cy))"
  return 0
}

# "elapsed seconds, max RSS KiB" of one run of the command, one line
# appended to the file $1. The elapsed time is the shell's clock around GNU
# time (to the microsecond: GNU time's own is in hundredths, a tenth of the
# spread between runs of a start of 0.3 s); the memory is GNU time's.
timed() {
  local out=$1
  shift
  local log="$WORK/run.log"
  local start=$EPOCHREALTIME
  if ! "$TIME" -f "%M" -o "$WORK/time.txt" "$@" >"$log" 2>&1; then
    echo "run-startup-bench: failed: $*" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  local end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" -v m="$(tail -n 1 "$WORK/time.txt")" \
    'BEGIN { printf "%.4f %d\n", e - s, m }' >>"$out"
}

# The median of column $2 of the file $1.
median() {
  sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Writing the diaries ($DAYS days and 1 day)..."
make_home "$WORK/large" "$DAYS"
make_home "$WORK/small" 1

COUNT_SQL=""
for t in "${TABLES[@]}"; do COUNT_SQL+="SELECT '$t', COUNT(*) FROM $t; "; done
echo "Rows of the $DAYS-day diary ($(du -h "$(diary_of "$WORK/large")" | cut -f1)):"
sqlite3 -separator ' ' "$(diary_of "$WORK/large")" "$COUNT_SQL" | sed 's/^/  /'

: >"$WORK/large.txt"
: >"$WORK/small.txt"
: >"$WORK/sqlite.txt"
: >"$WORK/empty.txt"
home_env LARGE_ENV "$WORK/large"
home_env SMALL_ENV "$WORK/small"

# The runs take place in a session: a desktop's programs keep the X server
# from resetting between two starts, and the first GTK program of a session
# stores the visuals it chose on the screen, so that the later ones do not
# open the OpenGL driver to choose them again. Without that, every start of
# the reference opened the driver, which a user's start seldom does. The
# holder stands in for the session's programs: it starts first, with GTK's
# defaults, and ends with the script.
coproc HOLDER { exec "${SMALL_ENV[@]}" "$EMPTY" --hold 2>/dev/null; }
trap 'kill "$HOLDER_PID" 2>/dev/null; rm -rf "$WORK"' EXIT
if ! read -r -t 60 -u "${HOLDER[0]}" _; then
  echo "run-startup-bench: the stand-in session program did not start" >&2
  exit 1
fi
# The reference shows a frame of the size the diary's window has: the X
# server's and the toolkit's work for showing a window grows with its area.
# The size is read once the diary has closed in the large home.
FRAME_SIZE=""
for ((i = 1; i <= RUNS; i++)); do
  timed "$WORK/large.txt" "${LARGE_ENV[@]}" timeout 300 "$ZOLM" --exit-when-shown
  timed "$WORK/small.txt" "${SMALL_ENV[@]}" timeout 300 "$ZOLM" --exit-when-shown
  if [[ -z "$FRAME_SIZE" ]]; then
    FRAME_SIZE=$(saved_window_size "$WORK/large")
    if [[ -z "$FRAME_SIZE" ]]; then
      echo "run-startup-bench: the diary saved no window placement" >&2
      exit 1
    fi
  fi
  timed "$WORK/empty.txt" "${SMALL_ENV[@]}" timeout 300 "$EMPTY" --size "$FRAME_SIZE"
  timed "$WORK/sqlite.txt" sqlite3 "$(diary_of "$WORK/large")" "$COUNT_SQL"
done

printf '\nStart-up, median of %d runs each:\n' "$RUNS"
printf '  %-48s %10s %14s\n' "" "elapsed s" "max RSS KiB"
row() { printf '  %-48s %10s %14s\n' "$1" "$(median "$2" 1)" "$(median "$2" 2)"; }
row "zolm --exit-when-shown, $DAYS days" "$WORK/large.txt"
row "zolm --exit-when-shown, 1 day" "$WORK/small.txt"
row "empty_frame, $FRAME_SIZE (closes at its first idle event)" "$WORK/empty.txt"
row "sqlite3, COUNT(*) of the 8 tables, $DAYS days" "$WORK/sqlite.txt"
awk -v a="$(median "$WORK/large.txt" 1)" -v b="$(median "$WORK/small.txt" 1)" \
  -v c="$(median "$WORK/large.txt" 2)" -v d="$(median "$WORK/small.txt" 2)" \
  'BEGIN { printf "  %-48s %10.2f %14d\n", "growth with the diary (10 years - 1 day)", a - b, c - d }'
awk -v a="$(median "$WORK/large.txt" 1)" -v b="$(median "$WORK/empty.txt" 1)" \
  -v c="$(median "$WORK/large.txt" 2)" -v d="$(median "$WORK/empty.txt" 2)" \
  'BEGIN { printf "RATIO startup_10y_vs_empty_frame %.3f\nRATIO startup_memory_vs_empty_frame %.3f\n", a / b, c / d }'
