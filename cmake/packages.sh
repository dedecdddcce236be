# Sourced by demo.sh and test.sh: makes sure the Debian packages that the
# build and the tests use are installed. As root it installs what is missing
# (Wine's 32-bit part needs the i386 architecture); otherwise it prints the
# one command to run and stops.
VT_PACKAGES="cmake make g++ clang libclang-rt-14-dev libgtest-dev libbenchmark-dev
  g++-mingw-w64-i686 wine wine32:i386 povray libstb-dev fonts-liberation
  libassimp-dev libmeshoptimizer-dev libtinyobjloader-dev assimp-testmodels valgrind libmpfr-dev cmark-gfm zip unzip bc"

vt_need_packages() {
  local missing="" p
  for p in $VT_PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  local cmd="dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends$missing"
  if [ "$(id -u)" = 0 ]; then
    local log
    log=$(mktemp "${TMPDIR:-/tmp}/vertigon-apt.XXXXXX.log")
    echo "installing:$missing (log: $log)"
    sh -c "export DEBIAN_FRONTEND=noninteractive; $cmd" >"$log" 2>&1 ||
      { echo "package installation failed; see $log"; tail -20 "$log"; exit 1; }
  else
    echo "Missing Debian packages:$missing"
    echo "Install them as root with:"
    echo "  sudo sh -c '$cmd'"
    exit 1
  fi
}

# Parallel jobs: one per processor of this machine.
vt_jobs() { nproc 2>/dev/null || echo 2; }

# Configures (once) and builds one preset.
vt_build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$(vt_jobs)"
}
