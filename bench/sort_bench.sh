#!/usr/bin/env bash
# Times sortf and qsort against GNU sort on the work file that teldup hands
# to its phone sort, and checks that all give the same bytes.
#
#   bench/sort_bench.sh [--users "N ..."] [--rounds N] [--budget MIB]
#
# For each board size (default 1000000 users: 2.2 million 80-byte lines,
# 175 MB) a board is made reproducibly by generate_board, and a run of
# teldup's phases keeps the work file of its extraction. Then, in each of
# the rounds (default 5), one after another so that a change of the
# machine's load falls on all alike, each after `sync` and with the output
# of the one before deleted first (as teldup deletes the sorted work file
# before the phone sort), so that each finds as much free memory:
#   - GNU sort, LC_ALL=C sort -s, with the phone sort's keys (its output of
#     the first round is kept to compare the others' with);
#   - cat of the work file to a new file (the copy floor);
#   - sortf and qsort with the same keys;
#   - sortf within a memory budget of MIB MiB (default 64), which sorts the
#     work file in runs on disk and merges them.
# Prints, per board, the median wall time and the largest peak resident
# memory of each, GNU sort's time over each one's, the load average before
# and after, and whether the targets are met. With two sizes, also the
# growth of sortf's time from the smaller to the larger.
#
# Builds in the same Release build folder as bench/run-benchmark
# (TELDUP_BENCH_BUILD, default build-release). SORT_BENCH_DIR: a folder for
# the files (default: a new temporary folder, removed afterwards).
# Exit status 0 when every output agreed, 1 otherwise (a missed target is
# reported, not a failure).
set -euo pipefail
shopt -s inherit_errexit

source "$(dirname "$0")/common.sh"
sizes=(1000000)
rounds=5
budget=64

while (($#)); do
  case $1 in
    --users) read -r -a sizes <<<"${2:?--users needs a list}"; shift ;;
    --rounds) rounds=${2:?--rounds needs a number}; shift ;;
    --budget) budget=${2:?--budget needs a number of MiB}; shift ;;
    --help | -h) usage; exit 0 ;;
    *) echo "sort_bench: unknown option $1" >&2; usage >&2; exit 2 ;;
  esac
  shift
done
need_gnu_time sort_bench

# Taken before this script's own work (building, making boards) adds to it.
load_at_start=$(load_average)
echo "Building in $bench_build (Release, -O2) ..." >&2
build_for_benchmark

if [[ -n "${SORT_BENCH_DIR:-}" ]]; then
  work=$SORT_BENCH_DIR
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

programs=(gnu copy sortf qsort budget)
# Runs program $1 on the work file; appends its wall seconds to walls[$1]
# and its peak KiB to peaks[$1]; checks a sort's output against GNU sort's.
declare -A walls peaks
run_one() {
  local name=$1 output=$work/out
  local command
  case $name in
    copy) command=(sh -c 'cat "$0" >"$1"' "$input" "$output") ;;
    sortf) command=("$bench_build/sortf" "$input" "$output" "${sortf_keys[@]}") ;;
    qsort) command=("$bench_build/qsort" "$input" "$output" "${qsort_keys[@]}") ;;
    gnu) command=("${gnu_sort[@]}" -o "$output" "$input") ;;
    budget) command=(env TELDUP_SORT_MEMORY="$budget" "$bench_build/sortf" "$input" "$output" \
      "${sortf_keys[@]}") ;;
  esac
  rm -f "$output"
  wall_time /usr/bin/time -f "%M" -o "$work/peak" "${command[@]}" ||
    { echo "sort_bench: $name failed" >&2; exit 1; }
  walls[$name]+=" $seconds"
  peaks[$name]+=" $(tail -1 "$work/peak")"
  case $name in
    gnu) [[ -e $work/gnu.out ]] || mv "$output" "$work/gnu.out" ;;
    copy) ;;
    *) cmp -s "$output" "$work/gnu.out" || { same="DIFFERENT ($name)"; status=1; } ;;
  esac
  rm -f "$output"
}

# Per board: each program's median wall time and largest peak; sortf's
# time by board size.
declare -A wall_of peak_of sortf_time_of
status=0
for users in "${sizes[@]}"; do
  input=$work/work-file
  board=$work/board
  mkdir -p "$board"
  echo "Board of $users users ..." >&2
  "$bench_build/generate_board" --users "$users" --output "$board/USERS" --config >/dev/null
  (cd "$board" && "$bench_build/phase_timer" --keep-work-file "$input" >/dev/null 2>&1) ||
    { echo "sort_bench: the run that makes the work file failed" >&2; exit 1; }
  rm -rf "$board"
  input_bytes=$(stat -c %s "$input")
  walls=() peaks=()
  same=identical
  rm -f "$work/gnu.out"
  load_before=$(load_average)
  for ((round = 1; round <= rounds; round++)); do
    for name in "${programs[@]}"; do run_one "$name"; done
  done
  load_after=$(load_average)

  rm -f "$work/gnu.out"

  echo
  echo "$users users: work file of $((input_bytes / 80)) lines, $((input_bytes / 1000000)) MB;" \
    "load average $load_at_start at the start of the benchmark, $load_before before the" \
    "rounds (after making the board), $load_after after; $rounds interleaved rounds."
  echo
  echo "| Program | Wall (median) | GNU sort ÷ program | Peak memory |"
  echo "|---|---:|---:|---:|"
  for name in "${programs[@]}"; do
    wall_of[$name]=$(median ${walls[$name]})
    peak_of[$name]=$(largest_of ${peaks[$name]})
  done
  for name in "${programs[@]}"; do
    awk -v name="$name" -v wall="${wall_of[$name]}" -v gnu="${wall_of[gnu]}" \
      -v peak="${peak_of[$name]}" -v bytes="$input_bytes" -v budget="$budget" 'BEGIN {
      label["copy"] = "cat (copy floor)"; label["sortf"] = "sortf"; label["qsort"] = "qsort"
      label["gnu"] = "GNU sort -s"; label["budget"] = "sortf, budget " budget " MiB"
      printf "| %s | %.3f s | %.2f× | %.0f MiB = %.2f× input |\n", label[name], wall, gnu / wall,
        peak / 1024, peak * 1024 / bytes }'
  done
  echo
  echo "Outputs of sortf, qsort and sortf within the budget against GNU sort's: $same."
  sortf_time_of[$users]=${wall_of[sortf]}
  awk -v sortf="${wall_of[sortf]}" -v qsort="${wall_of[qsort]}" -v gnu="${wall_of[gnu]}" \
    -v peak="${peak_of[sortf]}" -v bytes="$input_bytes" 'BEGIN {
    verdict = "met"
    if (gnu / sortf < 3.5 || gnu / qsort < 3.5) verdict = "MISSED"
    printf "At least 3.5× faster than GNU sort (goal 4×): %s (sortf %.2f×, qsort %.2f×).\n",
      verdict, gnu / sortf, gnu / qsort
    printf "Peak memory at most 1.25× the input: %s (%.2f×).\n",
      peak * 1024 <= 1.25 * bytes ? "met" : "MISSED", peak * 1024 / bytes }'
done

if [[ -n "${sortf_time_of[1000000]:-}" && -n "${sortf_time_of[10000000]:-}" ]]; then
  awk -v small="${sortf_time_of[1000000]}" -v large="${sortf_time_of[10000000]}" 'BEGIN {
    printf "\nsortf on 10,000,000 users within 12× its 1,000,000-user time: %s (%.1f×).\n",
      large / small <= 12 ? "met" : "MISSED", large / small }'
fi
echo
echo "Commit $(bench_commit); $(nproc) CPUs, $(cpu_model)."
exit "$status"
