#!/usr/bin/env bash
# dobjview's picture options on Wuson, one view each, mode 5 with 4 samples,
# and a contact sheet of them all (options.png, as docs/depth/options.png
# shows); with the Wine host too, the same pictures and transcript there.
#   options.sh VHOST PNGCHECK SRCDIR WORKDIR [VHOST.EXE WINEPREFIX DLL]
set -u
vhost=$1 png=$2 src=$3 work=$4 vexe=${5:-} prefix=${6:-} dll=${7:-}
wuson=/usr/share/assimp/models/OBJ/WusonOBJ.obj
[ -f "$wuson" ] || { echo "no $wuson: assimp-testmodels is not installed"; exit 1; }
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
cp "$wuson" wuson.obj
# Each view: its options (none: today's picture) and its caption.
sets=("" "light=90:0" "light=0:60 shade=cos ambient=20 diffuse=235" "spec=120:24" "bg=3158064"
      "cull=none" "edges=0" "fog=2.8:3.6:16777215" "flip=1"
      "light=-30:25 shade=cos ambient=70 diffuse=220 spec=90:24 bg=3158064 edges=0")
w=240 h=180 cols=5 rows=2
{
  echo "/window -p @vt 0 0 $w $h"
  echo "/window -p @vsheet 0 0 $((w * cols)) $((h * rows))"
  echo "/dll vertigon.dll loadmodel -c wuson.obj"
  for i in "${!sets[@]}"; do
    echo "/clear @vt"
    echo "/dll vertigon.dll dobjview @vt @vt 5 30 -20 0 1 $w $h 4 ${sets[$i]}"
    echo "/drawsave @vt o$i.png"
    echo "/drawcopy @vt 0 0 $w $h @vsheet $(((i % cols) * w)) $((i / cols * h)) $w $h"
  done
  echo "/drawsave @vsheet options.png"
} >options.vhs
"$vhost" -o options.log options.vhs || { echo "vhost failed"; exit 1; }
grep -q '^ret 3 ERR' options.log && { grep '^ret 3 ERR' options.log; exit 1; }
# Every option changes the picture.
for i in "${!sets[@]}"; do
  [ "$i" = 0 ] && continue
  "$png" --same o0.png "o$i.png" >/dev/null 2>&1 && { echo "FAIL: ${sets[$i]} draws the plain picture"; exit 1; }
done
echo "== options: ${#sets[@]} views and options.png"
[ -n "$vexe" ] || exit 0
mkdir -p wine && cp wuson.obj options.vhs "$dll" wine/ || exit 1
(cd wine && bash "$src/tests/e2e/wine.sh" run "$prefix" "$vexe" -o options.log options.vhs) || { echo "FAIL: vhost.exe"; exit 1; }
fail=0
for v in o*.png options.png; do
  "$png" --same "$v" "wine/$v" || { echo "FAIL: $v differs under Wine"; fail=1; }
done
norm() { sed -E 's#(/drawpic -nt [^ ]+ 65793 0 0 ).*#\1PICTURE#' "$1" | tr -d '\r'; }
cmp -s <(norm options.log) <(norm wine/options.log) || { echo "FAIL: the transcripts differ"; fail=1; }
[ $fail = 0 ] && echo "== options: the same pictures and transcript on both hosts"
exit $fail
