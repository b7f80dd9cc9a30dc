# Sourced by the benchmark scripts: the one Release build that they both
# time, and the phone sort's keys.
#
# Environment: TELDUP_BENCH_BUILD, the build folder (default build-release
# beside this folder).

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=${TELDUP_BENCH_BUILD:-$bench_root/build-release}

# Configures the build folder for Release with -O2 (the flags of the
# Debian package's build) and builds the programs the benchmarks run.
build_for_benchmark() {
  cmake -S "$bench_root" -B "$bench_build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null &&
    cmake --build "$bench_build" -j2 --target teldup sortf qsort generate_board phase_timer \
      >/dev/null
}

# The phone sort's keys, for sortf, qsort and GNU sort. No byte 1 ever occurs
# in a work file, so with it as GNU sort's separator each line is one field.
sortf_keys=(/+31,12 /+1,25 /+46,3 /+77,2 /+71,2 /+74,2)
qsort_keys=(/+31:12 /+1:25 /+46:3 /+77:2 /+71:2 /+74:2)
gnu_keys=(-t $'\x01' -k1.31,1.42 -k1.1,1.25 -k1.46,1.48 -k1.77,1.78 -k1.71,1.72 -k1.74,1.75)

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
