#!/usr/bin/env bash
# dobjview frames the loaded object by its bounding sphere: Wuson, a torus
# and Wuson moved 1000 units from the origin, in modes 2 and 3, from views
# all round, fill 60% to 90% of the target's smaller side (the larger side
# of the box round the drawn pixels), with the size given and asked of the
# host ($window(TGT).dw and .dh), on one host.
#   view_test.sh native|wine VHOST VSHAPE PNGCHECK WORKDIR WINEPREFIX
set -u
host=$1 vhost=$2 vshape=$3 png=$4 work=$5 prefix=$6
src=$(cd "$(dirname "$0")/../.." && pwd)
wuson=/usr/share/assimp/models/OBJ/WusonOBJ.obj
[ -f "$wuson" ] || { echo "no $wuson: assimp-testmodels is not installed"; exit 1; }
dir=$work/$host/view
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
cp "$wuson" wuson.obj
awk '$1 == "v" { printf "v %.6f %.6f %.6f\n", $2 + 1000, $3 - 1000, $4 + 1000; next } { print }' "$wuson" >far.obj
"$vshape" torus --obj torus.obj >/dev/null || exit 1
views=("0 0 0" "45 -20 0" "90 0 0" "135 30 0" "180 -60 0" "270 0 30" "30 90 0" "300 -25 -40")
: >view.vhs
echo "/window -p @vb 0 0 400 300" >>view.vhs
echo "/window -p @vt 0 0 400 300" >>view.vhs
n=0
for m in wuson torus far; do
  echo "/dll vertigon.dll loadmodel $m.obj" >>view.vhs
  for mode in 2 3; do
    for v in "${views[@]}"; do
      n=$((n + 1))
      size=""
      [ $((n % 2)) = 0 ] && size=" 400 300"
      echo "/clear @vt" >>view.vhs
      echo "/dll vertigon.dll dobjview @vb @vt $mode $v 1$size" >>view.vhs
      echo "/drawsave @vt v$n.png" >>view.vhs
      echo "$m mode $mode view $v" >"v$n.what"
    done
  done
done
if [ "$host" = wine ]; then
  bash "$src/tests/e2e/wine.sh" run "$prefix" "$vhost" -o view.transcript view.vhs
else
  "$vhost" -o view.transcript view.vhs
fi
[ $? = 0 ] || { echo "vhost failed: $dir/view.transcript"; exit 1; }
bad=0 lo=100 hi=0
grep -q '^ret 3 ERR' view.transcript && { grep '^ret 3 ERR' view.transcript | head -3; bad=1; }
for i in $(seq 1 $n); do
  read -r w h < <("$png" --extent "v$i.png")
  big=$((w > h ? w : h))
  pct=$((big * 100 / 300))
  [ $pct -lt $lo ] && lo=$pct
  [ $pct -gt $hi ] && hi=$pct
  if [ $pct -lt 60 ] || [ $pct -gt 90 ]; then
    echo "FAIL $(cat "v$i.what"): $w x $h pixels, $pct% of 300"
    bad=1
  fi
done
[ $bad = 0 ] || exit 1
echo "dobjview on $host: $n views of three models fill $lo% to $hi% of the smaller side"
