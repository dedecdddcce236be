#!/usr/bin/env bash
# The export table as built (gen/exports.inc, from host/exports.tab) must hold
# every procedure the host may call, each at its ordinal (41 and 42 are
# the host's own LoadDll and UnloadDll): scripts call by
# name, and a missing one fails only when a script reaches it.
#   exports_full.sh EXPORTS.INC
set -eu
inc=$1
want="1 loadfce
2 loadpnt
3 drotation
4 lgettokk
5 dobjbuf
6 dsin
7 dcos
8 datan2
9 dpow
10 dmult
11 ddiv
12 dadd
13 dsub
14 dsqrt
15 load
16 unload
17 dmod
18 drnd
19 fdiv
20 fmult
21 dacos
22 dasin
23 datan
24 invmatrix
25 isloaded
26 bitwise
27 bitequals
28 bitshiftl
29 bitshiftr
30 dlog
31 sortrlist
32 rlstacc
33 setrndlst
34 drotate
35 smoothnorm
36 loadpntfile
37 loadfcefile
38 memaccess
39 smoothnorm2
40 dobjpic
41 LoadDll
42 UnloadDll
43 loadmodel
44 dobjview
45 objinfo
46 laststatus
47 povmesh
48 objplace
49 objclear
50 dobjscene
51 dobjpick"
have=$(sed -n 's/^X[NH]\{0,1\}(\([0-9]*\), \([A-Za-z0-9]*\))$/\1 \2/p' "$inc")
if [ "$want" != "$have" ]; then
  echo "the export table is not the procedures and the host's two entry points at their ordinals:"
  diff <(echo "$want") <(echo "$have") || true
  exit 1
fi
