# Sourced by the scripts of this folder: installing what they need, their
# messages, their scratch folder, and the checks of runs and installations
# that the install check and the Windows check share. Messages begin with the
# name of the script that sources this file.

script_name=$(basename "$0")

# What every build needs: a C++17 compiler, CMake, make and GoogleTest, whose
# sources (in /usr/src/googletest) come with libgtest-dev.
build_tools=(cmake=cmake g++=g++ make=make libgtest-dev=/usr/include/gtest/gtest.h)

fail() {
  echo "$script_name: FAIL: $*" >&2
  exit 1
}

note() { echo "$script_name: $*"; }

# Installs the packages that are missing, with apt-get (Debian and Ubuntu), as
# root or through sudo. Each argument is PACKAGE=SIGN: the package is missing
# when the sign, a command or (with a /) a file, is not there. A package named
# more than once is installed once; the package lists are updated before the
# first install of the run only.
install_missing() {  # PACKAGE=SIGN...
  local need package sign missing=()
  for need in "$@"; do
    package=${need%%=*}
    sign=${need#*=}
    if [[ $sign == */* ]]; then
      [ -e "$sign" ] && continue
    else
      command -v "$sign" >/dev/null && continue
    fi
    [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return
  local as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  note "installing ${missing[*]}"
  if [ -z "${package_lists_updated:-}" ]; then
    "${as_root[@]}" apt-get update -qq
    package_lists_updated=yes
  fi
  # env passes the setting on through sudo, which clears the environment.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "${missing[@]}" >/dev/null
}

# Makes the scratch folder, $scratch. At the script's end, after the commands
# given (one text) have run, the folder is removed when the script ended well
# and kept, for a look, when it failed.
make_scratch_folder() {  # [commands to run at the end]
  scratch=$(mktemp -d)
  trap "status=\$?; ${1:-}
leave_scratch_folder \$status" EXIT
}

leave_scratch_folder() {  # the script's exit status
  if [ "$1" -eq 0 ]; then
    rm -rf "$scratch"
  else
    echo "$script_name: scratch files kept in $scratch" >&2
  fi
}

# Line 5 of TELDUP.CFG names the sort program: S for SORTF, as the demo board
# ships, or Q for QSORT.
choose_sort_program() {  # S or Q, TELDUP.CFG files that name SORTF
  local selector=$1
  shift
  sed -i "5s/^S\r\$/$selector\r/" "$@"
}

# A run that ended leaves none of its work files behind.
check_no_work_files() {  # run folder
  local file
  for file in 'REPORT.$$$' 'REPORT.$$1'; do
    [ ! -e "$1/$file" ] || fail "the run in $1 left its work file $file"
  done
}

# The files (and links) under a folder, relative to it, are exactly those of
# the list, one a line in byte order.
check_file_list() {  # folder, expected list
  local found
  found=$(cd "$1" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
  [ "$found" = "$2" ] ||
    fail "files under $1 differ from the expected list:
$(diff <(echo "$2") <(echo "$found") || true)"
}
