#!/usr/bin/env bash
# loadmodel on one host and the files it opens, each case with its exact
# reply, the same on both hosts: material libraries without end (140,000
# mtllib lines naming one empty library by as many names, 2.6 MB), which
# loads at once, and one mtllib line of 4 million missing names (8 MB),
# refused at once by the bound on a line's names (they took minutes, and 700
# MB natively); libraries named as DOS devices, which are
# not opened (Windows would open the device); model names in the network,
# device and verbatim namespaces, refused by name. Last, what a material
# library that is a link gives: natively it is not read; under Wine a Unix
# link shows as a plain file (no reparse point) and is read, the one case
# where the builds differ, which the test prints. Then names outside plain
# ASCII as mIRC 7 passes them, in UTF-8 (a folder with a space and accents,
# Cyrillic, CJK, a material library so named, a folder given as a model),
# with the same replies on both hosts; and a name in Windows-1252 (é as the
# one byte 0xE9, no UTF-8), which natively is the file of those bytes and
# under Wine is opened in the ANSI code page, as names always were.
#   names_test.sh native|wine VHOST WORKDIR WINEPREFIX
set -u
host=$1 vhost=$2 work=$3 prefix=$4
src=$(cd "$(dirname "$0")/../.." && pwd)
dir=$work/$host/names
rm -rf "$dir" && mkdir -p "$dir/elsewhere" && cd "$dir" || exit 1

# The host's name of a file in this folder.
name() {
  if [ "$host" = wine ]; then echo "Z:$(echo "$dir/$1" | tr / '\\')"; else echo "$dir/$1"; fi
}

tri='v 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl m\nf 1 2 3\n'
: >e.mtl
awk 'BEGIN { for (i = 1; i <= 140000; i++) printf "mtllib %d/e.mtl\n", i }' >many.obj
printf "$tri" >>many.obj
{ printf 'mtllib'; head -c 8000000 /dev/zero | tr '\0' 'x' | sed 's/xx/ x/g'; printf '\n'; printf "$tri"; } >line.obj
printf "mtllib nul.mtl con aux.mtl com1.mtl lpt1 conin\$ CONOUT\$.mtl prn.x.mtl\n$tri" >devices.obj
printf "$tri" >m.obj
printf 'newmtl m\nKd 1 0 0\n' >elsewhere/real.mtl
cp elsewhere/real.mtl plain.mtl
ln -s elsewhere/real.mtl link.mtl
for k in plain link none; do printf "mtllib $k.mtl\n$tri" >$k.obj; done
# A cube of side 1 as PLY, and the names outside ASCII, made here rather
# than kept in the tree.
cube='ply\nformat ascii 1.0\nelement vertex 8\nproperty float x\nproperty float y\nproperty float z\nelement face 6\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0 0 1\n1 0 1\n1 1 1\n0 1 1\n4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 1 2 6 5\n4 2 3 7 6\n4 3 0 4 7\n'
accent="Mod\xc3\xa8le 3D"    # Modèle 3D
printf -v accent "$accent"
mkdir -p "$accent"
printf "$cube" >"$accent/w$(printf '\xc3\xbc')rfel.ply"                      # würfel.ply
printf "$cube" >"$(printf '\xd0\xba\xd1\x83\xd0\xb1').ply"                 # куб.ply
printf "$cube" >"$(printf '\xe7\xab\x8b\xe6\x96\xb9\xe4\xbd\x93').ply"  # 立方体.ply
printf "$cube" >"caf$(printf '\xc3\xa9').ply"                              # café.ply, in UTF-8
printf 'ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n' >"caf$(printf '\xe9').ply"  # café.ply, in Windows-1252: natively another file
matiere="mati$(printf '\xc3\xa8')re.mtl"
cp plain.mtl "$accent/$matiere"
cp plain.mtl "$matiere"
printf "mtllib $matiere\n$tri" >"$accent/w$(printf '\xc3\xbc')rfel.obj"
printf "mtllib $matiere\n$tri" >named.obj
w=$(name m.obj)
cases=(
  "many.obj|ok 3 1 0.707107"
  "line.obj|ERR too large: a line of more than 256 names (line 1)"
  "devices.obj|ok 3 1 0.707107"
  "$accent/w$(printf '\xc3\xbc')rfel.ply|ok 8 12 0.866025"
  "$(printf '\xd0\xba\xd1\x83\xd0\xb1').ply|ok 8 12 0.866025"
  "$(printf '\xe7\xab\x8b\xe6\x96\xb9\xe4\xbd\x93').ply|ok 8 12 0.866025"
  "caf$(printf '\xc3\xa9').ply|ok 8 12 0.866025"
  "$accent/nosuch.ply|ERR no such file $(name "$accent/nosuch.ply")"
  "$accent/notes.txt|ERR unknown model type $(name "$accent/notes.txt") (.obj, .stl, .ply or .off)"
  "$accent|ERR cannot read $(name "$accent")"
  "elsewhere|ERR cannot read $(name elsewhere)"
)
far=(
  "\\\\server\\share\\m.obj"
  "//server/share/m.obj"
  "\\\\.\\$w"
  "\\\\?\\$w"
  "//./$w"
  "//?/$w"
  "\\??\\$w"
  "nul.obj"
  "$(name com1.stl)"
  "$(name 'Aux .off')"
  "$(name "$accent/com1.stl")"
  "$(name "$accent/COM$(printf '\xc2\xb9').off")"
)

: >names.vhs
for c in "${cases[@]}"; do echo "/dll vertigon.dll loadmodel $(name "${c%%|*}")" >>names.vhs; done
for f in "${far[@]}"; do echo "/dll vertigon.dll loadmodel $f" >>names.vhs; done
# Each link case drawn (one triangle as dots): its colour, with the library
# read or not.
echo "/window -p @buf 0 0 400 300" >>names.vhs
echo "/window -p @view 0 0 400 300" >>names.vhs
# Then a library named outside ASCII, beside a model named in ASCII and
# beside one in the accented folder.
for f in plain.obj link.obj none.obj named.obj "$accent/w$(printf '\xc3\xbc')rfel.obj"; do
  echo "/dll vertigon.dll loadmodel $(name "$f")" >>names.vhs
  echo "/dll vertigon.dll dobjbuf @buf @view 8421504 100 200 150 0 1 0 0 191 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -4.5 0 0 -1 0 0" >>names.vhs
done
# The name in Windows-1252 last.
echo "/dll vertigon.dll loadmodel $(name "caf$(printf '\xe9').ply")" >>names.vhs

if [ "$host" = wine ]; then
  bash "$src/tests/e2e/wine.sh" run "$prefix" "$vhost" -t names.times -o names.transcript names.vhs
else
  "$vhost" -t names.times -o names.transcript names.vhs
fi
[ -s names.transcript ] || { echo "vhost wrote no transcript"; exit 1; }
if grep -q '^error ' names.transcript; then grep '^error ' names.transcript; exit 1; fi

mapfile -t got < <(sed -n 's/^ret 3 //p' names.transcript)
fails=0 i=0
for c in "${cases[@]}"; do
  want=${c#*|}
  if [ "${got[$i]-}" != "$want" ]; then
    echo "FAIL ${c%%|*}: got '${got[$i]-}', want '$want'"
    fails=$((fails + 1))
  else
    echo "ok   ${c%%|*}: ${got[$i]-}"
  fi
  i=$((i + 1))
done
for f in "${far[@]}"; do
  want="ERR network and device paths are not opened: $f"
  if [ "${got[$i]-}" != "$want" ]; then
    echo "FAIL $f: got '${got[$i]-}', want '$want'"
    fails=$((fails + 1))
  else
    echo "ok   ${got[$i]}"
  fi
  i=$((i + 1))
done
# The loads and their colours: the first drawn dot after each.
mapfile -t col < <(awk '/^call dobjbuf/ { d = 1; next } d && /^cmd / { print $5; d = 0 }' names.transcript)
three="ok 3 1 0.707107 ok 3 1 0.707107 ok 3 1 0.707107"
if [ "${got[*]:$i:3}" != "$three" ] || [ "${#col[@]}" != 5 ] || [ "${col[0]}" = "${col[2]}" ]; then
  echo "FAIL the link cases: replies ${got[*]:$i:3}, colours ${col[*]}"
  fails=$((fails + 1))
elif [ "${col[1]}" = "${col[2]}" ]; then
  echo "ok   a library that is a link is not read (colour ${col[1]}, as without one)"
elif [ "$host" = wine ]; then
  echo "ok   under Wine a library that is a Unix link shows as a plain file and is read (colour ${col[1]})"
else
  echo "FAIL a library that is a link was read (colour ${col[1]})"
  fails=$((fails + 1))
fi
for k in 3 4; do
  what=$([ $k = 3 ] && echo "beside a model named in ASCII" || echo "in a folder so named")
  if [ "${got[*]:$((i + k)):1}" != "ok 3 1 0.707107" ] || [ "${col[$k]-}" != "${col[0]}" ]; then
    echo "FAIL a library named outside ASCII, $what: reply ${got[*]:$((i + k)):1}, colour ${col[$k]-}, not ${col[0]}"
    fails=$((fails + 1))
  else
    echo "ok   a library named outside ASCII, $what, is read (colour ${col[$k]})"
  fi
done
# 0xE9 is é in Windows-1252, Wine's ANSI code page here: the UTF-8 named
# cube. Natively the name is its bytes: the triangle of that name.
latin=${got[*]:$((i + 5)):1}
if [ "$host" = wine ]; then want="ok 8 12 0.866025"; else want="ok 3 1 0.707107"; fi
if [ "$latin" != "$want" ]; then
  echo "FAIL a name in Windows-1252: got '$latin', want '$want'"
  fails=$((fails + 1))
else
  echo "ok   a name in Windows-1252 opens as $([ "$host" = wine ] && echo "the ANSI code page reads it" || echo "its bytes"): $latin"
fi
echo "the hostile libraries: $(awk '$1 == "loadmodel" && n < 2 { printf "%s%d ms", n++ ? ", " : "", $2 / 1e6 }' names.times)"
[ "$fails" = 0 ] || { echo "$fails cases failed ($dir)"; exit 1; }
echo "loadmodel on $host: material libraries bounded, device and network names refused, names outside ASCII opened"
