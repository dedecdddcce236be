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
