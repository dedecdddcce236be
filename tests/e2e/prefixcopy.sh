#!/usr/bin/env bash
# A copy of the template prefix stands for the template. End-to-end scripts
# that reach into the prefix (dobjpic's picture in its temporary folder, the
# host's files, the channel, the pin, the example's calls) run in the
# template once it is made, and their transcripts are kept; in a copy they
# must give the same. And two channel loops at once, in two copies, both
# find the mapping and the mutex gone after every exchange: each prefix's
# server keeps its own named objects, so the tests under Wine can run side
# by side.
#   prefixcopy.sh start WINESH TEMPLATE VHOSTEXE VCOMPARE E2EDIR WORKDIR
#       makes the template (wine.sh start), runs the scripts in it and stops
#       its server: the copies are taken of files at rest
#   prefixcopy.sh copy WINESH TEMPLATE VHOSTEXE VCOMPARE E2EDIR WORKDIR COPY
#       inside "wine.sh test TEMPLATE COPY": the scripts in the copy, compared;
#       the two loops, in COPY and in a second copy COPY.2
set -u
mode=$1 wine=$2 template=$3 exe=$4 cmp=$5 dir=$6 work=$7 copy=${8:-}
[ -f "$exe" ] || { echo "no $exe: build the win32 preset first (./test.sh does)"; exit 1; }
scripts="render_pic host_files chan_session pin example_mrc"

runall() {  # runall PREFIX OUTDIR: each script in a fresh folder, its transcript kept
  local name d
  rm -rf "$2" || exit 1
  for name in $scripts; do
    d=$2/$name
    mkdir -p "$d" && cp -R "$dir/data/." "$d/" && cp "$dir/$name.vhs" "$d/" || exit 1
    (cd "$d" && bash "$wine" run "$1" "$exe" -o "$name.transcript" "$name.vhs" >/dev/null 2>&1)
  done
}

case $mode in
start)
  bash "$wine" start "$template" || exit 1
  runall "$template" "$work/template"
  bash "$wine" stop "$template"
  exit 0
  ;;
copy) ;;
*) echo "usage: prefixcopy.sh start|copy ..."; exit 2 ;;
esac

fail=0
runall "$copy" "$work/copy"
for name in $scripts; do
  a=$work/template/$name/$name.transcript b=$work/copy/$name/$name.transcript
  [ -s "$a" ] || { echo "$name: no transcript of the template ($a): wine.start keeps it"; fail=1; continue; }
  if "$cmp" "$a" "$b"; then
    echo "$name: the same transcript in the copy ($(wc -l <"$b") lines)"
  else
    echo "$name: the copy's transcript differs ($b)"; fail=1
  fi
done

# The two loops, each of 1,000 exchanges, started together once Wine runs in
# both copies.
n=1000
second=$copy.2
printf '/window -p @w 0 0 4 4\n/dll chanlib.dll chanloop %s /drawdot @w 1 1 1 1\n' $n >"$work/loop.vhs"
loop() {  # loop PREFIX OUTDIR
  mkdir -p "$2" && cd "$2" || return 1
  bash "$wine" run "$1" cmd /c exit >/dev/null 2>&1
  touch ready
  while [ ! -f ../go ]; do sleep 0.05; done
  date +%s%N >t0
  bash "$wine" run "$1" "$exe" -o loop.transcript ../loop.vhs >/dev/null 2>&1
  date +%s%N >t1
}
rm -rf "$work/loop1" "$work/loop2" "$work/go"
loop "$copy" "$work/loop1" &
bash "$wine" test "$template" "$second" bash -c "$(declare -f loop); wine=$wine exe=$exe; loop $second $work/loop2" &
for _ in $(seq 1200); do
  [ -f "$work/loop1/ready" ] && [ -f "$work/loop2/ready" ] && break
  sleep 0.1
done
touch "$work/go"
wait
for k in 1 2; do
  t=$work/loop$k/loop.transcript
  last=$(tail -1 "$t" 2>/dev/null)
  cmds=$(grep -c '^cmd /drawdot @w 1 1 1 1$' "$t" 2>/dev/null)
  if [ "$last" = "ret 3 $n sent, 0 left open" ] && [ "$cmds" = "$n" ] && ! grep -q '^error ' "$t"; then
    echo "loop in copy $k: $n exchanges, the mapping and mutex gone after each"
  else
    echo "loop in copy $k failed: $last ($cmds commands arrived; $t)"; fail=1
  fi
done
# They must have run at the same time: each started before the other ended.
a=$work/loop1 b=$work/loop2
if [ "$(cat "$a/t0")" -ge "$(cat "$b/t1")" ] || [ "$(cat "$b/t0")" -ge "$(cat "$a/t1")" ]; then
  echo "the two loops did not overlap"; fail=1
fi
exit $fail
