#!/usr/bin/env bash
# The host channel under Wine, in one run: the same mode-3 frames of a
# 3,024-face sphere through vertigon_exchange.dll (every exchange opens and
# releases the mapping and the mutex), through vertigon.dll (one session a
# call, the mutex given back every 20 ms), and through a floor client that
# holds the mapping and the mutex for the whole list of the frame's commands
# (chanlib.dll's sendheld). Each is run REPS times; the best run counts.
#   chanbench.sh WIN32DIR VSHAPE WORKDIR [REPS]
# e.g. bash bench/channel/chanbench.sh build/win32 build/release/vshape build/bench 3
set -eu
win=$(cd "$1" && pwd) vshape=$2 work=$3 reps=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
wine=$here/../../tests/e2e/wine.sh
for f in vhost.exe vertigon.dll vertigon_exchange.dll chanlib.dll; do
  [ -f "$win/$f" ] || { echo "no $win/$f: build the win32 preset first"; exit 1; }
done
mkdir -p "$work" && work=$(cd "$work" && pwd) && cd "$work"
prefix=$work/wineprefix
bash "$wine" start "$prefix"
trap 'bash "$wine" stop "$prefix"' EXIT
"$vshape" sphere --detail 28 3:0: 3:0: 3:0: >scene.vhs
run() {  # name library script -> name.times, name.transcript
  bash "$wine" run "$prefix" "$win/vhost.exe" -l "$win/$2" -t "$1.times" -o "$1.transcript" "$3"
}
# The floor's script: each dobjbuf line becomes the list of commands it sent.
run exchange vertigon_exchange.dll scene.vhs
awk '/^call dobjbuf/ {k++} /^cmd / && k {print substr($0, 5) > ("frame" k ".cmds")}' exchange.transcript
awk '/dobjbuf/ {k++; print "/dll chanlib.dll sendheld frame" k ".cmds"; next} {print}' scene.vhs >floor.vhs
best() {  # times-file proc -> "nanoseconds exchanges" summed over the proc's calls
  awk -v p="$2" '$1 == p {ns += $2; x += $3} END {printf "%.0f %d\n", ns, x}' "$1"
}
declare -A ns
for name in exchange session floor; do ns[$name]=; done
for ((r = 0; r < reps; r++)); do
  run exchange vertigon_exchange.dll scene.vhs
  run session vertigon.dll scene.vhs
  run floor vertigon.dll floor.vhs
  cmp -s exchange.transcript session.transcript || { echo "the two channels sent different commands"; exit 1; }
  for name in exchange session floor; do
    read -r t x < <(best $name.times $([ $name = floor ] && echo sendheld || echo dobjbuf))
    if [ -z "${ns[$name]}" ] || [ "$t" -lt "${ns[$name]}" ]; then ns[$name]=$t; fi
  done
done
n=$(grep -c '^cmd ' exchange.transcript)
echo "channel under Wine: 3 frames of a 3,024-face sphere in mode 3, $n commands, best of $reps runs"
for name in exchange session floor; do
  t=${ns[$name]}
  awk -v name=$name -v t="$t" -v n="$n" -v f="${ns[floor]}" \
    'BEGIN {printf "  %-9s %8.1f ms a frame, %6.1f us an exchange, %.2fx the floor\n", name, t / 3e6, t / n / 1e3, t / f}'
done
