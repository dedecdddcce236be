#!/usr/bin/env bash
# Reads the built vertigon.dll with the cross toolchain and checks what the
# host relies on: a 32-bit PE, exactly the table's names at their ordinals
# (the table being the procedures, LoadDll and UnloadDll), the version record, imports from
# Windows system DLLs only, and C-runtime imports limited to the allowlist
# below.
set -eu
dir=$1 inc=$2
dll=$dir/vertigon.dll
bash "$(dirname "$0")/exports_full.sh" "$inc" || exit 1
od=i686-w64-mingw32-objdump
fail=0
bad() { echo "FAIL: $*"; fail=1; }

[ -f "$dll" ] || { echo "FAIL: no $dll"; exit 1; }
$od -f "$dll" | grep -q 'file format pei-i386' || bad "not a 32-bit PE"

# Exports: "[ord-base] name" lines of the ordinal/name table, with the base.
dump=$($od -p "$dll")
base=$(echo "$dump" | sed -n 's/.*Ordinal Base \([0-9]*\).*/\1/p')
have=$(echo "$dump" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p' |
  sed -n 's/^\s*\[ *\([0-9]*\)\] \([A-Za-z0-9_@]*\)$/\1 \2/p' |
  awk -v b="$base" '{print $1 + b, $2}' | sort -n)
want=$(sed -n 's/^X[NH]\{0,1\}(\([0-9]*\), \([A-Za-z0-9]*\))$/\1 \2/p' "$inc" | sort -n)
[ "$want" = "$have" ] || { bad "exports differ from the table"; diff <(echo "$want") <(echo "$have") || true; }

# Version record: the strings are UTF-16 in the resource section.
wide=$(i686-w64-mingw32-strings -el "$dll")
for kv in "FileDescription=vertigon DLL" "InternalName=vertigon" "OriginalFilename=vertigon.DLL" \
          "ProductName=vertigon Dynamic Link Library"; do
  k=${kv%%=*} v=${kv#*=}
  echo "$wide" | grep -A1 -x -- "$k" | tail -1 | grep -qx -- "$v" || bad "version string $k is not '$v'"
done
# File and product version 1.0.0.1 in the fixed record: VS_FIXEDFILEINFO
# signature 0xFEEF04BD, then struct version, then 0x00010000 0x00010000 twice.
od -An -tx1 -v "$dll" | tr -d ' \n' | grep -q 'bd04effe0000010000000100010000000000010001000000' ||
  bad "fixed version record is not 1.0.0.1"

# Imports: system DLLs only, and from the C runtime only the allowlist.
dlls=$(echo "$dump" | sed -n 's/^\s*DLL Name: //p' | sort -u)
for d in $dlls; do
  case "$d" in KERNEL32.dll|USER32.dll|msvcrt.dll) ;; *) bad "import from $d" ;; esac
done
# MinGW's start-up and support code (pseudo-relocations, TLS, locale glue of
# the static C++ runtime), memory and string copies, the exact math
# functions (square root, floor, remainder; no transcendental function: the
# library has its own), the frame picture's file (fopen fclose remove), and
# the static C++ runtime's exception support that the picture's vectors
# bring in (_read _close, never called). loadmodel's readers: string scans
# of tinyobjloader and the model's name (tinyobjloader reads lines from
# memory, not through the C++ streams, whose file parts and locales would
# bring _wfopen, _fdopen, setvbuf, strcoll, wcsxfrm and more). The C
# runtime's locale (localeconv setlocale) is that of MinGW's own formatting,
# which the static C++ runtime's number writing links in. The heap given
# back after a large frame or model file (_heapmin).
allow=" fopen fclose remove _heapmin _read _close __mb_cur_max __setusermatherr _amsg_exit _assert _errno _initterm _iob _lock _unlock abort
  atoi calloc fputc fputs free fwrite localeconv malloc realloc setlocale strerror
  vfprintf fprintf memchr memcmp memcpy memmove memset strchr strcmp strlen strncmp
  strnlen wcslen sqrt floor fmod
  strcat strcspn strpbrk strrchr strspn "
crt=$(echo "$dump" | sed -n '/DLL Name: msvcrt.dll/,/^$/p' | awk 'NF==3 && $2 ~ /^[0-9]+$/ {print $3}')
allow=" $(echo $allow) "
for f in $crt; do
  case "$allow" in *" $f "*) ;; *) bad "unexpected C-runtime import $f" ;; esac
done

# The project's own objects call no C-runtime number conversion or tokenizer.
# The core's archive holds exactly the objects the DLL was linked from (a
# build tree may keep objects of sources that are gone).
objs=$dir/libvcore.a
[ -f "$objs" ] || bad "no core archive $objs"
calls=$(i686-w64-mingw32-nm -u $objs | awk '{print $NF}' | sed 's/^_//; s/@[0-9]*$//' |
  grep -E '^(__mingw_)?(v?s?n?printf|v?f?printf|v?s?scanf|v?f?scanf|strto[a-z]*|ato[a-z]*|strtok|_?strtok_r)$' | sort -u || true)
[ -z "$calls" ] || bad "C-runtime conversions called by the project: $calls"

# Nor any platform transcendental function, imported or linked in: the
# objects reference none, and the DLL's own symbols hold none (MinGW's
# static math library would bring them under these names).
trans='^(sin|cos|tan|asin|acos|atan|atan2|log|log10|log2|exp|exp2|pow|sinh|cosh|tanh)[fl]?$'
calls=$(i686-w64-mingw32-nm -u $objs | awk '{print $NF}' | sed 's/^_//; s/@[0-9]*$//' | grep -E "$trans" | sort -u || true)
[ -z "$calls" ] || bad "platform transcendental functions called by the project: $calls"
linked=$(i686-w64-mingw32-nm "$dll" 2>/dev/null | awk '$2 ~ /^[TtW]$/ {print $3}' | sed 's/^_//; s/@[0-9]*$//' | grep -E "$trans" | sort -u || true)
[ -z "$linked" ] || bad "platform transcendental functions linked into the DLL: $linked"
syms=$(i686-w64-mingw32-nm "$dll" 2>/dev/null | wc -l)
[ "$syms" -gt 100 ] || bad "the DLL has no symbol table to check ($syms symbols)"

# No C++ streams nor locales linked in: they tripled the file (1.1 MB then
# 3.2 MB), for reading lines that a buffer gives as well. At most 1.5 MB.
streams=$(i686-w64-mingw32-nm -C "$dll" 2>/dev/null | awk '$2 ~ /^[TtWVDdRr]$/' |
  grep -E 'std::(__cxx11::)?(basic_(i|o|io)?stream|basic_(i|o)?stringstream|basic_[io]?fstream|basic_filebuf|basic_stringbuf|basic_ios|ios_base|locale)\b' | head -2 | sed 's/^[0-9a-f]* . //' | tr '\n' ';' || true)
[ -z "$streams" ] || bad "C++ streams linked into the DLL: $streams"
size=$(stat -c %s "$dll")
[ "$size" -le 1572864 ] || bad "the DLL is $size bytes, more than 1.5 MB"

[ $fail = 0 ] && echo "vertigon.dll: 32-bit PE, $(echo "$want" | wc -l) exports at their ordinals, version 1.0.0.1, imports allowed, no streams, $size bytes"
exit $fail
