#!/usr/bin/env bash
# The picture engine held against GDI: the same scripts drawn by vhost.exe
# twice under Wine, with the engine and with -g, and every image compared by
# pixels. The scripts: the main job's frames (cube and torus as vshape
# writes them, in modes 1 to 3; the Wuson views as vmesh --preview draws
# them; the models' replayed, below) and tests/gdi/hard.vhs. No image has text in it (labels 0): fonts
# differ between the two ways. tests/gdi/winefault.vhs holds Wine's own
# faults, which the engine does not copy: its images are listed apart and do
# not fail.
#   compare.sh VHOSTEXE VSHAPE VMESH VHOST PNGCHECK GDIDIR WORKDIR WINEPREFIX
# Prints "image pixels-differing" and fails if any image differs.
set -u
exe=$1 vshape=$2 vmesh=$3 vhost=$4 pngcheck=$5 dir=$6 work=$7 prefix=$8
wine=$(cd "$(dirname "$0")/../e2e" && pwd)/wine.sh
model=/usr/share/assimp/models/OBJ/WusonOBJ.obj
rm -rf "$work" && mkdir -p "$work/src" || exit 1
cd "$work/src" || exit 1

"$vshape" cube 1:0:cube1.png 2:0:cube2.png 3:0:cube3.png >cube.vhs || exit 1
"$vshape" torus 1:0:torus1.png 2:0:torus2.png 3:0:torus3.png >torus.vhs || exit 1
cp "$dir/hard.vhs" "$dir/winefault.vhs" . || exit 1
# vmesh writes the model files and the script (and draws it once natively).
"$vmesh" -q "$model" -o wuson --centre --unit --preview wuson --views 8 --vhost "$vhost" >/dev/null || exit 1
sed -e 's/^\/drawsave @vview view/\/drawsave @vview wuson/' -e '/sheet.png/d' wuson/preview.vhs >wuson.vhs
cp wuson/wuson.pnt wuson/wuson.fce .

# The models' frames (torus and Wuson, about 83,000 commands) are replayed:
# the native build's commands, which the DLL sends alike, performed by
# vhost.exe as script lines (tests/support/replay.sh; pic.wine.replay holds
# the replay to the channel). The cube's frames and the hard cases go
# through the DLL and the channel.
mkdir -p "$work/native" && cp ./*.vhs ./*.pnt ./*.fce "$work/native/" || exit 1
for s in torus wuson; do
  (cd "$work/native" && "$vhost" -o $s.transcript $s.vhs >/dev/null) ||
    { echo "vhost failed on $s.vhs: $work/native/$s.transcript"; exit 1; }
  bash "$dir/../support/replay.sh" $s.vhs "$work/native/$s.transcript" >$s.replay.vhs || exit 1
done
for way in engine gdi; do
  mkdir -p "$work/$way" && cp ./*.vhs ./*.pnt ./*.fce "$work/$way/" || exit 1
  flag=""
  [ $way = gdi ] && flag=-g
  for s in cube torus.replay hard winefault wuson.replay; do
    (cd "$work/$way" && bash "$wine" run "$prefix" "$exe" $flag -o $s.transcript $s.vhs) ||
      { echo "vhost.exe $flag failed on $s.vhs: $work/$way/$s.transcript"; exit 1; }
  done
done

# Every image a script saves, in the order saved: "image pixels-differing".
table() {
  for name in $(sed -n 's/^\/drawsave @[a-z]* \([a-z0-9]*\)\.png$/\1/p' "$@"); do
    f=$work/engine/$name.png g=$work/gdi/$name.png
    if [ ! -f "$f" ] || [ ! -f "$g" ]; then
      printf '%-14s %s\n' "$name" "not drawn both ways"
      continue
    fi
    printf '%-14s %s\n' "$name" "$("$pngcheck" --count "$f" "$g" || echo unreadable)"
  done
}
printf '%-14s %s\n' image "pixels differing"
table cube.vhs torus.vhs hard.vhs wuson.vhs | tee "$work/table"
echo "Wine's own faults, not copied (winefault.vhs):"
table winefault.vhs
# Every line must end in a count of 0.
! grep -qv ' 0$' "$work/table"
