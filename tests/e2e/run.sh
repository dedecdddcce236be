#!/usr/bin/env bash
# Runs one end-to-end script on one host and compares its transcript.
#   run.sh native|wine VHOST VCOMPARE E2EDIR NAME WORKDIR WINEPREFIX [OPTION]
# The script runs in WORKDIR/HOST/NAME (NAME-x for the option -x), a fresh
# folder holding a copy of E2EDIR/data; its transcript stays there as
# NAME.transcript. OPTION goes to vhost; the expected transcript is the same.
set -u
host=$1 exe=$2 cmp=$3 dir=$4 name=$5 work=$6 prefix=$7 opt=${8:-}
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
scratch=$work/$host/$name$opt
rm -rf "$scratch" && mkdir -p "$scratch" || exit 1
if [ -d "$dir/data" ]; then cp -R "$dir/data/." "$scratch/"; fi
cp "$dir/$name.vhs" "$scratch/"
expected=$dir/$name.$host.expected
[ -f "$expected" ] || expected=$dir/$name.expected
cd "$scratch" || exit 1
if [ "$host" = wine ]; then
  bash "$dir/wine.sh" run "$prefix" "$exe" $opt -o "$name.transcript" "$name.vhs"
else
  "$exe" $opt -o "$name.transcript" "$name.vhs"
fi
status=$?
want=0
grep -q '^error ' "$name.transcript" 2>/dev/null && want=1
if [ "$status" != "$want" ]; then
  echo "vhost exited with $status, the transcript asks for $want ($scratch/$name.transcript)"
  exit 1
fi
"$cmp" "$expected" "$name.transcript" || { echo "transcript: $scratch/$name.transcript"; exit 1; }
