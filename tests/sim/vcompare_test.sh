#!/usr/bin/env bash
# The comparison rule, row by row: expected transcript, actual transcript,
# and the verdict (0 match, 1 not).
set -u
cmp=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail=0
row() {
  printf '%b' "$1" >"$dir/e"
  printf '%b' "$2" >"$dir/a"
  "$cmp" "$dir/e" "$dir/a" >/dev/null
  local got=$?
  if [ "$got" != "$3" ]; then
    echo "FAIL: [$1] vs [$2]: got $got, want $3"
    fail=1
  fi
}
# Every number to the bit, the transcendental procedures' too.
S='call dsin 1\n'
# dobjpic's picture file: its name may differ, nothing else in the line.
D='call dobjpic x\n'
row "${D}cmd /drawpic -nt @v 65793 0 0 /tmp/vertigon-1.bmp\n" "${D}cmd /drawpic -nt @v 65793 0 0 C:\\\\T\\\\vertigon-7.bmp\n" 0
row "${D}ret 1 /drawpic -nt @v 65793 0 0 /tmp/vertigon-1.bmp\n" "${D}ret 1 /drawpic -nt @v 65793 0 0 \"/t m/vertigon-2.bmp\"\n" 0
row "${D}cmd /drawpic -nt @v 65793 0 0 /tmp/vertigon-1.bmp\n" "${D}cmd /drawpic -nt @w 65793 0 0 /tmp/vertigon-1.bmp\n" 1
row "${D}cmd /drawpic -nt @v 65793 0 0 /tmp/vertigon-1.bmp\n" "${D}cmd /drawpic -nt @v 65793 0 0 /tmp/other.png\n" 1
row "${D}cmd /drawline -nr @v 1 1 0 0 5 5 a.bmp\n" "${D}cmd /drawline -nr @v 1 1 0 0 5 5 b.bmp\n" 1
row "${S}ret 3 0.841470984807897\n" "${S}ret 3 0.841470984807897\n" 0
row "${S}ret 3 0.841470984807897\n" "${S}ret 3 0.841470984807898\n" 1
row "${S}ret 3 -0.0\n" "${S}ret 3 0.0\n" 1
row "${S}eval x\ngot 0.1\n" "${S}eval x\ngot 0.2\n" 1
row "${S}ret 3 0.1\n" "${S}ret 2 0.1\n" 1
# The pin's handle: any number, the same one throughout, never 0.
L='call load \nret 2 echo -s Load Successful %s\necho Load Successful %s\ncall isloaded \nret 3 %s\n'
row "$(printf "$L" 1234 1234 1234)" "$(printf "$L" 5678 5678 5678)" 0
row "$(printf "$L" 1234 1234 1234)" "$(printf "$L" 5678 5678 5679)" 1
row "$(printf "$L" 1234 1234 1234)" "$(printf "$L" 0 0 0)" 1
row "call unload \nret 2 echo -s unLoad Successful 1\n" "call unload \nret 2 echo -s unLoad Failed 0\n" 1
# Lines missing or added.
row "echo a\necho b\n" "echo a\n" 1
row "echo a\n" "echo a\necho b\n" 1
exit $fail
