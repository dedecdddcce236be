#!/usr/bin/env bash
# Builds mathprec natively and for 32-bit Windows, runs the latter under
# Wine, and prints per function how often the Windows result differs from
# glibc's at 53-bit and at 64-bit x87 precision, with the largest distance
# in units in the last place. Usage: bench/precision/mathprec.sh [outdir]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../build/mathprec}
mkdir -p "$out"
flags="-O2 -std=c++17 -ffp-contract=off"
g++ $flags "$here/mathprec.cpp" -o "$out/mathprec"
i686-w64-mingw32-g++ $flags -msse2 -mfpmath=sse -static "$here/mathprec.cpp" -o "$out/mathprec.exe"
"$out/mathprec" >"$out/glibc.txt"
WINEDEBUG=-all wine "$out/mathprec.exe" 2>/dev/null | tr -d '\r' >"$out/mingw.txt"
python3 - "$out/glibc.txt" "$out/mingw.txt" <<'PY'
import math, struct, sys
def val(h): return struct.unpack('<d', struct.pack('<Q', int(h, 16)))[0]
def key(h):  # bit pattern to an integer line ordered as the doubles are
    u = int(h, 16)
    return u if u < 1 << 63 else -(u - (1 << 63))
def ulps(a, b):
    fa, fb = val(a), val(b)
    if fa != fa or fb != fb:
        return 0 if fa != fa and fb != fb else math.inf
    return abs(key(a) - key(b))
# The end-to-end comparison allows the larger of one unit of "%.15f"'s last
# place and 4 ulps.
def beyond(a, b):
    fa, fb = val(a), val(b)
    if fa != fa or fb != fb: return (fa != fa) != (fb != fb)
    return abs(fa - fb) > max(1e-15, 4 * math.ulp(fa))
ref = [l.split() for l in open(sys.argv[1])]
win = [l.split() for l in open(sys.argv[2])]
assert len(ref) == len(win), "the two runs differ in length"
stats = {}
for r, w in zip(ref, win):
    assert r[:3] == w[:3], "the two runs used different arguments"
    s = stats.setdefault(r[0], [0, [0, 0], [0, 0], [0, 0], [0, 0]])
    s[0] += 1
    for k in (0, 1):
        d = ulps(r[3], w[3 + k])
        if d:
            s[1][k] += 1
            s[2][k] = max(s[2][k], d)
            s[3][k] = max(s[3][k], abs(val(r[3]) - val(w[3 + k])) / 1e-15)
            s[4][k] += beyond(r[3], w[3 + k])
print("differences from glibc: count, share, largest in ulps, largest in units of 1e-15, count beyond the end-to-end tolerance")
print("%-7s %6s | %-38s | %-38s" % ("", "args", "53-bit precision", "64-bit precision"))
for f, (n, d, mu, ma, bt) in stats.items():
    cols = ["%5d %6.2f%% %8.3g %8.3g %5d" % (d[k], 100.0 * d[k] / n, mu[k], ma[k], bt[k]) for k in (0, 1)]
    print("%-7s %6d | %s | %s" % (f, n, cols[0], cols[1]))
PY
