#!/usr/bin/env bash
# loadmodel gives the channel back before it reads its file. A second client
# of the host that waits for the mutex at most a second (as the library
# itself waits, CHANWAIT) tries for it during a slow loadmodel: a grid of
# 490,000 points simplified to 10 faces, seconds of work after the call's
# one exchange (the $mircdir of a relative name). It must get the mutex
# while the call still runs (vhost reports an error otherwise). Held from
# that exchange to the end of the call, as it was, the client gave up after
# its second. Prints the call's time beside the client's bound.
#   modelwait.sh VHOST.EXE WORKDIR WINEPREFIX
set -u
exe=$1 work=$2 prefix=$3
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
scratch=$work/wine/modelwait
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
awk 'BEGIN { n = 700; print "OFF"; print n * n, 2 * (n - 1) * (n - 1), 0;
  for (i = 0; i < n; i++) for (j = 0; j < n; j++) printf "%d %d %.4f\n", i, j, sin(i * 0.1) * cos(j * 0.13) * 3;
  for (i = 0; i < n - 1; i++) for (j = 0; j < n - 1; j++) {
    a = i * n + j; printf "3 %d %d %d\n3 %d %d %d\n", a, a + 1, a + n + 1, a, a + n + 1, a + n } }' >grid.off
printf '%s\n' '/client next 1000' '/dll vertigon.dll loadmodel -s 10 grid.off' '/client release' >wait.vhs
bash "$here/../e2e/wine.sh" run "$prefix" "$exe" -t wait.times -o wait.transcript wait.vhs
if grep -q '^error ' wait.transcript; then
  echo "the client did not get the channel during loadmodel:"
  grep '^error ' wait.transcript
  exit 1
fi
grep -q '^eval \$mircdir$' wait.transcript || { echo "loadmodel made no exchange:"; cat wait.transcript; exit 1; }
got=$(sed -n 's/^ret 3 //p' wait.transcript)
[ "${got:0:3}" = "ok " ] || { echo "loadmodel answered: $got"; exit 1; }
ms=$(awk '$1 == "loadmodel" { printf "%d", $2 / 1e6 }' wait.times)
echo "the client got the mutex during loadmodel ($got, $ms ms; the client waits at most 1000 ms)"
