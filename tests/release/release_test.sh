#!/usr/bin/env bash
# The release zip: made twice (the second time with TMPDIR holding ':'), the same bytes; unpacked into a fresh folder,
# the listing and checksums as they should be, the DLL the tested one, every
# table of the pages' Markdown a table in their HTML, the pages free of the
# developers' matters (pages.sh); and
# the example scripts' calls, run from the unpacked folder under Wine with
# the DLL found beside the script, give the transcript the native library
# gives for the same calls on the same sample models.
#
#   release_test.sh WIN32DIR TOOLDIR VHOST VCOMPARE WORKDIR PREFIX
set -u
win=$1 tools=$2 vhost=$3 vcompare=$4 work=$5 prefix=$6
src=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work" && mkdir -p "$work" || exit 1

bash "$src/tools/release.sh" "$win" "$tools" "$work/a/v.zip" >/dev/null || fail "release.sh"
sleep 1  # a different clock for the second build, written to a path relative to its folder, as demo.sh does
# and its scratch folder in a TMPDIR with ':' and a space, given relative
mkdir -p "$work/tmp:a b" || exit 1
(cd "$work" && TMPDIR="tmp:a b" bash "$src/tools/release.sh" "$win" "$tools" b/v.zip >/dev/null) || fail "release.sh, again"
cmp -s "$work/a/v.zip" "$work/b/v.zip" || fail "two builds of the zip differ"

want="LICENSE
SHA256SUMS
cube.fce
cube.pnt
models.txt
povray.html
readme.txt
reference.html
scene.mrc
scripting.html
torus.fce
torus.mtl
torus.obj
torus.pnt
vertigon.dll
vertigon.mrc
wuson.fce
wuson.pnt"
have=$(unzip -Z1 "$work/a/v.zip")
[ "$have" = "$want" ] || { diff <(echo "$want") <(echo "$have"); fail "the zip's listing"; }
u=$work/unpacked
mkdir -p "$u" && (cd "$u" && unzip -q "$work/a/v.zip") || fail "unzip"
(cd "$u" && sha256sum --quiet -c SHA256SUMS) || fail "checksums"
[ "$(wc -l < "$u/SHA256SUMS")" = 17 ] || fail "SHA256SUMS does not cover the other 17 files"
cmp -s "$u/vertigon.dll" "$win/vertigon.dll" || fail "the zip's DLL is not the tested build"
for f in vertigon.mrc scene.mrc readme.txt models.txt; do
  [ "$(grep -c $'\r$' "$u/$f")" = "$(wc -l < "$u/$f")" ] || fail "$f has lines without CRLF"
done
grep -q '<h2' "$u/reference.html" && grep -q 'dobjbuf' "$u/reference.html" || fail "reference.html"
grep -q 'comma rule' "$u/scripting.html" && grep -q 'href="reference.html"' "$u/scripting.html" || fail "scripting.html"
grep -q 'povray +I' "$u/povray.html" && grep -q 'href="povray.html"' "$u/scripting.html" || fail "povray.html"
# Tables: in the Markdown a header row and then a delimiter row of dashes
# between bars (outside indented code); in the HTML a <table> each.
tables=0
for page in reference scripting povray; do
  md=$(awk 'prev ~ /\|/ && $0 !~ /^    / && $0 ~ /^ *\|? *:?-+:? *(\| *:?-+:? *)+\|? *$/ {n++} {prev = $0} END {print n + 0}' \
    "$src/docs/$page.md")
  html=$(grep -c '<table>' "$u/$page.html")
  [ "$md" = "$html" ] || fail "$page.html has $html tables, its Markdown $md"
  ! grep -q '<p>|' "$u/$page.html" || fail "$page.html has a table row left as a paragraph"
  tables=$((tables + md))
done
! grep -qi 'bench\|build/' "$u/reference.html" "$u/scripting.html" "$u/povray.html" || fail "developers' figures in the scripters' pages"
bash "$src/tests/release/pages.sh" "$u" "$src/docs" || fail "the scripters' pages speak of the library's inside"
grep -q 'loadpntfile, 0:1:2117:wuson.pnt' "$u/models.txt" || fail "models.txt lacks Wuson's call"

# The example's calls: the end-to-end script of its argument forms, on the
# zip's own cube. Under Wine the DLL is named by a path relative to the
# folder, so the one beside the script is loaded, not the build's.
# The same for the board of pieces (scene.mrc), on nine of the zip's cubes.
for ex in example_mrc example_scene; do
  cp "$src/tests/e2e/$ex.vhs" "$u/native.vhs"
  sed 's#^/dll vertigon.dll #/dll .\\vertigon.dll #' "$src/tests/e2e/$ex.vhs" > "$u/wine.vhs"
  grep -q '^/dll .\\vertigon.dll ' "$u/wine.vhs" || fail "no calls in $ex"
  rm -rf "$work/native" && cp -R "$u" "$work/native"
  (cd "$work/native" && "$vhost" -o native.transcript native.vhs) || fail "vhost on $ex"
  (cd "$u" && bash "$src/tests/e2e/wine.sh" run "$prefix" "$win/vhost.exe" -o wine.transcript wine.vhs) ||
    fail "vhost.exe on $ex: $(grep '^error' "$u/wine.transcript" | head -3)"
  "$vcompare" "$work/native/native.transcript" "$u/wine.transcript" || fail "the unpacked DLL answers $ex otherwise"
done
[ -s "$u/frame.bmp" ] || fail "the example saved no frame"
echo "release zip: $(stat -c %s "$work/a/v.zip") bytes, reproducible, 18 files checked, $tables tables, both examples' calls agree"
