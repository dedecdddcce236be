#!/usr/bin/env bash
# A bounded libFuzzer run of one harness.
#   run.sh [--keep] FUZZDIR NAME SECONDS [JOBS]
# FUZZDIR is the fuzz preset's build tree, which holds the program
# (fuzz/fuzz_NAME). The run starts from the seeds of the end-to-end scripts
# and the committed inputs (fuzz/corpus/NAME, fuzz/regress/NAME), copied into
# a scratch corpus (FUZZDIR/scratch/NAME) made anew each time, with a fixed
# random seed: two runs of one commit start from the same inputs. With
# --keep the corpus is FUZZDIR/corpus/NAME instead, kept and grown from run
# to run (the longer runs of fuzz.sh). JOBS > 1 fuzzes in that many
# processes. A crash, a sanitizer report, a leak, a timeout (10 s an input)
# or running out of memory fails the run; the input is then in
# FUZZDIR/artifacts/NAME/.
set -u
keep=0
[ "${1:-}" = --keep ] && { keep=1; shift; }
dir=$1 name=$2 secs=$3 jobs=${4:-1}
src=$(cd "$(dirname "$0")/.." && pwd)
bin=$dir/fuzz/fuzz_$name
[ -x "$bin" ] || { echo "no $bin: build the fuzz preset first (./test.sh does)"; exit 1; }
seeds=$dir/seeds/$name art=$dir/artifacts/$name
if [ $keep = 1 ]; then corpus=$dir/corpus/$name; else corpus=$dir/scratch/$name; rm -rf "$corpus"; fi
rm -rf "$seeds" "$art" && mkdir -p "$corpus" "$seeds" "$art" || exit 1
bash "$src/fuzz/seeds.sh" "$src/tests/e2e" "$src/host/exports.tab" "$seeds" >/dev/null || exit 1
[ -d "$seeds/$name" ] && cp -R "$seeds/$name/." "$corpus/"
for d in "$src/fuzz/corpus/$name" "$src/fuzz/regress/$name"; do
  [ -d "$d" ] && cp -R "$d/." "$corpus/"
done
start=$(find "$corpus" -type f | wc -l)
startsum=$(cd "$corpus" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 cat | sha256sum | cut -c1-12)
log=$dir/fuzz-$name.log
fork=""
[ "$jobs" -gt 1 ] && fork="-fork=$jobs"
# The harness's folders go into the build tree, and libFuzzer's files too.
export TMPDIR=$dir/tmp
mkdir -p "$TMPDIR" && cd "$dir" || exit 1
"$bin" $fork -seed=1 -max_total_time="$secs" -timeout=10 -rss_limit_mb=4096 -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$art/" "$corpus" >"$log" 2>&1
rc=$?
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
[ -n "$execs" ] || execs=$(sed -n 's/^#\([0-9]*\):.*/\1/p' "$log" | tail -1)
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
if [ "$rc" != 0 ] || ls "$art" | grep -q .; then
  grep -E 'ERROR|SUMMARY|host error|returned|control character|pin|==[0-9]+==' "$log" | head -20
  echo "fuzz_$name failed after ${execs:-?} executions: input in $art, log $log"
  exit 1
fi
echo "fuzz_$name: ${execs:-?} executions in $secs s${rate:+ ($rate/s)} on $jobs of $(nproc) processors," \
  "from $start inputs (sha256 $startsum) to $(ls "$corpus" | wc -l), no fault" |
  tee "$dir/fuzz-$name.summary"
