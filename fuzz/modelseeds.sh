#!/usr/bin/env bash
# Writes the model harness's seeds of the hostile shapes (tests/support/modelgen.h)
# into fuzz/corpus/models, each a few kilobytes (the fuzz build's small caps
# make them reach its bounds) behind its selector byte (0 OBJ, 1 STL, 2 PLY,
# 3 OFF; 4 -c, 8 -u, 16 -s 50, 32 a material library first, 64 -k).
#   fuzz/modelseeds.sh MODELGEN
set -eu
gen=$1 out=$(cd "$(dirname "$0")" && pwd)/corpus/models
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# NAME SHAPE BYTES SELECTOR
while read -r name shape bytes sel; do
  "$gen" "$shape" "$bytes" "$tmp/f"
  { printf "\\$(printf %03o "$sel")"; cat "$tmp/f"; } >"$out/$name"
done <<'LIST'
slot-off slot.off 3000 3
slot-ply slot.ply 2500 2
floatslot-off floatslot.off 2300 3
names-obj names.obj 600 0
corners-obj corners.obj 4000 0
line-obj line.obj 1500 0
mtllib-obj mtllib.obj 600 0
grid-obj grid.obj 4000 4
elements-ply elements.ply 300 2
properties-ply properties.ply 700 2
comment-ply comment.ply 400 2
mesh-ply mesh.ply 4000 18
distinct-off distinct.off 4000 3
corners-off corners.off 4000 3
fan-off fan.off 4000 3
star-off star.off 4000 11
cone-off cone.off 4000 19
sphere-stl sphere.stl 4000 1
distinct-stl distinct.stl 4000 1
colours-obj colours.obj 3000 0
colours-k-obj colours.obj 3000 64
colours-ply colours.ply 3000 18
redlist-ply redlist.ply 2000 2
LIST
