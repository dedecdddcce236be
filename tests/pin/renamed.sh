#!/usr/bin/env bash
# The pin under Wine with the library renamed: vhost.exe, vertigon.dll copied
# as vtest.dll, and another library (the channel test library) as
# vertigon.dll, all in one folder, the first place the loader searches. Had
# load pinned by file name, it would load that other file, and vtest.dll
# would leave memory with the host's unload.
#   renamed.sh WIN32DIR VCOMPARE WORKDIR WINEPREFIX
set -u
win=$1 cmp=$2 work=$3/pin-renamed prefix=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$win/vhost.exe" "$work/" && cp "$win/vertigon.dll" "$work/vtest.dll" && cp "$win/chanlib.dll" "$work/vertigon.dll" || exit 1
cp "$here/renamed.vhs" "$work/"
cd "$work" || exit 1
bash "$here/../e2e/wine.sh" run "$prefix" ./vhost.exe -o renamed.transcript renamed.vhs || { cat renamed.transcript; exit 1; }
"$cmp" "$here/renamed.expected" renamed.transcript
