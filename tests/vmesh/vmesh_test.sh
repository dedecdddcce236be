#!/usr/bin/env bash
# vmesh: conversion (a cube, quads, a model beyond the capacities, a file
# that is no model, one that declares more than it holds, coordinates that
# are not finite, names the loaders refuse) and the preview
# (images not blank, the contact sheet's tiles, the written script giving the
# same images when run again, --pic giving the same images through dobjpic).
#   vmesh_test.sh VMESH VHOST PNGCHECK WORKDIR
set -u
vmesh=$1 vhost=$2 check=$3 work=$4/vmesh-test
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
fail=0
bad() { echo "FAIL: $*"; fail=1; }

# A cube of quads, two of them as one 4-corner face each: 8 points, 12 triangles.
cat > cube.obj <<'OBJ'
v -1 -1 -1
v 1 -1 -1
v 1 1 -1
v -1 1 -1
v -1 -1 1
v 1 -1 1
v 1 1 1
v -1 1 1
f 1 4 3 2
f 5 6 7 8
f 1 2 6 5
f 2 3 7 6
f 3 4 8 7
f 4 1 5 8
OBJ
"$vmesh" -q cube.obj -o cube > cube.out || bad "cube.obj not converted"
[ "$(wc -l < cube.pnt)" = 8 ] || bad "cube: $(wc -l < cube.pnt) points, want 8"
[ "$(wc -l < cube.fce)" = 12 ] || bad "cube: quads not triangulated into 12 faces"
grep -q $'\r$' cube.pnt && grep -q $'\r$' cube.fce || bad "cube: lines do not end in CRLF"
[ "$(head -1 cube.pnt | tr -d '\r')" = "-1 -1 -1" ] || bad "cube: first point is '$(head -1 cube.pnt)'"
awk '{ if (NF != 3) exit 1 }' cube.fce || bad "cube: face lines are not three point numbers"
grep -q 'loadpntfile, 0:1:8:cube.pnt' cube.out || bad "cube: the loading call is not printed"

# Centred into a unit box.
sed 's/^v \(.*\)/v \1/' cube.obj | awk '$1=="v"{print "v", $2+10, $3*3, $4; next} {print}' > moved.obj
"$vmesh" -q moved.obj -o moved --centre --unit >/dev/null || bad "moved.obj not converted"
[ "$(sort -u moved.pnt | tr -d '\r' | awk '{print $2}' | sort -un | tr '\n' ' ')" = "-0.5 0.5 " ] ||
  bad "--centre --unit: y is not -0.5..0.5: $(tr -d '\r' < moved.pnt | tr '\n' '|')"

# A grid of 200 x 200 points, 39,601 quads: beyond the library's capacities.
awk 'BEGIN { for (j = 0; j < 200; j++) for (i = 0; i < 200; i++) print "v", i, j, (i * j) % 7 * 0.1;
             for (j = 0; j < 199; j++) for (i = 1; i < 200; i++) { a = j * 200 + i; print "f", a, a + 1, a + 201, a + 200 } }' > big.obj
if "$vmesh" -q big.obj -o big 2> big.err; then bad "big.obj (40,000 points) was not refused"; fi
grep -q '24,999 points' big.err || bad "big.obj: refusal does not name the capacity: $(cat big.err)"
[ ! -e big.pnt ] && [ ! -e big.fce ] || bad "big.obj: files written although refused"
"$vmesh" -q big.obj -o small --simplify >/dev/null || bad "big.obj not simplified"
np=$(wc -l < small.pnt) nf=$(wc -l < small.fce)
[ "$np" -le 24999 ] && [ "$nf" -le 49999 ] && [ "$nf" -gt 1000 ] || bad "simplified to $np points and $nf faces"
tr -d '\r' < small.fce | awk -v n="$np" '{ for (k = 1; k <= 3; k++) if ($k + 0 < 1 || $k + 0 > n) exit 1 }'  || bad "simplified faces name points outside 1..$np"
# One simplifier: loadmodel keeps as many points and faces of the same file.
printf '/dll vertigon.dll loadmodel %s/big.obj\n' "$PWD" > load.vhs
loaded=$("$vhost" load.vhs | grep '^ret')
[[ "$loaded" == "ret 3 ok $np $nf "* ]] || bad "--simplify gave $np points and $nf faces, loadmodel: $loaded"

# Not a model: a clear message and nothing written.
printf 'this is not\na model\n' > junk.obj
if "$vmesh" -q junk.obj -o junk 2> junk.err; then bad "junk.obj was accepted"; fi
grep -q '^vmesh: ' junk.err || bad "junk.obj: no message"
[ ! -e junk.pnt ] && [ ! -e junk.fce ] || bad "junk.obj: files written"

# A file that declares far more points than it holds (309 bytes, about
# 3.5e15 points) ends with an error, not killed for want of memory.
oom=/usr/share/assimp/models/invalid/OutOfMemory.off
if [ -f "$oom" ]; then
  timeout 120 "$vmesh" -q "$oom" -o oom 2> oom.err
  rc=$?
  [ "$rc" = 1 ] || bad "OutOfMemory.off: exit status $rc, want 1 ($(cat oom.err))"
  grep -q 'asked for [0-9.]* MB more with [0-9.]* MB in use, past the 2 GB' oom.err ||
    bad "OutOfMemory.off: the message does not say what was asked for: $(cat oom.err)"
else
  bad "no $oom (Debian's assimp-testmodels)"
fi

# Refused with a message and nothing written: a coordinate that is not a
# finite number (with --unit every point would become it), and output names
# the loaders refuse (over 99 characters with .pnt, '|', a control character).
printf 'v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' > tri.obj
long95=$(printf 'x%.0s' $(seq 95)) long96=${long95}x
while IFS='|' read -r what model opts; do
  rm -f refused.pnt refused.fce "$long96".pnt
  printf '%b' "$model" > refused.obj
  if "$vmesh" -q refused.obj $opts 2> refused.err >/dev/null; then bad "$what: accepted"; fi
  grep -q '^vmesh: ' refused.err || bad "$what: no message"
  [ ! -e refused.pnt ] && [ ! -e "$long96".pnt ] || bad "$what: files written"
done <<ROWS
inf|v inf 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n|-o refused --unit
nan|v 0 nan 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n|-o refused
overflowing|v 0 0 1e39\nv 1 0 0\nv 0 1 0\nf 1 2 3\n|-o refused --centre
name of 100 characters|v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n|-o $long96
ROWS
for name in 'a|b' $'a\x01b'; do
  if "$vmesh" -q tri.obj -o "$name" 2>/dev/null >/dev/null; then bad "name $(printf %q "$name"): accepted"; fi
done
"$vmesh" -q tri.obj -o "$long95" >/dev/null || bad "a name of 99 characters with .pnt refused"
grep -q "loadpntfile, 0:1:3:$long95.pnt)" <("$vmesh" -q tri.obj -o "$long95") || bad "the 99-character call"

# Preview: five views, each picture not blank, a sheet of 3 columns with
# five drawn tiles, and the script it wrote gives the same pictures again.
"$vmesh" -q cube.obj -o cube --preview prev --views 5 --size 160x120 --vhost "$vhost" >/dev/null || bad "preview failed"
for i in 1 2 3 4 5; do "$check" prev/view0$i.png || bad "view $i"; done
[ ! -e prev/view06.png ] || bad "a sixth view"
"$check" --tiles 5 3 prev/sheet.png || bad "contact sheet"
mkdir again && cp prev/cube.pnt prev/cube.fce prev/preview.vhs again/ && (cd again && "$vhost" -o log preview.vhs) || bad "preview.vhs does not run in vhost"
for f in view01 view03 view05 sheet; do "$check" --same prev/$f.png again/$f.png || bad "$f.png differs when run again"; done
# --pic draws each view with dobjpic, which must give dobjbuf's pixels.
"$vmesh" -q cube.obj -o cube --preview pic --views 5 --size 160x120 --vhost "$vhost" --pic >/dev/null || bad "--pic failed"
grep -q ' dobjpic ' pic/preview.vhs || bad "--pic did not call dobjpic"
for f in view01 view02 view03 view04 view05 sheet; do "$check" --same prev/$f.png pic/$f.png || bad "$f.png differs with --pic"; done
for m in 1 2; do
  "$vmesh" -q cube.obj -o cube --preview prev$m --views 1 --mode $m --vhost "$vhost" >/dev/null && "$check" prev$m/view01.png ||
    bad "mode $m preview"
done
# Modes 4 and 5 go through dobjpic, with the samples as token 33.
"$vmesh" -q cube.obj -o cube --preview prev5 --views 1 --mode 5 --samples 4 --vhost "$vhost" >/dev/null &&
  "$check" prev5/view01.png || bad "mode 5 preview"
grep -q ' dobjpic .* 30 12 60 4$' prev5/preview.vhs || bad "mode 5 with 4 samples: not dobjpic with tokens 32 and 33"
for o in "--mode 6" "--samples 4" "--mode 4 --samples 2"; do
  # shellcheck disable=SC2086
  if "$vmesh" -q cube.obj -o cube --preview bad $o --vhost "$vhost" >/dev/null 2>&1; then bad "$o was not refused"; fi
done

[ $fail = 0 ] && echo "vmesh: conversion, capacities, malformed input and preview as expected"
exit $fail
