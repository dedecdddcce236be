#!/usr/bin/env bash
# Soak under Wine: FRAMES frames of a 400-face mesh in mode 3 (2,000
# channel exchanges a frame) through vhost.exe and the real DLL. vhost.exe
# records the host process's handles and memory after every call; from the
# first frames to the last, neither may grow. A longer soak is the same
# script with more frames.
#   soak.sh VGEN VHOSTEXE WORKDIR WINEPREFIX FRAMES
set -u
vgen=$1 exe=$2 work=$3 prefix=$4 frames=$5
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
dir=$work/soak
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir" || exit 1
"$vgen" -soak "$frames" >soak.vhs || exit 1
start=$(date +%s)
bash "$here/../e2e/wine.sh" run "$prefix" "$exe" -o soak.transcript -s soak.stats soak.vhs || { echo "vhost.exe failed"; exit 1; }
secs=$(( $(date +%s) - start ))
! grep -q '^error ' soak.transcript || { grep '^error ' soak.transcript | head -3; exit 1; }
# The frames' lines: calls exchanges handles private working-set. The first
# frames settle (the heap and the host's tables grow to their working size);
# from frame 5 on nothing may grow: not one handle, and not 64 KB of memory,
# less than a byte per exchange (a handle, view or block lost per exchange
# would show thousands of times over).
loads=$(grep -c '^call load' soak.transcript)
awk -v skip="$loads" -v frames="$frames" -v secs="$secs" '
  NR <= skip { next }
  { f = NR - skip; ex[f] = $2; h[f] = $3; p[f] = $4; w[f] = $5 }
  END {
    if (f != frames) { print "only " f " of " frames " frames ran"; exit 1 }
    a = frames < 10 ? 1 : 5
    printf "soak: %d frames, %d exchanges in %d s (%.2f ms each)\n", f, ex[f], secs, secs * 1000 / (ex[f] > 0 ? ex[f] : 1)
    printf "  after frame 1: %d handles, %d bytes private, %d bytes working set\n", h[1], p[1], w[1]
    printf "  after frame %d: %d handles, %d bytes private, %d bytes working set\n", a, h[a], p[a], w[a]
    printf "  after frame %d: %d handles, %d bytes private, %d bytes working set\n", f, h[f], p[f], w[f]
    if (h[a] < 0 || p[a] < 0 || w[a] < 0) { print "the host could not count its handles or memory"; exit 1 }
    bad = 0
    if (h[f] > h[a]) { print "handles grew by " h[f] - h[a]; bad = 1 }
    if (p[f] - p[a] >= 65536) { print "private memory grew by " p[f] - p[a] " bytes"; bad = 1 }
    if (w[f] - w[a] >= 65536) { print "the working set grew by " w[f] - w[a] " bytes"; bad = 1 }
    exit bad
  }' soak.stats | tee summary
exit "${PIPESTATUS[0]}"
