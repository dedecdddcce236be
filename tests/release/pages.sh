#!/usr/bin/env bash
# The scripters' pages speak to scripters: readme.txt, reference.html,
# scripting.html and povray.html hold none of the library's inside (ordinals,
# the channel's mutex, the floating-point registers, source paths: those are
# docs/internals.md's), nothing of the simulator or the tests, and no link to
# a page the zip does not hold; readme.txt and models.txt send nobody to
# vmesh, a tool the zip does not hold.
#
#   pages.sh UNPACKED DOCS    (the unpacked zip, the pages' Markdown)
set -u
u=$1 docs=$2
bad=0
fail() { echo "FAIL: $*"; bad=1; }
pages="$u/readme.txt $u/reference.html $u/scripting.html $u/povray.html"
words="ordinal mutex MXCSR CHANBURST CHANWAIT exports.tab vhost .vhs transcript simulator
testing.md simulator.md internals.md .cpp host/ render/ scene/ plat/ sim/ tests/ examples/"
for w in $words; do
  hits=$(grep -liF -- "$w" $pages)
  [ -z "$hits" ] || fail "the developers' word '$w' in $(echo $hits | xargs -n1 basename | tr '\n' ' ')"
done
! grep -qiE '(^|[^a-z])vmesh' "$u/readme.txt" "$u/models.txt" || fail "readme.txt or models.txt names vmesh"
# Links: the HTML only to the zip's pages, anchors and the web; the Markdown
# too, since release.sh makes a link to any other page plain text.
for f in "$u"/*.html; do
  other=$(grep -oE 'href="[^"]*"' "$f" | grep -vE '^href="(#|https?:|(reference|scripting|povray)\.html)')
  [ -z "$other" ] || fail "$(basename "$f") links to $other"
done
for page in reference scripting povray quickstart; do
  other=$(grep -oE '\]\([^)]*\)' "$docs/$page.md" | grep -vE '^\]\((#|https?:|(reference|scripting|povray)\.md)')
  [ -z "$other" ] || fail "docs/$page.md links to a page outside the zip: $other"
done
exit $bad
