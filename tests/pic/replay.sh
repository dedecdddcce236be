#!/usr/bin/env bash
# The replay is faithful: the tests that check drawing under Wine replay the
# native build's commands as script lines (tests/support/replay.sh) instead
# of sending each through the channel. Here one Wuson view in mode 3 (about
# 11,000 commands) is drawn both ways by vhost.exe, with the picture engine
# and with GDI (-g): by vertigon.dll through the real channel, and replayed
# from the native transcript. The DLL's transcript must be the native one
# (vcompare), and the view and the buffer window the same to the pixel.
#   replay.sh VHOSTEXE VMESH VHOST VCOMPARE PNGCHECK SRCDIR WORKDIR WINEPREFIX
set -u
exe=$1 vmesh=$2 vhost=$3 cmp=$4 pngcheck=$5 src=$6 work=$7 prefix=$8
wine=$src/tests/e2e/wine.sh
model=/usr/share/assimp/models/OBJ/WusonOBJ.obj
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
rm -rf "$work" && mkdir -p "$work/src" && cd "$work/src" || exit 1
"$vmesh" -q "$model" -o wuson --centre --unit --preview wuson --views 3 --vhost "$vhost" >/dev/null || exit 1
# The second view, oblique; the view and the buffer window saved after it.
awk '/^; view / { v = $3 } v == 3 { exit } v == 1 || /sheet/ { next }
     { print } /dobjbuf/ { print "/drawsave @vview view.png"; print "/drawsave @vbuf buf.png" }' \
  wuson/preview.vhs >view.vhs
[ "$(grep -c dobjbuf view.vhs)" = 1 ] || { echo "no view in the preview script"; exit 1; }
cp wuson/wuson.pnt wuson/wuson.fce .
"$vhost" -o native.transcript view.vhs || { echo "vhost failed on view.vhs"; exit 1; }
bash "$src/tests/support/replay.sh" view.vhs native.transcript >replay.vhs || exit 1
fail=0
for way in engine gdi; do
  flag=""
  [ $way = gdi ] && flag=-g
  for how in channel replay; do
    d=$work/$way.$how
    mkdir -p "$d" && cp ./*.vhs ./*.pnt ./*.fce "$d/" || exit 1
    s=view
    [ $how = replay ] && s=replay
    (cd "$d" && bash "$wine" run "$prefix" "$exe" $flag -o $how.transcript $s.vhs) ||
      { echo "vhost.exe $flag failed on $s.vhs: $d/$how.transcript"; exit 1; }
  done
  "$cmp" native.transcript "$work/$way.channel/channel.transcript" ||
    { echo "$way: the DLL's commands are not the native build's"; fail=1; }
  for image in view buf; do
    d=$("$pngcheck" --count "$work/$way.channel/$image.png" "$work/$way.replay/$image.png" || echo unreadable)
    echo "$way $image.png: $d pixels differ between the channel and the replay"
    [ "$d" = 0 ] || fail=1
  done
done
echo "$(grep -c '^cmd ' native.transcript) commands replayed"
exit $fail
