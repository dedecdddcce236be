#!/usr/bin/env bash
# N channel exchanges in a row through one procedure call, each checked
# from inside the library: the mapping and the mutex gone after it. Prints
# the cost of one exchange (the run with N exchanges less a run with none).
#   loop.sh native|wine VHOST N WORKDIR WINEPREFIX
set -u
host=$1 exe=$2 n=$3 work=$4 prefix=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
scratch=$work/$host/chanloop
rm -rf "$scratch" && mkdir -p "$scratch" && cd "$scratch" || exit 1
runone() {  # count -> transcript loop$count.transcript, prints nanoseconds taken
  printf '/window -p @w 0 0 4 4\n/dll chanlib.dll chanloop %s /drawdot @w 1 1 1 1\n' "$1" >"loop$1.vhs"
  local t0 t1
  t0=$(date +%s%N)
  if [ "$host" = wine ]; then
    bash "$here/../e2e/wine.sh" run "$prefix" "$exe" -o "loop$1.transcript" "loop$1.vhs"
  else
    "$exe" -o "loop$1.transcript" "loop$1.vhs"
  fi || { echo "vhost failed on loop$1.vhs"; exit 1; }
  t1=$(date +%s%N)
  echo $((t1 - t0))
}
base=$(runone 0) || { echo "$base"; exit 1; }
full=$(runone "$n") || { echo "$full"; exit 1; }
t=loop$n.transcript
last=$(tail -1 "$t")
[ "$last" = "ret 3 $n sent, 0 left open" ] || { echo "last line: $last"; exit 1; }
cmds=$(grep -c '^cmd /drawdot @w 1 1 1 1$' "$t")
[ "$cmds" = "$n" ] || { echo "$cmds commands arrived of $n"; exit 1; }
! grep -q '^error ' "$t" || { grep '^error ' "$t" | head -3; exit 1; }
echo "$host: $n exchanges, $(( (full - base) / n / 1000 )) us each"
