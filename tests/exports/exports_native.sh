#!/usr/bin/env bash
# The export table must be the procedures at their ordinals and LoadDll and
# UnloadDll, and libvertigon.so must export exactly its names.
set -eu
so=$1 inc=$2
bash "$(dirname "$0")/exports_full.sh" "$inc"
want=$(sed -n 's/^X[NH]\{0,1\}([0-9]*, \([A-Za-z0-9]*\))$/\1/p' "$inc" | sort)
have=$(nm -D --defined-only "$so" | awk '$2 ~ /^[TtWi]$/ {print $3}' | sort)
if [ "$want" != "$have" ]; then
  echo "exported names differ from the table:"; diff <(echo "$want") <(echo "$have") || true
  exit 1
fi
echo "libvertigon.so exports $(echo "$want" | wc -l) names, as the table lists"
