#!/usr/bin/env bash
# The same bits in both builds: vmathbits natively and, built by MinGW-w64,
# under Wine, on the same N arguments per function.
#   compare.sh NATIVE WINEXE N WORKDIR PREFIX
set -u
native=$1 exe=$2 n=$3 work=$4 prefix=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1
"$native" "$n" >"$work/native.txt" 2>"$work/native.sum" || { echo "vmathbits failed"; exit 1; }
bash "$here/../../../tests/e2e/wine.sh" run "$prefix" "$exe" "$n" >"$work/wine.txt" 2>"$work/wine.sum" ||
  { echo "vmathbits.exe failed"; exit 1; }
lines=$(wc -l <"$work/native.txt")
[ "$lines" -ge $((8 * n)) ] || { echo "only $lines results"; exit 1; }
if ! cmp -s "$work/native.txt" "$work/wine.txt"; then
  diff "$work/native.txt" "$work/wine.txt" | head -10
  echo "the builds differ: $work"
  exit 1
fi
echo "$lines results, the same bits in both builds"
