#!/usr/bin/env bash
# A longer fuzz run: builds the fuzz preset, then fuzzes every harness at
# once for SECONDS (default 3600), in JOBS processes each (default 4). The
# corpora stay in build/fuzz/corpus and grow from run to run (./test.sh's
# minute starts afresh from the committed inputs each time).
#   fuzz/fuzz.sh [SECONDS [JOBS]]
set -eu
cd "$(dirname "$0")/.."
. cmake/packages.sh
vt_need_packages
vt_build fuzz >/dev/null
secs=${1:-3600} jobs=${2:-4}
pids=""
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  [ "$name" = replay ] && continue
  bash fuzz/run.sh --keep "$PWD/build/fuzz" "$name" "$secs" "$jobs" &
  pids="$pids $!"
done
fail=0
for p in $pids; do wait "$p" || fail=1; done
exit $fail
