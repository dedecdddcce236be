#!/usr/bin/env bash
# The main job: builds libvertigon.so and vertigon.dll and has lgettokk answer.
set -euo pipefail
cd "$(dirname "$0")"
. cmake/packages.sh
vt_need_packages
vt_build win32
vt_build release
echo "built build/release/libvertigon.so and build/win32/vertigon.dll"
python3 - <<'PY'
import ctypes
lib = ctypes.CDLL("build/release/libvertigon.so")
for arg in [b"a.b..c 3 46", b"a.b..c 0 46", b"one two three 2 32"]:
    data = ctypes.create_string_buffer(arg, 900)
    code = lib.lgettokk(None, None, data, None, 0, 0)
    print("lgettokk %-22s -> %d %s" % (arg.decode(), code, data.value.decode()))
PY

# The renderer: a cube and a torus, generated here, as dots, wireframe and
# filled faces (one with corner numbers), drawn by the library through the
# host simulator into out/*.png.
mkdir -p out
python3 tools/meshgen.py cube 1:0:out/cube1.png 2:0:out/cube2.png 3:0:out/cube3.png \
  3:3:out/cube3labels.png > out/cube.vhs
python3 tools/meshgen.py torus 1:0:out/torus1.png 2:0:out/torus2.png 3:0:out/torus3.png \
  3:1:out/torus3labels.png > out/torus.vhs
vhost=build/release/sim/vhost
if [ -x "$vhost" ]; then
  for s in cube torus; do
    "$vhost" -o out/$s.txt out/$s.vhs
    echo "rendered out/$s*.png ($(grep -c '^cmd ' out/$s.txt) drawing commands; transcript out/$s.txt)"
  done
else
  echo "no host simulator ($vhost) yet: the scripts are ready in out/cube.vhs and out/torus.vhs"
fi
