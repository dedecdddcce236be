#!/usr/bin/env bash
# A second client of the host (a thread of vhost.exe that follows the same
# mapping and mutex protocol) sends its own commands and evaluations while
# three long dobjbuf calls run. The library's commands must arrive exactly as
# they do without the client, the client's whole and in order (vhost checks,
# and fails the run otherwise), and some of the client's during the calls.
# Prints the client's figures: exchanges, how many during calls, its longest
# and mean wait for the mutex.
#   client.sh VHOST.EXE VSHAPE WORKDIR WINEPREFIX
set -u
exe=$1 vshape=$2 work=$3 prefix=$4
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
scratch=$work/wine/client
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
"$vshape" sphere --detail 28 3:0: 3:0: 3:0: >alone.vhs || exit 1
awk '/dobjbuf/ && !k++ {print "/client start"} {print} END {print "/client stop client.txt"}' alone.vhs >client.vhs
for s in alone client; do
  bash "$here/../e2e/wine.sh" run "$prefix" "$exe" -o $s.transcript $s.vhs ||
    { echo "vhost failed on $s.vhs:"; grep '^error ' $s.transcript | head -5; exit 1; }
done
cmp -s alone.transcript client.transcript || { echo "the library's exchanges differ with the client:"; diff alone.transcript client.transcript | head -5; exit 1; }
[ "$(grep -c '^cmd ' client.transcript)" -gt 20000 ] || { echo "too few commands: the calls are not long"; exit 1; }
echo "second client: $(cat client.txt)"
