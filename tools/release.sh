#!/usr/bin/env bash
# Writes the release a scripter downloads: one zip with the DLL, the example
# scripts (a model's view, a board of pieces), a quick start, the reference, the scripting and the POV-Ray pages as HTML, sample
# models converted by vmesh (and the torus as OBJ), the licence and checksums.
#
#   tools/release.sh WIN32DIR TOOLDIR OUT.zip
#
# WIN32DIR is the win32 build (vertigon.dll, gen/version.txt); TOOLDIR a
# native build with vshape and vmesh. Texts for mIRC get CRLF line ends, as
# its editor writes them. The zip is reproducible: every file has the same
# fixed time and mode, and the entries are stored in name order, so the same
# sources give the same bytes.
set -euo pipefail
win=$(cd "$1" && pwd) tools=$(cd "$2" && pwd) out=$3
src=$(cd "$(dirname "$0")/.." && pwd)
wuson=/usr/share/assimp/models/OBJ/WusonOBJ.obj
for f in "$win/vertigon.dll" "$tools/vshape" "$tools/vmesh" "$wuson"; do
  [ -e "$f" ] || { echo "release: no $f"; exit 1; }
done
command -v cmark-gfm >/dev/null && command -v zip >/dev/null || { echo "release: needs cmark-gfm and zip"; exit 1; }

# The scratch folder as an absolute path, whatever TMPDIR holds (a relative
# folder, spaces, ':'); nothing below splits a path.
work=$(mktemp -d) || { echo "release: cannot make a scratch folder in ${TMPDIR:-/tmp}"; exit 1; }
work=$(cd "$work" && pwd)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
mkdir -p "$stage" "$work/obj"
crlf() { sed -e 's/\r$//' -e 's/$/\r/' "$1"; }

cp "$win/vertigon.dll" "$stage/"
crlf "$src/examples/vertigon.mrc" > "$stage/vertigon.mrc"
crlf "$src/examples/scene.mrc" > "$stage/scene.mrc"
crlf "$src/docs/quickstart.md" > "$stage/readme.txt"
cp "$src/LICENSE" "$stage/LICENSE"
# The scripters' pages as HTML, tables included (GitHub's table extension of
# CommonMark); links between them go to the other page, links to the
# repository's other pages become plain text.
page() {
  local md=$1 title=$2
  printf '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
  printf '<title>vertigon %s: %s</title>\n' "$(cat "$win/gen/version.txt")" "$title"
  printf '<style>body{max-width:52em;margin:2em auto;font-family:sans-serif;line-height:1.4}'
  printf 'pre,code{font-family:monospace}pre{background:#f4f4f4;padding:.5em;overflow-x:auto}'
  printf 'table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:.2em .5em}</style>\n'
  printf '</head>\n<body>\n'
  cmark-gfm --unsafe -e table "$md" | sed -E -e 's#<a href="(reference|scripting|povray)\.md(\#[^"]*)?">#<a href="\1.html\2">#g' \
    -e 's#<a href="[^"/:]*\.md(\#[^"]*)?">([^<]*)</a>#\2#g'
  printf '</body>\n</html>\n'
}
page "$src/docs/reference.md" "procedure reference" > "$stage/reference.html"
page "$src/docs/scripting.md" "scripting in mIRC" > "$stage/scripting.html"
page "$src/docs/povray.md" "from a model to a POV-Ray picture" > "$stage/povray.html"

# Sample models: two generated shapes with their colours, and Wuson.
"$tools/vshape" cube --obj "$work/obj/cube.obj"
"$tools/vshape" torus --obj "$work/obj/torus.obj"
: > "$work/models.txt"
# model file, name, option: three words a model
models=("$work/obj/cube.obj" cube --colour "$work/obj/torus.obj" torus --colour "$wuson" wuson "")
for ((i = 0; i < ${#models[@]}; i += 3)); do
  file=${models[i]} name=${models[i + 1]} opt=${models[i + 2]}
  (cd "$stage" && "$tools/vmesh" -q "$file" -o "$name" --centre --unit ${opt:+"$opt"}) >> "$work/models.txt"
done
{
  echo "; The calls that load each sample model: give the"
  echo "; files' full paths (or put them into \$mircdir) and type one pair of lines."
  echo "; loadmodel reads OBJ, STL, PLY and OFF files itself: loadmodel, C:\\path\\torus.obj."
  echo "; vertigon.mrc needs none of this."
  cat "$work/models.txt"
} > "$work/models.unix"
crlf "$work/models.unix" > "$stage/models.txt"
# The torus as an OBJ file with its materials, for loadmodel (/vt.load torus.obj).
cp "$work/obj/torus.obj" "$work/obj/torus.mtl" "$stage/"

# Checksums of everything else, then fixed times and modes.
(cd "$stage" && LC_ALL=C ls | grep -vx SHA256SUMS | xargs sha256sum > SHA256SUMS)
find "$stage" -type f -exec chmod 644 {} + -exec touch -d '2026-01-01 00:00:00 UTC' {} +
mkdir -p "$(dirname "$out")"
tmp=$(cd "$(dirname "$out")" && pwd)/$(basename "$out").tmp  # the zip is made from inside the stage
rm -f "$tmp"
(cd "$stage" && LC_ALL=C ls | TZ=UTC zip -X -D -q -9 "$tmp" -@)
mv "$tmp" "$out"
echo "wrote $out: $(cd "$stage" && LC_ALL=C ls | tr '\n' ' ')"
