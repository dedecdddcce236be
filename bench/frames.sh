#!/usr/bin/env bash
# Milliseconds per mode-3 frame of dobjbuf, as the example script draws it
# (400 x 300 view, the same view every frame), for the release's sample
# models, natively and under Wine: the time of a script that loads the model
# and draws N frames, less that of one that only loads it, over N. The
# transcript goes to a file, as in the tests.
#
#   bench/frames.sh MODELDIR VHOST [VHOST.EXE PREFIX]
# MODELDIR holds cube, torus and wuson .pnt/.fce (the unpacked release zip).
set -u
dir=$(realpath "$1") vhost=$(realpath "$2") vexe=${3:+$(realpath "$3")} prefix=${4:+$(realpath -m "$4")}
src=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$dir"/*.pnt "$dir"/*.fce "$work/"
[ -n "$vexe" ] && cp "$dir/vertigon.dll" "$work/" 2>/dev/null

script() {  # NAME FRAMES DLL
  local p f
  p=$(wc -l < "$work/$1.pnt") f=$(wc -l < "$work/$1.fce")
  printf '/window -p @vt -1 -1 400 300\n/window -p @vtbuf -1 -1 400 300\n'
  printf '/dll %s loadpntfile 0:1:%s:%s.pnt\n/dll %s loadfcefile 0:1:%s:%s.fce\n' "$3" "$p" "$1" "$3" "$f" "$1"
  for ((i = 0; i < $2; i++)); do
    printf '/clear -n @vt\n/dll %s dobjbuf @vtbuf @vt 14599344 1 200 150 0 3 1 0 270 ' "$3"
    printf '0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12\n/drawdot @vt\n'
  done
}

ms() {  # HOST-COMMAND... : milliseconds of one run
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null || { echo "failed: $*" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

frame() {  # HOSTNAME NAME FRAMES DLL RUNNER...
  local host=$1 name=$2 n=$3 dll=$4
  shift 4
  script "$name" 0 "$dll" > "$work/$name-0.vhs"
  script "$name" "$n" "$dll" > "$work/$name-n.vhs"
  local a b
  a=$(cd "$work" && ms "$@" -o t0.txt "$name-0.vhs") || exit 1
  b=$(cd "$work" && ms "$@" -o tn.txt "$name-n.vhs") || exit 1
  local faces
  faces=$(grep -c '^cmd /drawcopy' "$work/tn.txt")
  printf '%-6s %-6s %6d faces %5d drawn  %8.1f ms a frame\n' "$host" "$name" "$(wc -l < "$work/$name.fce")" \
    $((faces / n)) "$(echo "($b - $a) / $n" | bc -l)"
}

for m in cube:200 torus:20 wuson:5; do
  frame native "${m%%:*}" "${m##*:}" vertigon.dll "$vhost"
done
if [ -n "$vexe" ]; then
  bash "$src/tests/e2e/wine.sh" start "$prefix"
  for m in cube:40 torus:4 wuson:2; do
    frame wine "${m%%:*}" "${m##*:}" '.\vertigon.dll' bash "$src/tests/e2e/wine.sh" run "$prefix" "$vexe"
  done
  bash "$src/tests/e2e/wine.sh" stop "$prefix"
fi
