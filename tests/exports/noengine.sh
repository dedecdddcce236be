#!/usr/bin/env bash
# The built library (libvertigon.so or vertigon.dll) holds none of the
# simulator's picture engine: no function that the engine's archive defines,
# and the library's own objects do not, is in the library's symbol table
# (its static helpers included). The engine's procedures must be among the
# archive's, so that an empty list cannot pass; the library keeps its frame
# buffer's BMP writer.
#   noengine.sh LIBRARY ENGINE-ARCHIVE CORE-ARCHIVE NM
set -eu
export LC_ALL=C
lib=$1 eng=$2 core=$3 nm=$4
fail=0
bad() { echo "FAIL: $*"; fail=1; }
for f in "$lib" "$eng" "$core"; do [ -f "$f" ] || { echo "FAIL: no $f"; exit 1; }; done

# Defined functions by their demangled names (signature included), without
# a compiler's clone suffix.
funcs() { "$nm" -C --defined-only "$1" | sed -n 's/^[0-9a-fA-F]* [Tt] \(.*(.*\)$/\1/p' | sed 's/ \[clone [^]]*\]$//' | sort -u; }

eng_f=$(funcs "$eng") core_f=$(funcs "$core") lib_f=$(funcs "$lib")
own=$(comm -23 <(echo "$eng_f") <(echo "$core_f"))
for p in picclear picsize picget picput drawline drawdot drawrect drawfill drawcopy savebmp; do
  echo "$own" | grep -q "^$p(pic" || bad "the engine's archive defines no $p"
done
[ "$(echo "$lib_f" | wc -l)" -gt 100 ] || bad "$lib has no symbol table to check"
echo "$lib_f" | grep -q '^bmpimage(framebuf const&' || bad "$lib holds no bmpimage"
held=$(comm -12 <(echo "$own") <(echo "$lib_f"))
[ -z "$held" ] || bad "$lib holds the picture engine's code:"$'\n'"$held"

[ $fail = 0 ] && echo "$(basename "$lib"): none of the picture engine's $(echo "$own" | wc -l) functions, bmpimage kept"
exit $fail
