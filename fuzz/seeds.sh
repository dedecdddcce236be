#!/usr/bin/env bash
# Seed inputs for the fuzz harnesses from the end-to-end scripts: every
# "/dll vertigon.dll PROC DATA" line of tests/e2e/*.vhs.
#   seeds.sh E2EDIR EXPORTTAB OUTDIR
# OUTDIR/procs gets one input per call (the selector byte, DATA, and for a
# file loader the lines of its data file as the host's answers); OUTDIR/calls
# one input per script, a call a line, with the script's drawing commands
# among them. A selector byte is the ordinal with bit 7 set, so that it is
# never a line end nor a /, and never asks for a null buffer.
set -eu
e2e=$1 tab=$2 out=$3
mkdir -p "$out/procs" "$out/calls"
LC_ALL=C
declare -A ord
while read -r o name kind; do
  case $o in ''|\#*) continue ;; esac
  ord[$name]=$o
done <"$tab"

sel() { printf "\\$(printf %03o $((128 + ${ord[$1]})))"; }

n=0
for script in "$e2e"/*.vhs; do
  base=$(basename "$script" .vhs)
  calls=$out/calls/$base
  : >"$calls"
  while IFS= read -r line || [ -n "$line" ]; do
    line=${line%$'\r'}
    line=${line#"${line%%[! ]*}"}
    if [[ $line =~ ^/(draw[a-z]+|clear|color)\  ]]; then printf '%s\n' "$line" >>"$calls"; continue; fi
    [[ $line =~ ^/?\.?dll\ vertigon\.dll\ ([a-z0-9]+)(\ (.*))?$ ]] || continue
    proc=${BASH_REMATCH[1]} data=${BASH_REMATCH[3]}
    [ -n "${ord[$proc]:-}" ] || continue
    n=$((n + 1))
    { sel "$proc"; printf '%s\n' "$data"; } >>"$calls"
    one=$out/procs/$base-$n
    { sel "$proc"; printf '%s' "$data"; } >"$one"
    if [[ $proc == load*file ]]; then
      file=${data##*:}
      if [ -f "$e2e/data/$file" ]; then printf '\n' >>"$one"; cat "$e2e/data/$file" >>"$one"; fi
    fi
  done <"$script"
  [ -s "$calls" ] || rm -f "$calls"
done
echo "seeds: $n calls from $(ls "$out/calls" | wc -l) scripts"
