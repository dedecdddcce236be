#!/usr/bin/env bash
# loadmodel on one host: every OBJ, STL, PLY and OFF model of Debian's
# assimp-testmodels loads as vmesh converts it (the same points and faces,
# after the same joining), or is refused with a text where vmesh refuses it;
# the models lie in a folder whose name has a space and are named by their
# full path (under Wine with the drive letter Z:). Then hostile files, each
# with its exact reply: a 2 GB sparse file, truncation, declared counts far
# beyond the file, NaN and infinite coordinates, faces naming missing points,
# a face of a million corners, and the shapes of modelgen (tests/support/modelgen.h)
# that once took minutes or gigabytes: refused by the readers' bounds, or
# read in time linear in their size. Last, the file loaders by full paths
# with spaces.
#   model_test.sh native|wine VHOST VMESH MODELCMP WORKDIR WINEPREFIX MODELGEN
set -u
host=$1 vhost=$2 vmesh=$3 cmp=$4 work=$5 prefix=$6 modelgen=$7
src=$(cd "$(dirname "$0")/../.." && pwd)
models=/usr/share/assimp/models
[ -d "$models" ] || { echo "no $models: assimp-testmodels is not installed"; exit 1; }
dir=$work/$host/model
rm -rf "$dir" && mkdir -p "$dir/My Models" "$dir/ref" || exit 1
cd "$dir" || exit 1
for f in OBJ STL PLY OFF; do cp -R "$models/$f" "My Models/"; done
# Models whose polygons Assimp splits otherwise than loadmodel's fans: faces counted.
polygons=" OBJ/concave_polygon.obj OBJ/space_in_material_name.obj OBJ/box_longline.obj "
# Models vmesh reads what it can of and loadmodel refuses: invalid.off's
# second face names 220 points of the three it has.
refused=" OFF/invalid.off "

# The host's name of a file in this folder.
name() {
  if [ "$host" = wine ]; then echo "Z:$(echo "$dir/$1" | tr / '\\')"; else echo "$dir/$1"; fi
}

# ---- hostile files --------------------------------------------------------------
h="My Models/hostile"
mkdir -p "$h"
truncate -s 2G "$h/sparse.stl"
{ head -c 80 /dev/zero; printf '\xe8\x03\x00\x00'; head -c 100 /dev/zero; } >"$h/short.stl"
{ head -c 80 /dev/zero; printf '\x01\x00\x00\x00'; head -c 12 /dev/zero; printf '\x00\x00\xc0\x7f'; head -c 34 /dev/zero; } >"$h/nan.stl"
printf 'ply\nformat ascii 1.0\nelement vertex 4000000000\nproperty float x\nproperty float y\nproperty float z\nelement face 4000000000\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n' >"$h/counts.ply"
printf 'ply\nformat binary_little_endian 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uint int vertex_indices\nend_header\n' >"$h/list.ply"
head -c 36 /dev/zero >>"$h/list.ply"; printf '\xff\xff\xff\xff\x00\x00\x00\x00' >>"$h/list.ply"
printf 'ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1e999 0 0\n0 1 0\n3 0 1 2\n' >"$h/inf.ply"
printf 'v 0 0 0\nv NaN 1 0\nv 1 0 0\nf 1 2 3\n' >"$h/nan.obj"
printf 'v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 9\n' >"$h/missing.obj"
printf 'OFF\n3 1 0\n0 0 0\n0 1 0\n1 0 0\n3 0 1 3\n' >"$h/missing.off"
printf 'OFF\n3 2 0\n0 0 0\n0 1 0\n' >"$h/short.off"
: >"$h/empty.obj"
printf 'solid x\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0\n' >"$h/cut.stl"
# A text STL cut inside a facet (its first 1000 lines), and one without its endsolid line.
head -n 1000 "$models/STL/Spider_ascii.stl" >"$h/half.stl"
head -n 9577 "$models/STL/Spider_ascii.stl" >"$h/noend.stl"
# A face of a million corners (of three points: nothing is left once
# simplified), and one polygon of 100,000 points (simplified).
{ printf 'v 0 0 0\nv 0 1 0\nv 1 0 0\nf'; for i in $(seq 1 1000); do printf ' 1 2 3 1 2 3 1 2 3 2%.0s' $(seq 1 100); done; printf '\n'; } >"$h/deep.obj"
awk 'BEGIN { n = 100000; print "OFF"; print n, 1, 0; for (i = 0; i < n; i++) printf "%.9f %.9f 0\n", cos(6.283185307 * i / n), sin(6.283185307 * i / n);
  printf "%d", n; for (i = 0; i < n; i++) printf " %d", i; print "" }' >"$h/disc.off"
cp "$models/invalid/OutOfMemory.off" "$h/"
# The generated shapes, at their size: SHAPE BYTES FILE.
gen=(
  "names.obj 64M names.obj" "names.obj 10k fewnames.obj" "corners.obj 64M corners.obj"
  "corners.obj 16000000 morecorners.obj" "corners.obj 1M corners1mb.obj" "line.obj 20M line.obj"
  "mtllib.obj 8M mtllib.obj" "elements.ply 64M elements.ply" "properties.ply 1M properties.ply"
  "comment.ply 1M comment.ply" "slot.off 4200000 slot.off" "slot.ply 2900000 slot.ply"
  "floatslot.off 7M floatslot.off" "fan.off 7M fan.off" "cone.off 9M cone.off"
  "colours.ply 40M colours.ply"
)
for g in "${gen[@]}"; do
  read -r shape bytes file <<<"$g"
  "$modelgen" "$shape" "$bytes" "$h/$file" || exit 1
done
# A full name of 259 characters (of Windows' 260 with the terminator), and one longer.
long=$(name "$h/")
long=$h/$(printf 'd%.0s' $(seq 1 $((259 - ${#long} - 9))))
mkdir -p "$long" && cp "$models/OFF/Cube.off" "$long/cube.off" && cp "$models/OFF/Cube.off" "$long/cube2.off"

hostile=(
  "sparse.stl|ERR too large: $(name "$h/sparse.stl") has 2147483648 bytes, at most 67108864"
  "short.stl|ERR format: the file ends inside its 1000 triangles"
  "nan.stl|ERR format: a coordinate that is not a finite number"
  "counts.ply|ERR format: the file ends inside an element"
  "list.ply|ERR format: the file ends inside a list"
  "inf.ply|ERR format: a coordinate that is not a finite number"
  "nan.obj|ERR format: a coordinate that is not a finite number (line 2)"
  "missing.obj|ERR format: face 1 names a point the file does not have"
  "missing.off|ERR format: face 1 names a point the file does not have (line 6)"
  "short.off|ERR format: the file ends after 2 of its 3 points"
  "OutOfMemory.off|ERR format: the file ends after 14 of its 353535235358 points"
  "empty.obj|ERR no faces in $(name "$h/empty.obj")"
  "cut.stl|ERR format: a number is missing (line 6)"
  "half.stl|ERR format: the file ends inside the facet of line 996"
  "noend.stl|ERR format: the file ends without endsolid (line 9577)"
  "deep.obj|ERR too large: cannot simplify below 24999 points and 49999 faces"
  "names.obj|ERR too large: a line of more than 16777216 bytes (line 5)"
  "fewnames.obj|ERR too large: a line of more than 256 names (line 5)"
  "corners.obj|ERR too large: a line of more than 16777216 bytes (line 4)"
  "morecorners.obj|ERR too large: a face of more than 2000000 corners (line 4)"
  "corners1mb.obj|ERR too large: cannot simplify below 24999 points and 49999 faces"
  "line.obj|ERR too large: a line of more than 16777216 bytes (line 5)"
  "mtllib.obj|ERR too large: a line of more than 256 names (line 5)"
  "elements.ply|ERR too large: more than 64 elements (line 67)"
  "properties.ply|ERR too large: more than 256 properties in an element (line 260)"
  "comment.ply|ERR too large: a header line of more than 4096 bytes (line 3)"
  "slot.off|ok 23748 7916 2189068243657.515381"
  "slot.ply|ok 23748 7916 2189068243657.515381"
  "floatslot.off|ok 23748 7916 0.866025"
  "fan.off|ok 23750 23748 1.000000"
  "cone.off|ok 23749 23748 1.000000"
  "disc.off|ok 23750 23748 1.000000"
  "colours.ply|ok 23980 47397 84.147739 simplified from 910116 1816418"
  "${long#"$h/"}/cube.off|ok 8 12 0.866025"
  "${long#"$h/"}/cube2.off|ERR file name too long (at most 259 characters)"
  "nosuch.obj|ERR no such file $(name "$h/nosuch.obj")"
  "notes.txt|ERR unknown model type $(name "$h/notes.txt") (.obj, .stl, .ply or .off)"
)

# ---- the script: every model, its entries read back; then the hostile files ----
: >models.vhs
cases=()
while IFS= read -r f; do
  rel=${f#"$dir/My Models/"}
  case "$rel" in hostile/*) continue ;; esac
  case "${rel,,}" in *.obj | *.stl | *.ply | *.off) ;; *) continue ;; esac
  key=$(echo "$rel" | tr '/ ' '__')
  if "$vmesh" "$f" -o "ref/$key" -q >/dev/null 2>&1; then
    p=$(wc -l <"ref/$key.pnt") fc=$(wc -l <"ref/$key.fce")
    n=$((p > fc ? p : fc))
  else
    n=0
  fi
  cases+=("$rel|$key|$n")
  echo "/dll vertigon.dll loadmodel $(name "My Models/$rel")" >>models.vhs
  [ "$n" -gt 0 ] && seq 1 "$n" | sed 's#^#/dll vertigon.dll memaccess #' >>models.vhs
done < <(find "$dir/My Models" -type f | LC_ALL=C sort)
for c in "${hostile[@]}"; do
  echo "/dll vertigon.dll loadmodel $(name "$h/${c%%|*}")" >>models.vhs
done
# The file loaders by a full path with spaces (the host opens the file).
cp "$src/tests/e2e/data/cube.pnt" "$h/cube file.pnt"
cp "$src/tests/e2e/data/cube.fce" "$h/cube file.fce"
loaders=(
  "loadpntfile 0:1:8:$(name "$h/cube file.pnt")|8 Points Loaded. Total: 8"
  "loadfcefile 0:1:12:$(name "$h/cube file.fce")|Object 0 with 12 Faces Loaded"
  "loadpntfile 0:1:8:$(name "$h/no file.pnt")|ERR cannot open $(name "$h/no file.pnt")"
)
for c in "${loaders[@]}"; do
  echo "/dll vertigon.dll ${c%%|*}" >>models.vhs
done

if [ "$host" = wine ]; then
  bash "$src/tests/e2e/wine.sh" run "$prefix" "$vhost" -s models.stats -t models.times -o models.transcript models.vhs
else
  "$vhost" -s models.stats -t models.times -o models.transcript models.vhs
fi
[ -s models.transcript ] || { echo "vhost wrote no transcript"; exit 1; }

# One part of the transcript a loadmodel call.
awk '/^call load(model|pntfile|fcefile) /{n++} {print > ("part." n)}' models.transcript
fails=0 i=0
for c in "${cases[@]}"; do
  i=$((i + 1))
  IFS='|' read -r rel key n <<<"$c"
  got=$(sed -n '0,/^ret /s/^ret 3 //p' "part.$i")
  case "$refused" in *" $rel "*) n=0 ;; esac
  if [ "$n" -gt 0 ]; then
    opt=""
    case "$polygons" in *" $rel "*) opt=--polygons ;; esac
    if ! out=$("$cmp" "ref/$key.pnt" "ref/$key.fce" "part.$i" $opt 2>&1); then
      echo "FAIL $rel: $out"
      fails=$((fails + 1))
    else
      echo "ok   $rel: $out"
    fi
  elif [ "${got:0:4}" != "ERR " ]; then
    echo "FAIL $rel: loadmodel answered: $got, where a refusal was due"
    fails=$((fails + 1))
  else
    echo "ok   $rel: refused: $got"
  fi
done
for c in "${hostile[@]}"; do
  i=$((i + 1))
  want=${c#*|}
  got=$(sed -n '0,/^ret /s/^ret 3 //p' "part.$i")
  if [ "${got:0:${#want}}" != "$want" ]; then
    echo "FAIL hostile/${c%%|*}: got '$got', want '$want'"
    fails=$((fails + 1))
  else
    echo "ok   hostile/${c%%|*}: $got ($(awk -v i="$i" '$1 == "loadmodel" && ++n == i {printf "%.2f s", $2 / 1e9}' models.times))"
  fi
done
for c in "${loaders[@]}"; do
  i=$((i + 1))
  want=${c#*|}
  got=$(sed -n 's/^ret 3 //p' "part.$i" | head -1)
  if [ "$got" != "$want" ]; then
    echo "FAIL ${c%%|*}: got '$got', want '$want'"
    fails=$((fails + 1))
  else
    echo "ok   ${c%%:*}: $got"
  fi
done
# The generated files are large: made anew each run.
for g in "${gen[@]}"; do rm -f "$h/${g##* }"; done
# The host's memory after each call (private bytes, the fourth figure) at its peak.
echo "peak private bytes after a call: $(awk '$4 > m {m = $4} END {print m + 0}' models.stats)"
[ "$fails" = 0 ] || { echo "$fails cases failed ($dir)"; exit 1; }
echo "loadmodel on $host: ${#cases[@]} models and ${#hostile[@]} hostile files as expected; the file loaders by full paths"
