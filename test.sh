#!/usr/bin/env bash
# Runs every test: builds vertigon.dll and the native library (under
# AddressSanitizer and UndefinedBehaviorSanitizer), then the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/packages.sh
vt_need_packages
start=$(date +%s)
vt_build win32
vt_build native
ctest --preset native
echo "all tests passed in $(( $(date +%s) - start )) s"
