#!/usr/bin/env bash
# Runs every test: builds vertigon.dll and vhost.exe, the native library and
# vhost (under AddressSanitizer and UndefinedBehaviorSanitizer) and the fuzz
# harnesses (clang, the same sanitizers), then the whole suite: unit tests,
# the end-to-end scripts on both hosts (Wine runs headless: one prefix made
# once inside the build tree, and every test under Wine in a copy of its
# own, side by side), a minute of fuzzing per harness, the two builds on
# random calls, and the soak under Wine.
#
# The three builds run side by side and share one pool of jobs, one per
# processor (make's job server, which the builds' own make inherits), so
# that together they use the processors as one build would. Each writes its
# own log, build/logs/PRESET.log, shown when the build fails.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/packages.sh

# One build, as a job of the pool: configure (once) and build into its log.
# --configure only configures: the native tree registers the tests of the
# Windows and fuzz builds only when their trees are configured, so it is
# configured after them (their configuring first, each alone in its tree).
buildone() {
  local p=$1 log=build/logs/$1.log t0
  t0=$(date +%s)
  if { cmake --preset "$p" && cmake --build --preset "$p"; } >"$log" 2>&1; then
    echo "built $p in $(( $(date +%s) - t0 )) s"
  else
    echo "the $p build failed; the end of $log:"
    tail -n 60 "$log"
    return 1
  fi
}
configone() {
  local p=$1 log=build/logs/$1.log
  cmake --preset "$p" >"$log" 2>&1 || { echo "configuring $p failed; the end of $log:"; tail -n 60 "$log"; return 1; }
}
case "${1:-}" in
  --build) buildone "$2"; exit ;;
  --configure) configone "$2"; exit ;;
esac

vt_need_packages
start=$(date +%s)
mkdir -p build/logs
builds="win32 fuzz native"
make -s -j "$(vt_jobs)" -f - <<MAKE || { echo "the build failed"; exit 1; }
.PHONY: all $builds configure-win32 configure-fuzz
all: $builds
configure-win32 configure-fuzz:
	+@bash ./test.sh --configure \$(@:configure-%=%)
win32: configure-win32
fuzz: configure-fuzz
native: configure-win32 configure-fuzz
$(for p in $builds; do printf '%s:\n\t+@bash ./test.sh --build %s\n' "$p" "$p"; done)
MAKE
echo "built in $(( $(date +%s) - start )) s"
ctest --preset native -j "$(vt_jobs)"
cat build/fuzz/fuzz-*.summary build/native/cross/diff/summary build/native/cross/soak/summary 2>/dev/null || true
echo "all tests passed in $(( $(date +%s) - start )) s"
