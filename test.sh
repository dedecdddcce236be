#!/usr/bin/env bash
# Runs every test: builds vertigon.dll and vhost.exe, the native library and
# vhost (under AddressSanitizer and UndefinedBehaviorSanitizer) and the fuzz
# harnesses (clang, the same sanitizers), then the whole suite: unit tests,
# the end-to-end scripts on both hosts (Wine runs headless, in a prefix
# inside the build tree that the suite makes once), a minute of fuzzing per
# harness, the two builds on random calls, and the soak under Wine.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/packages.sh
vt_need_packages
start=$(date +%s)
vt_build win32
vt_build fuzz
vt_build native
ctest --preset native -j "$(vt_jobs)"
cat build/fuzz/fuzz-*.summary build/native/cross/diff/summary build/native/cross/soak/summary 2>/dev/null || true
echo "all tests passed in $(( $(date +%s) - start )) s"
