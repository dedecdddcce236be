#!/usr/bin/env bash
# What one large frame or one large load leaves with the host's process:
# vhost (or vhost.exe under Wine) records its memory after every call (-s),
# and this script compares the memory after a small frame before and after
#   - a 1600 x 1200 frame of mode 5 with 4 samples, and
#   - a 64 MB binary STL read by loadmodel (1,280,000 triangles, simplified
#     to the tables), the small model read again after it,
# each followed by the same small frame (400 x 300, mode 5, 4 samples).
# The windows are 1600 x 1200 from the start, so that their buffers are the
# same size throughout. The simulator keeps two buffers of the largest
# picture it has drawn (/drawpic's pixels, 4 bytes each, and the file's
# bytes, 3 a pixel): their growth from the small picture to the large one is
# its own, and the rest is the library's and its C runtime's.
#   memheld.sh native VHOST LIBRARY WORKDIR
#   memheld.sh wine VHOSTEXE WORKDIR WINEPREFIX
# (the Wine prefix as bench's or the tests' wine.sh makes it: wine.sh start).
set -u
host=$1
here=$(cd "$(dirname "$0")" && pwd)
case $host in
  native) exe=$2 lib=$3 work=$4 ;;
  wine) exe=$2 work=$3 prefix=$4 ;;
  *) echo "usage: memheld.sh native VHOST LIBRARY WORKDIR | wine VHOSTEXE WORKDIR WINEPREFIX"; exit 1 ;;
esac
mkdir -p "$work" && cd "$work" || exit 1

# The small model: a sphere of 60 x 40 quads (4,800 triangles) as OBJ; the
# large one: a sphere of 800 x 800 quads as binary STL, 64 MB.
[ -f small.obj ] || perl -e '
  my ($n, $m) = (60, 40); my $pi = 4 * atan2(1, 1);
  for my $i (0 .. $m) { for my $j (0 .. $n - 1) {
    my ($t, $p) = ($pi * $i / $m, 2 * $pi * $j / $n);
    printf "v %.6f %.6f %.6f\n", sin($t) * cos($p), sin($t) * sin($p), cos($t) } }
  for my $i (0 .. $m - 1) { for my $j (0 .. $n - 1) {
    my ($a, $b) = ($i * $n + $j + 1, $i * $n + ($j + 1) % $n + 1);
    my ($c, $d) = ($a + $n, $b + $n);
    print "f $a $c $d\nf $a $d $b\n" } }' >small.obj
[ -f big.stl ] || perl -e '
  my $n = 800; my $pi = 4 * atan2(1, 1);
  binmode STDOUT; print "\0" x 80, pack("V", 2 * $n * $n);
  sub at { my ($i, $j) = @_; my ($t, $p) = ($pi * $i / $n, 2 * $pi * $j / $n);
    return (sin($t) * cos($p), sin($t) * sin($p), cos($t)) }
  for my $i (0 .. $n - 1) { for my $j (0 .. $n - 1) {
    my @c = ([at($i, $j)], [at($i + 1, $j)], [at($i + 1, ($j + 1) % $n)], [at($i, ($j + 1) % $n)]);
    for my $t ([0, 1, 2], [0, 2, 3]) {
      print pack("f<3", 0, 0, 0), (map { pack("f<3", @{$c[$_]}) } @$t), "\0\0" } } }' >big.stl

# A frame at the view: cx cy half the area, mode 5, 4 samples.
frame() { echo "/dll vertigon.dll dobjpic @buf @view 8421504 1 $1 $2 0 5 1 0 9000 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -4 0.3 -0.3 -1 40 10 60 4"; }
{
  echo "/window -p @buf 0 0 1600 1200"
  echo "/window -p @view 0 0 1600 1200"
  echo "/dll vertigon.dll loadmodel -c small.obj"
  for i in 1 2 3; do frame 200 150; done      # calls 2-4: settled; 4 is the base
  frame 800 600                               # 5: the large frame
  frame 200 150; frame 200 150                # 6, 7: the small frame after it
  echo "/dll vertigon.dll loadmodel -c big.stl"   # 8
  echo "/dll vertigon.dll loadmodel -c small.obj" # 9
  frame 200 150; frame 200 150                # 10, 11
} >memheld.vhs

case $host in
  native) "$exe" -l "$lib" -o memheld.transcript -s memheld.stats memheld.vhs ;;
  wine) bash "$here/../tests/e2e/wine.sh" run "$prefix" "$exe" -o memheld.transcript -s memheld.stats memheld.vhs ;;
esac || { echo "the host failed"; exit 1; }
! grep -q '^error ' memheld.transcript || { grep '^error ' memheld.transcript | head -3; exit 1; }
# The stats' lines: calls exchanges handles private working-set, one a
# call of the library.
awk -v host="$host" -v sim=$(((1600 * 1200 - 400 * 300) * 7)) '
  { p[NR] = $4; w[NR] = $5 }
  function mb(x) { return x / 1048576 }
  END {
    if (NR != 11) { print "only " NR " of 11 calls ran"; exit 1 }
    printf "%s: after the small frame %.1f MB private, %.1f MB working set\n", host, mb(p[4]), mb(w[4])
    printf "  large frame:  %+.1f MB private, %+.1f MB working set (right after it: %+.1f); the library: %+.1f MB\n", mb(p[7] - p[4]), mb(w[7] - w[4]), mb(w[5] - w[4]), mb(w[7] - w[4] - sim)
    printf "  64 MB load:   %+.1f MB private, %+.1f MB working set (right after it: %+.1f)\n", mb(p[11] - p[7]), mb(w[11] - w[7]), mb(w[8] - w[7])
  }' memheld.stats
