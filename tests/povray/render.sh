#!/usr/bin/env bash
# Has POV-Ray render the scene text that one writer produced for one mesh,
# wrapped in a small scene, and checks the picture.
#
#   render.sh HOST POVTOOL DIR CASE WRITER [unmended]
#
# HOST is where the writer runs: "rec", povtool itself calling the library
# through a host that performs /write; "native:VHOST", the simulator running
# the script povtool prints; or "wine:VHOST.EXE:PREFIX", the same with the
# DLL under Wine.
#
# smoothnorm's smooth_triangle objects go into a union. smoothnorm2's two
# blocks are split at the end of normal_vectors, because a mesh2 takes its
# blocks in a fixed order: vertex_vectors, normal_vectors, face_indices,
# normal_indices; the vertex and face lists are the script's own.
# With "unmended" the normal indices are raised by one (each corner's point
# number, not its 0-based entry), and POV-Ray must refuse the scene.
#
# povmesh writes the whole mesh2 from a model that loadmodel read: the scene
# includes its file, "CASE mesh.inc", as it is. The ball (faces coloured by
# region) is turned as a dobjview frame of yaw 30, pitch -20 turns it, and
# seen from three radii, as dobjview sees it: its regions must show where
# that view puts them, in POV-Ray's picture and (through the simulator) in
# the dobjview frame of the same view. With "mirrorz" or "mirrorx" the scene
# mirrors the mesh first, and the check must refuse the picture: its own
# test, and what a change of the file's handedness would do.
#
# The sphere must shade as a smooth sphere does (povtool shade). With "z",
# "y" or "flat" the writer's normals are spoiled first (all <0,0,1>, all
# <0,1,0>, or each face's own) and that check must refuse the picture: the
# check's own test.
set -eu
host=$1 tool=$2 dir=$3 case=$4 writer=$5 mode=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$dir"
mkdir -p "$dir"
if [ "$host" = rec ]; then
  "$tool" write "$case" "$writer" "$dir"
  cd "$dir"
else
  "$tool" script "$case" "$writer" >"$dir/$case.vhs"
  cd "$dir"
  [ "$writer" != povmesh ] || "$tool" model "$case" .
  IFS=: read -r kind exe prefix <<<"$host"
  if [ "$kind" = wine ]; then
    bash "$here/../e2e/wine.sh" run "$prefix" "$exe" -o "$case.transcript" "$case.vhs"
  else
    "$exe" -o "$case.transcript" "$case.vhs"
  fi || { echo "FAIL: vhost exit $?"; exit 1; }
  if grep '^error ' "$case.transcript"; then echo "FAIL: the script met host errors"; exit 1; fi
fi
if [ "$writer" = povmesh ]; then
  nrm="$case mesh.inc"
  if [ "$host" != rec ]; then
    grep -q '^ret 3 ok wrote ' "$case.transcript" || { echo "FAIL: povmesh did not report its faces"; exit 1; }
  fi
else
  nrm=$case.nrm
fi
[ -s "$nrm" ] || { echo "FAIL: $writer wrote nothing"; exit 1; }

case "$mode" in z|y|flat) "$tool" spoil "$nrm" "$writer" "$mode" ;; esac

# The object of scene text NRM: smoothnorm's smooth_triangles in a union, or
# smoothnorm2's two blocks in a mesh2 with the script's own lists.
body() {
  local nrm=$1
  if [ "$writer" = povmesh ]; then
    local turn="" mirror=""
    [ "$case" = ball ] && turn="rotate y*30 rotate x*-20"
    case "$mode" in mirrorz) mirror="scale <1,1,-1>" ;; mirrorx) mirror="scale <-1,1,1>" ;; esac
    echo "object {
  #include \"$nrm\"
  $mirror $turn
}"
  elif [ "$writer" = smoothnorm2 ]; then
    awk -v nv="$nrm.nv" -v ni="$nrm.ni" 'f { print > ni; next } { print > nv } /^}\r?$/ { f = 1 }' "$nrm"
    [ -s "$nrm.ni" ] || { echo "FAIL: no normal_indices block" >&2; return 1; }
    if [ "$mode" = unmended ]; then
      awk -F'[<>,]' '/^<-?[0-9]+,-?[0-9]+,-?[0-9]+>/ {
          printf "<%d,%d,%d>%s\n", $2 + 1, $3 + 1, $4 + 1, (NF > 5 ? "," : ""); next } { print }' \
        "$nrm.ni" > ni.tmp && mv ni.tmp "$nrm.ni"
    fi
    echo "mesh2 {
  #include \"$case.vtx\"
  #include \"$nrm.nv\"
  #include \"$case.fce\"
  #include \"$nrm.ni\"
  pigment { color rgb 1 }
}"
  else
    echo "union {
  #include \"$nrm\"
  pigment { color rgb 1 }
}"
  fi
}
# The sphere fills most of a square picture; the light comes from the upper
# left, so that the shading runs across the whole disc, and casts no shadow:
# a flat facet shadows its neighbours near the terminator whatever its
# normals say, which is not what is checked here.
if [ "$case" = ball ]; then
  view="camera { location <0, 0, -3> look_at <0, 0, 0> angle 45 right x up y }
light_source { <-20, 25, -20> color rgb 1 }" size="+W200 +H200"
elif [ "$case" = sphere ]; then
  view="camera { location <0, 0, -6> look_at <0, 0, 0> angle 24 right x up y }
light_source { <-20, 25, -20> color rgb 1 shadowless }" size="+W240 +H240" light="-20 25 -20"
else
  view="camera { location <6, 5, -7> look_at <0.5, 0, 0.5> angle 40 }
light_source { <20, 30, -20> color rgb 1 }" size="+W160 +H120"
fi
scene() {
  cat <<POV
#version 3.7;
global_settings { assumed_gamma 1 }
$view
background { color rgb 0 }
$1
POV
}
body=$(body "$nrm")
scene "$body" > scene.pov

set +e
povray +Iscene.pov +Oscene.ppm +FP File_Gamma=1 $size -D -V +Q9 >povray.log 2>&1
rc=$?
set -e
if [ "$mode" = unmended ]; then
  [ $rc -ne 0 ] || { echo "FAIL: POV-Ray accepted indices one past their entries"; exit 1; }
  grep -q "Mesh normal index out of range" povray.log ||
    { echo "FAIL: POV-Ray failed otherwise:"; tail -5 povray.log; exit 1; }
  echo "POV-Ray refuses the unmended indices: $(grep -m1 'Mesh normal index' povray.log)"
  exit 0
fi
[ $rc -eq 0 ] || { echo "FAIL: povray exit $rc"; tail -20 povray.log; exit 1; }
# Warnings are shown, not failed on: a smooth_triangle whose corner normals
# do not all lie strictly on one side of its plane is dropped as degenerate,
# which the tetrahedron's settled normals at 130 degrees do for two faces.
grep -E "Warning" povray.log | grep -v "Stream to console" || true
"$tool" check scene.ppm
if [ "$case" = ball ]; then
  case "$mode" in
    mirror*)
      if "$tool" regions scene.ppm 30 -20 45; then echo "FAIL: the check took the ball mirrored ($mode)"; exit 1; fi
      echo "the check refuses the ball mirrored ($mode)" ;;
    *) "$tool" regions scene.ppm 30 -20 45 ;;
  esac
  [ "$host" = rec ] || "$tool" regions view.bmp 30 -20
  exit 0
fi
[ "$case" = sphere ] || exit 0
case "$mode" in
  z|y|flat)
    if "$tool" shade scene.ppm $light; then echo "FAIL: the check took a sphere with normals spoiled ($mode)"; exit 1; fi
    echo "the check refuses the sphere with normals spoiled ($mode)" ;;
  *) "$tool" shade scene.ppm $light ;;
esac
