#!/bin/sh
# Prints the constant tables of crmath/mp/mp.cpp: the binary fractions of 2/pi,
# pi/4 and ln 2 (each in [1/2, 1)) as 32-bit limbs, most significant first,
# truncated. bc works in decimal at 1200 digits (about 3980 bits), well past
# the 3328 bits of the longest table, so every printed limb is exact.
# Usage: sh crmath/gen/consts.sh > tables.txt, then paste into mp.cpp.
limbs() {
  echo "// $1"
  echo "const uint32_t $2[$3] = {"
  BC_LINE_LENGTH=0 bc -l <<END | awk '{ printf "%s0x%08x,", (NR % 6 == 1 ? "    " : " "), $1; if (NR % 6 == 0) print "" } END { if (NR % 6) print "" }'
scale = 1200
x = $4
for (i = 0; i < $3; i++) {
  x = x * 2^32
  scale = 0
  d = x / 1
  scale = 1200
  x = x - d
  d
}
END
  echo "};"
}
limbs "2/pi" twoopi 104 "2 / (4 * a(1))"
limbs "pi/4" pi4 72 "a(1)"
limbs "ln 2" ln2 72 "l(2)"
