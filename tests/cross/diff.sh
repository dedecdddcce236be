#!/usr/bin/env bash
# The two builds on random calls: for each seed, vgen writes a script of
# NCALLS calls, which runs through vhost (libvertigon.so) and through
# vhost.exe with vertigon.dll under Wine, each in a fresh folder; the
# transcripts must agree under the comparison rule (vcompare: to the byte
# but for the pin's handle), the native one standing as the expected.
#   diff.sh VGEN VHOST VHOSTEXE VCOMPARE WORKDIR WINEPREFIX NCALLS SEED...
set -u
vgen=$1 vhost=$2 exe=$3 cmp=$4 work=$5 prefix=$6 n=$7
shift 7
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
total=0
sum=$work/diff/summary
mkdir -p "$work/diff" && : >"$sum"
for seed in "$@"; do
  dir=$work/diff/$seed
  rm -rf "$dir" && mkdir -p "$dir/native" "$dir/wine" || exit 1
  "$vgen" "$seed" "$n" >"$dir/calls.vhs" 2>/dev/null || { echo "vgen $seed failed"; exit 1; }
  (cd "$dir/native" && "$vhost" -o ../native.transcript ../calls.vhs) || { echo "vhost failed on seed $seed"; exit 1; }
  (cd "$dir/wine" && bash "$here/../e2e/wine.sh" run "$prefix" "$exe" -o ../wine.transcript ../calls.vhs) ||
    { echo "vhost.exe failed on seed $seed"; exit 1; }
  calls=$(grep -c '^call ' "$dir/native.transcript")
  cmds=$(grep -c '^cmd ' "$dir/native.transcript")
  "$cmp" "$dir/native.transcript" "$dir/wine.transcript" || { echo "seed $seed: the builds differ ($dir)"; exit 1; }
  echo "seed $seed: $calls calls, $cmds commands, the same on both builds" | tee -a "$sum"
  total=$((total + calls))
done
echo "cross-build: $total calls compared" | tee -a "$sum"
