#!/usr/bin/env bash
# Times sortf against GNU sort on the work file that teldup hands to its
# phone sort, and checks that both give the same bytes.
#
#   bench/sort_bench.sh [USERS]
#
# A board of USERS users (default 1000000, about 2.2 million 80-byte lines)
# is made reproducibly by generate_board, and a run of teldup's phases keeps
# the work file of its extraction. Environment: SORT_BENCH_BUILD, the Release
# build folder (default build-release beside this folder); SORT_BENCH_DIR,
# a folder for the three ~200 MB files (default: a new temporary folder,
# removed afterwards).
set -euo pipefail
shopt -s inherit_errexit

root=$(cd "$(dirname "$0")/.." && pwd)
users=${1:-1000000}
build=${SORT_BENCH_BUILD:-$root/build-release}
runs=3

if [[ ! -x /usr/bin/time ]]; then
  echo "Installing GNU time for peak memory figures..."
  apt-get install -y time >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target sortf qsort generate_board phase_timer -j2 >/dev/null

if [[ -n "${SORT_BENCH_DIR:-}" ]]; then
  work=$SORT_BENCH_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

input=$work/work-file
board=$work/board
mkdir -p "$board"
"$build/generate_board" --users "$users" --output "$board/USERS" --config >/dev/null
(cd "$board" && "$build/phase_timer" --keep-work-file "$input" >/dev/null 2>&1) ||
  { echo "sort_bench: the run that makes the work file failed" >&2; exit 1; }
rm -rf "$board"
input_bytes=$(stat -c %s "$input")
lines=$((input_bytes / 80))

# The phone sort's keys, for sortf and as GNU sort fields. No byte 1 occurs
# in a work file, so with it as the field separator each line is one field.
sortf_keys=(/+31,12 /+1,25 /+46,3 /+77,2 /+71,2 /+74,2)
gnu_keys=(-t $'\x01' -k1.31,1.42 -k1.1,1.25 -k1.46,1.48 -k1.77,1.78 -k1.71,1.72 -k1.74,1.75)

# Runs a command once with its output file deleted first, as teldup does
# before the phone sort, and appends "seconds peak_kilobytes" to `log`.
time_once() {
  local log=$1 output=$2
  shift 2
  rm -f "$output"
  /usr/bin/time -f "%e %M" -a -o "$log" "$@"
}

# "median_seconds largest_peak_kilobytes" of a log.
summarize() {
  local median peak
  median=$(cut -d' ' -f1 "$1" | sort -g | sed -n "$(((runs + 1) / 2))p")
  peak=$(cut -d' ' -f2 "$1" | sort -g | tail -1)
  echo "$median $peak"
}

# The two programs take turns, so that a change in the machine's load
# while the benchmark runs falls on both alike.
rm -f "$work/sortf.log" "$work/gnu.log"
for ((run = 1; run <= runs; run++)); do
  time_once "$work/sortf.log" "$work/sortf.out" \
    "$build/sortf" "$input" "$work/sortf.out" "${sortf_keys[@]}"
  time_once "$work/gnu.log" "$work/gnu.out" \
    env LC_ALL=C sort -s "${gnu_keys[@]}" -o "$work/gnu.out" "$input"
done
read -r sortf_seconds sortf_peak <<<"$(summarize "$work/sortf.log")"
read -r gnu_seconds gnu_peak <<<"$(summarize "$work/gnu.log")"

if cmp -s "$work/sortf.out" "$work/gnu.out"; then
  same="identical"
else
  same="DIFFERENT"
fi

awk -v lines="$lines" -v bytes="$input_bytes" -v runs="$runs" \
    -v fs="$sortf_seconds" -v fk="$sortf_peak" -v gs="$gnu_seconds" -v gk="$gnu_peak" \
    -v same="$same" 'BEGIN {
  printf "work file:      %d lines, %.1f MB\n", lines, bytes / 1e6
  printf "sortf:          %.2f s (median of %d), peak RSS %.1f MB (%.2f x input)\n", fs, runs, fk * 1024 / 1e6, fk * 1024 / bytes
  printf "GNU sort -s:    %.2f s (median of %d), peak RSS %.1f MB (%.2f x input)\n", gs, runs, gk * 1024 / 1e6, gk * 1024 / bytes
  printf "speed-up:       %.2f x\n", gs / fs
  printf "outputs:        %s\n", same
}'
[[ $same == identical ]]
