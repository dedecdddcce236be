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
