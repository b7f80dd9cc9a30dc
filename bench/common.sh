# Sourced by the benchmark scripts: the one Release build that they both
# time, the phone sort's keys as teldup's own code makes them, GNU sort as
# they both run it, and the helpers that they share.
#
# Environment: TELDUP_BENCH_BUILD, the build folder (default build-release
# beside this folder).

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=${TELDUP_BENCH_BUILD:-$bench_root/build-release}

# Configures the build folder for Release with -O2 (the flags of the
# Debian package's build), builds the programs the benchmarks run, and sets
# sortf_keys and qsort_keys to the phone sort's keys as sortf and qsort take
# them, and gnu_sort to GNU sort with those keys, bytewise (LC_ALL=C) and
# stable: a command to which "-o OUTPUT INPUT" is added.
build_for_benchmark() {
  cmake -S "$bench_root" -B "$bench_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null &&
    cmake --build "$bench_build" -j2 --target teldup sortf qsort generate_board phase_timer \
      >/dev/null || return
  mapfile -t sortf_keys < <("$bench_build/phase_timer" --phone-sort-keys sortf)
  mapfile -t qsort_keys < <("$bench_build/phase_timer" --phone-sort-keys qsort)
  local gnu_keys
  mapfile -t gnu_keys < <("$bench_build/phase_timer" --phone-sort-keys gnu)
  gnu_sort=(env LC_ALL=C sort -s "${gnu_keys[@]}")
}

# Prints the running script's header, the comment from its second line to
# the first line that is not a comment, without the comment marks.
usage() { sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"; }

# Ends the script (status 2) unless GNU time is there; $1 is the script's name.
need_gnu_time() {
  [[ -x /usr/bin/time ]] || { echo "$1: needs GNU time (/usr/bin/time)" >&2; exit 2; }
}

# Runs a command and sets `seconds` to its wall time; returns its status.
# Files written before (the board, earlier runs' output) are first put on
# disk, so that their writing-back neither slows the command nor is
# charged to it.
wall_time() {
  sync
  local start=$EPOCHREALTIME status=0
  "$@" || status=$?
  seconds=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
  return "$status"
}

# The median of the numbers given.
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The largest of the numbers given.
largest_of() { printf '%s\n' "$@" | sort -n | tail -1; }

# The processor's model name.
cpu_model() { grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'; }

# The load average of the last 1, 5 and 15 minutes.
load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# The commit of the sources, when they are a checkout of their own.
bench_commit() {
  if [[ $(git -C "$bench_root" rev-parse --show-toplevel 2>/dev/null) == "$bench_root" ]]; then
    git -C "$bench_root" describe --always --dirty
  else
    echo unknown
  fi
}
