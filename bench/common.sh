# Sourced by the benchmark scripts: the one Release build that they both
# time, and the phone sort's keys as teldup's own code makes them.
#
# Environment: TELDUP_BENCH_BUILD, the build folder (default build-release
# beside this folder).

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=${TELDUP_BENCH_BUILD:-$bench_root/build-release}

# Configures the build folder for Release with -O2 (the flags of the
# Debian package's build), builds the programs the benchmarks run, and sets
# sortf_keys, qsort_keys and gnu_keys to the phone sort's keys as sortf,
# qsort and GNU sort take them.
build_for_benchmark() {
  cmake -S "$bench_root" -B "$bench_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null &&
    cmake --build "$bench_build" -j2 --target teldup sortf qsort generate_board phase_timer \
      >/dev/null || return
  mapfile -t sortf_keys < <("$bench_build/phase_timer" --phone-sort-keys sortf)
  mapfile -t qsort_keys < <("$bench_build/phase_timer" --phone-sort-keys qsort)
  mapfile -t gnu_keys < <("$bench_build/phase_timer" --phone-sort-keys gnu)
}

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
