#!/usr/bin/env bash
# Milliseconds per frame, in one run, as the example script draws it (the
# same view every frame), for the release's sample models and a full table
# (24,999 points, 49,999 faces: a wavy sheet, generated here), natively and
# under Wine: the time of a script that loads the model and draws N frames,
# less that of one that only loads it, over N. dobjbuf's mode 3 at 400 x 300,
# and dobjpic at 400 x 300 and 800 x 600 in mode 3, mode 4, mode 5 and mode 5
# with 4 samples. The transcript goes to a file, as in the tests; dobjpic's
# picture file goes to the system's temporary folder.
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
# The full table: a 170 x 147 grid (24,990 points) facing the eye, its 49,348
# faces and 651 of them again.
awk 'BEGIN {
  for (j = 0; j < 147; j++) for (i = 0; i < 170; i++)
    printf "%.6f %.6f %.6f\n", i / 84.5 - 1, j / 73 - 1, 0.08 * sin(i / 9) * cos(j / 7) > "table.pnt"
  n = 0
  for (j = 0; j < 146; j++) for (i = 0; i < 169; i++) {
    a = j * 170 + i + 1
    f[++n] = a " " a + 170 " " a + 1; f[++n] = a + 1 " " a + 170 " " a + 171
  }
  for (k = 1; n < 49999; k++) f[++n] = f[k]
  for (k = 1; k <= n; k++) print f[k], 255 + 256 * (k % 200) + 65536 * 120 > "table.fce"
}' </dev/null && mv table.pnt table.fce "$work/" || exit 1

script() {  # NAME FRAMES DLL PROC MODE W H [TOKENS]
  local p f
  p=$(wc -l < "$work/$1.pnt") f=$(wc -l < "$work/$1.fce")
  printf '/window -p @vt -1 -1 %s %s\n/window -p @vtbuf -1 -1 %s %s\n' "$6" "$7" "$6" "$7"
  printf '/dll %s loadpntfile 0:1:%s:%s.pnt\n/dll %s loadfcefile 0:1:%s:%s.fce\n' "$3" "$p" "$1" "$3" "$f" "$1"
  for ((i = 0; i < $2; i++)); do
    printf '/clear -n @vt\n/dll %s %s @vtbuf @vt 14599344 1 %s %s 0 %s 1 0 %s ' "$3" "$4" $(($6 / 2)) $(($7 / 2)) "$5" \
      $((270 * $6 / 400))
    printf '0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12%s\n/drawdot @vt\n' "${8:-}"
  done
}

ms() {  # HOST-COMMAND... : milliseconds of one run
  local t0 t1
  t0=$(date +%s%N)
  "$@" >/dev/null || { echo "failed: $*" >&2; exit 1; }
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

run() {  # NAME FRAMES PROC MODE W H TOKENS RUNNER... : milliseconds a frame
  local name=$1 n=$2 proc=$3 mode=$4 w=$5 h=$6 tok=$7
  shift 7
  script "$name" "$n" "$dll" "$proc" "$mode" "$w" "$h" "$tok" > "$work/$name-r.vhs"
  local t
  t=$(cd "$work" && ms "$@" -o tr.txt "$name-r.vhs") || exit 1
  if [ "$proc" = dobjpic ] && grep -q '^cmd /drawcopy' "$work/tr.txt"; then
    echo "dobjpic fell back to the commands" >&2
    exit 1
  fi
  echo "($t - $base) / $n" | bc -l
}

frame() {  # HOSTNAME NAME FRAMES-OF-DOBJBUF FRAMES-OF-DOBJPIC DLL RUNNER...
  local host=$1 name=$2 nb=$3 np=$4
  dll=$5
  shift 5
  script "$name" 0 "$dll" dobjbuf 3 400 300 > "$work/$name-0.vhs"
  base=$(cd "$work" && ms "$@" -o t0.txt "$name-0.vhs") || exit 1
  local b
  b=$(run "$name" "$nb" dobjbuf 3 400 300 "" "$@") || exit 1
  for size in 400x300 800x600; do
    local w=${size%x*} h=${size#*x} cols=()
    for m in "3:" "4:" "5:" "5: 60 4"; do
      local t
      t=$(run "$name" "$np" dobjpic "${m%%:*}" "$w" "$h" "${m#*:}" "$@") || exit 1
      cols+=("$(printf '%6.1f' "$t")")
    done
    printf '%-6s %-6s %6d faces %-7s  dobjbuf 3 %8.1f ms  dobjpic 3 %s  4 %s  5 %s  5x4 %s ms\n' "$host" "$name" \
      "$(wc -l < "$work/$name.fce")" "$size" "$b" "${cols[@]}"
  done
}
for m in cube:200:400 torus:20:200 wuson:5:100 table:1:20; do
  IFS=: read -r name nb np <<<"$m"
  frame native "$name" "$nb" "$np" vertigon.dll "$vhost"
done
if [ -n "$vexe" ]; then
  bash "$src/tests/e2e/wine.sh" start "$prefix"
  for m in cube:40:200 torus:4:100 wuson:2:50 table:1:10; do
    IFS=: read -r name nb np <<<"$m"
    frame wine "$name" "$nb" "$np" '.\vertigon.dll' bash "$src/tests/e2e/wine.sh" run "$prefix" "$vexe"
  done
  bash "$src/tests/e2e/wine.sh" stop "$prefix"
fi
