#!/usr/bin/env bash
# loadmodel on one host and the files it opens, each case with its exact
# reply, the same on both hosts: material libraries without end (140,000
# mtllib lines naming one empty library by as many names, 2.6 MB; one mtllib
# line of 4 million missing names, 8 MB), which load at once (they took
# minutes, and 700 MB natively); libraries named as DOS devices, which are
# not opened (Windows would open the device); model names in the network,
# device and verbatim namespaces, refused by name. Last, what a material
# library that is a link gives: natively it is not read; under Wine a Unix
# link shows as a plain file (no reparse point) and is read, the one case
# where the builds differ, which the test prints.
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
w=$(name m.obj)
cases=(
  "many.obj|ok 3 1 0.707107"
  "line.obj|ok 3 1 0.707107"
  "devices.obj|ok 3 1 0.707107"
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
)

: >names.vhs
for c in "${cases[@]}"; do echo "/dll vertigon.dll loadmodel $(name "${c%%|*}")" >>names.vhs; done
for f in "${far[@]}"; do echo "/dll vertigon.dll loadmodel $f" >>names.vhs; done
# Each link case drawn (one triangle as dots): its colour, with the library
# read or not.
echo "/window -p @buf 0 0 400 300" >>names.vhs
echo "/window -p @view 0 0 400 300" >>names.vhs
for k in plain link none; do
  echo "/dll vertigon.dll loadmodel $(name $k.obj)" >>names.vhs
  echo "/dll vertigon.dll dobjbuf @buf @view 8421504 100 200 150 0 1 0 0 191 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -4.5 0 0 -1 0 0" >>names.vhs
done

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
# The three loads and their colours: the first drawn dot after each.
mapfile -t col < <(awk '/^call dobjbuf/ { d = 1; next } d && /^cmd / { print $5; d = 0 }' names.transcript)
three="ok 3 1 0.707107 ok 3 1 0.707107 ok 3 1 0.707107"
if [ "${got[*]:$i:3}" != "$three" ] || [ "${#col[@]}" != 3 ] || [ "${col[0]}" = "${col[2]}" ]; then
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
echo "the hostile libraries: $(awk '$1 == "loadmodel" && n < 2 { printf "%s%d ms", n++ ? ", " : "", $2 / 1e6 }' names.times)"
[ "$fails" = 0 ] || { echo "$fails cases failed ($dir)"; exit 1; }
echo "loadmodel on $host: material libraries bounded, device and network names refused"
