#!/usr/bin/env bash
# libvertigon.so must export exactly the names of the export table.
set -eu
so=$1 inc=$2
want=$(sed -n 's/^X([0-9]*, \([a-z0-9]*\))$/\1/p' "$inc" | sort)
have=$(nm -D --defined-only "$so" | awk '$2 ~ /^[TtWi]$/ {print $3}' | sort)
if [ "$want" != "$have" ]; then
  echo "exported names differ from the table:"; diff <(echo "$want") <(echo "$have") || true
  exit 1
fi
echo "libvertigon.so exports $(echo "$want" | wc -l) procedures, as the table lists"
