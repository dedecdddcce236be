#!/usr/bin/env bash
# Milliseconds per frame, as the example script draws it (the same view
# every frame), for the release's sample models and a full table (24,999
# points, 49,999 faces: a wavy sheet, generated here), natively and under
# Wine: dobjbuf's mode 3 at 400 x 300, and dobjpic at 400 x 300 and 800 x 600
# in mode 3, mode 4, mode 5 and mode 5 with 4 samples. Each is the median of
# the simulator's own time of each call (vhost -t), from the library's entry
# to its return, the host's drawing of every command included. The
# transcript goes to a file, as in the tests; dobjpic's picture file goes to
# the system's temporary folder.
#
#   bench/frames.sh MODELDIR VHOST [VHOST.EXE PREFIX]
# MODELDIR holds cube, torus and wuson .pnt/.fce (the unpacked release zip,
# with vertigon.dll for Wine).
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

script() {  # NAME FRAMES DLL PROC [MODE W H TOKENS]
  local p f mode=${5:-3} w=${6:-400} h=${7:-300}
  p=$(wc -l < "$work/$1.pnt") f=$(wc -l < "$work/$1.fce")
  printf '/window -p @vt -1 -1 %s %s\n/window -p @vtbuf -1 -1 %s %s\n' "$w" "$h" "$w" "$h"
  printf '/dll %s loadpntfile 0:1:%s:%s.pnt\n/dll %s loadfcefile 0:1:%s:%s.fce\n' "$3" "$p" "$1" "$3" "$f" "$1"
  for ((i = 0; i < $2; i++)); do
    printf '/clear -n @vt\n/dll %s %s @vtbuf @vt 14599344 1 %s %s 0 %s 1 0 %s ' "$3" "$4" $((w / 2)) $((h / 2)) "$mode" \
      $((270 * w / 400))
    printf '0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12%s\n/drawdot @vt\n' "${8:-}"
  done
}

# The median, in milliseconds, of the times -t wrote for PROC.
median() {  # TIMESFILE PROC
  awk -v p="$2" '$1 == p { print $2 }' "$1" | sort -n |
    awk '{ v[NR] = $1 } END { if (!NR) exit 1; m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f\n", m / 1e6 }'
}

frame() {  # HOSTNAME NAME FRAMES-OF-DOBJBUF FRAMES-OF-DOBJPIC DLL RUNNER...
  local host=$1 name=$2 nb=$3 np=$4 dll=$5
  shift 5
  local faces b p
  script "$name" "$nb" "$dll" dobjbuf > "$work/$name-b.vhs"
  (cd "$work" && "$@" -t tb.times -o tb.txt "$name-b.vhs" >/dev/null) || { echo "failed: $*" >&2; exit 1; }
  faces=$(grep -c '^cmd /drawcopy' "$work/tb.txt")
  script "$name" "$np" "$dll" dobjpic > "$work/$name-p.vhs"
  (cd "$work" && "$@" -t tp.times -o tp.txt "$name-p.vhs" >/dev/null) || { echo "failed: $*" >&2; exit 1; }
  grep -q '^cmd /drawcopy' "$work/tp.txt" && { echo "dobjpic fell back to the commands" >&2; exit 1; }
  b=$(median "$work/tb.times" dobjbuf) p=$(median "$work/tp.times" dobjpic) || exit 1
  printf '%-6s %-6s %6d faces %5d drawn  dobjbuf %9.3f ms  dobjpic %7.3f ms  %6.1fx\n' "$host" "$name" \
    "$(wc -l < "$work/$name.fce")" $((faces / nb)) "$b" "$p" "$(echo "$b / $p" | bc -l)"
  depth "$@"
}

# dobjpic's modes at both sizes, for the model frame() measured (its name,
# frame count and DLL in the caller's variables).
depth() {  # RUNNER...
  local size m t cols
  for size in 400x300 800x600; do
    cols=()
    for m in "3:" "4:" "5:" "5: 60 4"; do
      script "$name" "$np" "$dll" dobjpic "${m%%:*}" "${size%x*}" "${size#*x}" "${m#*:}" > "$work/$name-d.vhs"
      (cd "$work" && "$@" -t td.times -o td.txt "$name-d.vhs" >/dev/null) || { echo "failed: $*" >&2; exit 1; }
      grep -q '^cmd /drawcopy' "$work/td.txt" && { echo "dobjpic fell back to the commands" >&2; exit 1; }
      t=$(median "$work/td.times" dobjpic) || exit 1
      cols+=("$(printf '%7.3f' "$t")")
    done
    printf '%-6s %-6s %-7s dobjpic ms: mode 3 %s  mode 4 %s  mode 5 %s  mode 5, 4 samples %s\n' "$host" "$name" \
      "$size" "${cols[@]}"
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
