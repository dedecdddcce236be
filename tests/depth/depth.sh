#!/usr/bin/env bash
# dobjpic's depth-buffered modes on models:
# - against a per-pixel depth reference (depthref): Assimp's regr01 (a house
#   whose beams lie under its roof) and two boxes that pass through each
#   other, in four views, modes 4 and 5, one sample and four;
# - dobjview's picture options (options.sh), on both hosts;
# - with the Wine host too: vmesh's previews of regr01, the boxes and Wuson in
#   modes 4 and 5 (four samples) drawn by vhost.exe must give the native
#   host's pictures and transcript (the picture file's name aside).
#   depth.sh VMESH VHOST DEPTHREF PNGCHECK SRCDIR WORKDIR [VHOST.EXE WINEPREFIX]
set -u
vmesh=$1 vhost=$2 depthref=$3 pngcheck=$4 src=$5 work=$6 vexe=${7:-} prefix=${8:-}
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
models="regr01:/usr/share/assimp/models/OBJ/regr01.obj boxes:$src/tests/depth/boxes.obj wuson:/usr/share/assimp/models/OBJ/WusonOBJ.obj"
fail=0
for m in $models; do
  name=${m%%:*} file=${m#*:}
  "$vmesh" -q "$file" -o "$name" --colour >/dev/null || { echo "vmesh failed on $file"; exit 1; }
done
for name in regr01 boxes; do
  for run in "4" "5" "4 60 4" "5 30 4"; do
    echo "== $name, mode $run"
    # shellcheck disable=SC2086
    "$depthref" ${run%% *} 0.1 "$name.pnt" "$name.fce" ${run#?} || { echo "FAIL: $name mode $run"; fail=1; }
  done
done

bash "$src/tests/depth/options.sh" "$vhost" "$pngcheck" "$src" "$work/options" "$vexe" "$prefix" \
  "${vexe:+$(dirname "$vexe")/vertigon.dll}" || { echo "FAIL: the picture options"; fail=1; }
[ -n "$vexe" ] || exit $fail
cp "$(dirname "$vexe")/vertigon.dll" . || exit 1
for m in $models; do
  name=${m%%:*} file=${m#*:}
  for run in "5 1" "4 4" "5 4"; do
    dir=$name-${run// /-}
    "$vmesh" -q "$file" -o "$name" --colour --centre --unit --preview "$dir" --views 4 --mode ${run% *} \
      --samples ${run#* } --vhost "$vhost" >/dev/null || { echo "FAIL: vmesh preview $dir"; fail=1; continue; }
    mkdir -p "$dir/wine" && cp "$dir"/*.pnt "$dir"/*.fce "$dir/preview.vhs" vertigon.dll "$dir/wine/" || exit 1
    (cd "$dir/wine" && bash "$src/tests/e2e/wine.sh" run "$prefix" "$vexe" -o preview.log preview.vhs) ||
      { echo "FAIL: vhost.exe on $dir"; fail=1; continue; }
    for v in "$dir"/view*.png "$dir/sheet.png"; do
      "$pngcheck" --same "$v" "$dir/wine/$(basename "$v")" || { echo "FAIL: $v differs under Wine"; fail=1; }
    done
    norm() { sed -E 's#(/drawpic -nt [^ ]+ 65793 0 0 ).*#\1PICTURE#' "$1" | tr -d '\r'; }
    cmp -s <(norm "$dir/preview.log") <(norm "$dir/wine/preview.log") ||
      { echo "FAIL: $dir: the transcripts differ"; diff <(norm "$dir/preview.log") <(norm "$dir/wine/preview.log") | head; fail=1; }
    echo "== $dir: the same pictures and transcript on both hosts"
  done
done
exit $fail
