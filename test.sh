#!/usr/bin/env bash
# Runs every test: builds vertigon.dll and vhost.exe, then the native library
# and vhost (under AddressSanitizer and UndefinedBehaviorSanitizer), then the
# whole suite: unit tests, and the end-to-end scripts on both hosts (Wine runs
# headless, in a prefix inside the build tree that the suite makes once).
set -euo pipefail
cd "$(dirname "$0")"
. cmake/packages.sh
vt_need_packages
start=$(date +%s)
vt_build win32
vt_build native
ctest --preset native
echo "all tests passed in $(( $(date +%s) - start )) s"
