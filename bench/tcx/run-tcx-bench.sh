#!/usr/bin/env bash
# The TCX import's time and memory against gpsbabel reading the same file.
#
# Generates one TCX file of 36,000 track points (a 10-hour recording at one
# point a second; one activity, laps of 1,000 points), then runs, five times
# each, GNU time on
#   - load_tcx_to_gpbx: the diary's reader, then run 0 written as .gpbx, and
#   - gpsbabel -i gtrnctr -f <file> -o gpx -F /dev/null,
# and prints the median elapsed time, CPU time (user + system) and maximum
# resident size of each, then
#   RATIO tcx_import_10h_vs_gpsbabel_cpu <CPU time ratio>
#   RATIO tcx_import_10h_memory_vs_file <max RSS / the file's size>
# No threshold: the figures are for reading.
#
#   bench/tcx/run-tcx-bench.sh [build folder]   (default build/bench)
set -euo pipefail

BUILD=${1:-build/bench}
RUNS=${TCX_BENCH_RUNS:-5}
POINTS=${TCX_BENCH_POINTS:-36000}

GEN=$(readlink -f "$BUILD/make_bench_tcx")
LOAD=$(readlink -f "$BUILD/load_tcx_to_gpbx")
TIME=/usr/bin/time
for tool in "$GEN" "$LOAD" "$TIME" "$(command -v gpsbabel || true)"; do
  if [[ -z "$tool" || ! -x "$tool" ]]; then
    echo "run-tcx-bench: missing ${tool:-gpsbabel} (build make_bench_tcx and load_tcx_to_gpbx, install time and gpsbabel)" >&2
    exit 1
  fi
done

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zolm-tcx-bench-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

timed() {
  local out=$1
  shift
  if ! "$TIME" -f "%e %M %U %S" -o "$WORK/time.txt" "$@" >"$WORK/run.log" 2>&1; then
    echo "run-tcx-bench: failed: $*" >&2
    tail -n 20 "$WORK/run.log" >&2
    exit 1
  fi
  tail -n 1 "$WORK/time.txt" >>"$out"
}

# Column 5 of each line: the CPU time, user plus system.
add_cpu() { awk '{ print $1, $2, $3, $4, $3 + $4 }' "$1" >"$1.cpu"; }

median() {
  sort -g -k"$2,$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

"$GEN" "$WORK/bench.tcx" "$POINTS"
echo "TCX file of $POINTS track points: $(du -h "$WORK/bench.tcx" | cut -f1)"
: >"$WORK/ours.txt"
: >"$WORK/gpsbabel.txt"
for ((i = 1; i <= RUNS; i++)); do
  timed "$WORK/ours.txt" "$LOAD" "$WORK/bench.tcx" "$WORK/out.gpbx"
  timed "$WORK/gpsbabel.txt" gpsbabel -i gtrnctr -f "$WORK/bench.tcx" -o gpx -F /dev/null
done

add_cpu "$WORK/ours.txt"
add_cpu "$WORK/gpsbabel.txt"
printf '\nTCX import, median of %d runs each:\n' "$RUNS"
printf '  %-48s %10s %10s %14s\n' "" "elapsed s" "CPU s" "max RSS KiB"
row() { printf '  %-48s %10s %10s %14s\n' "$1" "$(median "$2" 1)" "$(median "$2" 5)" "$(median "$2" 2)"; }
row "load_tcx_to_gpbx (read, write .gpbx)" "$WORK/ours.txt.cpu"
row "gpsbabel -i gtrnctr -o gpx" "$WORK/gpsbabel.txt.cpu"
awk -v a="$(median "$WORK/ours.txt.cpu" 5)" -v b="$(median "$WORK/gpsbabel.txt.cpu" 5)" \
  -v m="$(median "$WORK/ours.txt.cpu" 2)" -v f="$(stat -c %s "$WORK/bench.tcx")" \
  'BEGIN { printf "RATIO tcx_import_10h_vs_gpsbabel_cpu %.3f\nRATIO tcx_import_10h_memory_vs_file %.3f\n", (b > 0 ? a / b : 0), m * 1024 / f }'
