#!/usr/bin/env bash
# The main job: builds libvertigon.so, vertigon.dll and the host simulator,
# and has lgettokk answer one script on both hosts: vhost with the native
# library, and vhost.exe with the real DLL under Wine.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/packages.sh
vt_need_packages
vt_build win32
vt_build release
script='; lgettokk: run N of a text split on the character with code C, or the count
/dll vertigon.dll lgettokk a.b..c 3 46
/dll vertigon.dll lgettokk a.b..c 0 46
/dll vertigon.dll lgettokk a.b..c 5 46
/dll vertigon.dll lgettokk one two three 2 32'
out=build/release/demo
mkdir -p "$out"
echo "== vhost: build/release/libvertigon.so"
printf '%s\n' "$script" | build/release/vhost -o "$out/native.transcript" -
cat "$out/native.transcript"
echo "== vhost.exe under Wine: build/win32/vertigon.dll"
prefix=$PWD/build/release/wineprefix
bash tests/e2e/wine.sh start "$prefix"
printf '%s\n' "$script" | bash tests/e2e/wine.sh run "$prefix" build/win32/vhost.exe -o "$out/wine.transcript" -
cat "$out/wine.transcript"
bash tests/e2e/wine.sh stop "$prefix"
if cmp -s "$out/native.transcript" "$out/wine.transcript"; then
  echo "== both hosts wrote the same transcript"
else
  echo "== the transcripts differ"
  exit 1
fi

# The renderer: a cube and a torus, generated here, as dots, wireframe and
# filled faces (one with corner numbers), drawn by the library through the
# host simulator into out/*.png.
mkdir -p out
python3 tools/meshgen.py cube 1:0:out/cube1.png 2:0:out/cube2.png 3:0:out/cube3.png \
  3:3:out/cube3labels.png > out/cube.vhs
python3 tools/meshgen.py torus 1:0:out/torus1.png 2:0:out/torus2.png 3:0:out/torus3.png \
  3:1:out/torus3labels.png > out/torus.vhs
for s in cube torus; do
  build/release/vhost -o out/$s.txt out/$s.vhs
  echo "rendered out/$s*.png ($(grep -c '^cmd ' out/$s.txt) drawing commands; transcript out/$s.txt)"
done
