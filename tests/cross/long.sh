#!/usr/bin/env bash
# Longer runs of the cross-build tests, on the trees that ./test.sh builds:
#   tests/cross/long.sh soak FRAMES          FRAMES x 2,000 exchanges (1000: about 12 minutes)
#   tests/cross/long.sh diff NCALLS SEED...  a script of NCALLS calls per seed
set -eu
cd "$(dirname "$0")/../.."
b=$PWD/build/native template=$PWD/build/native/wine/template prefix=$PWD/build/native/wine/long
# The template made if it is not (its server stopped after: copies are
# taken of files at rest), the run in a copy of its own.
bash tests/e2e/wine.sh start "$template" && bash tests/e2e/wine.sh stop "$template"
inwine() { bash tests/e2e/wine.sh test "$template" "$prefix" "$@"; }
case ${1:-} in
soak) inwine bash tests/cross/soak.sh "$b/tests/cross/vgen" "$PWD/build/win32/vhost.exe" "$b/cross" "$prefix" "${2:?frames}" ;;
diff) n=${2:?calls}; shift 2
      inwine bash tests/cross/diff.sh "$b/tests/cross/vgen" "$b/vhost" "$PWD/build/win32/vhost.exe" "$b/vcompare" "$b/cross" "$prefix" "$n" "$@" ;;
*) echo "usage: tests/cross/long.sh soak FRAMES | diff NCALLS SEED..."; exit 2 ;;
esac
