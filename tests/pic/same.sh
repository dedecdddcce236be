#!/usr/bin/env bash
# dobjpic against dobjbuf by pixels: every frame of the end-to-end render
# scripts, the hard cases, the cube and torus as vshape writes them and the
# Wuson views as vmesh --preview draws them, run twice on one host (once
# with dobjbuf, once with every call turned into dobjpic), each call's
# target saved and compared within its drawable area (2 cx by 2 cy from 0 0).
# Each script runs plain and with content already in the target (a pattern
# that holds the key colour 65793). The two runs must also report the same
# errors.
#   same.sh native|wine VHOST PNGCHECK VSHAPE VMESH NATIVEVHOST SRCDIR WORKDIR WINEPREFIX [fallback]
# With fallback the temporary folder cannot be written ($TMPDIR natively,
# TMP and TEMP under Wine, missing folders): dobjpic must send dobjbuf's
# commands, and no /drawpic. Otherwise every frame that draws must go as a
# /drawpic, and the picture file must be gone once vhost has ended.
# Prints "script call pixels-differing" and fails on any difference.
set -u
host=$1 exe=$2 pngcheck=$3 vshape=$4 vmesh=$5 nvhost=$6 src=$7 work=$8 prefix=$9 way=${10:-picture}
wine=$src/tests/e2e/wine.sh
model=/usr/share/assimp/models/OBJ/WusonOBJ.obj
rm -rf "$work" && mkdir -p "$work/in" || exit 1
cd "$work/in" || exit 1
cp "$src"/tests/e2e/data/* . || exit 1
for s in render_cube render_torus render_edges render_examples scene_inject fp_hostile; do
  cp "$src/tests/e2e/$s.vhs" . || exit 1
done
cp "$src/tests/gdi/hard.vhs" . || exit 1
"$vshape" cube 1:0: 2:2: 3:1: 3:3: >cube.vhs || exit 1
"$vshape" torus 1:0: 2:0: 3:3: >torus.vhs || exit 1
"$vmesh" -q "$model" -o wuson --centre --unit --preview wuson --views 4 --vhost "$nvhost" >/dev/null || exit 1
grep -v '^/drawsave' wuson/preview.vhs >wuson.vhs
cp wuson/wuson.pnt wuson/wuson.fce .
scripts="render_cube render_torus render_edges render_examples scene_inject fp_hostile hard cube torus wuson"
# The fallback sends dobjbuf's own commands: the small scripts show it, and
# the large models (thousands of commands a frame) would only cost time.
[ "$way" = fallback ] && scripts="render_cube render_edges render_examples scene_inject fp_hostile hard cube"

# Each script as NAME.buf.vhs and NAME.pic.vhs (and NAME.bufc / NAME.picc
# with content first): after every frame call whose target the script made,
# "/drawsave TGT NAME.KIND.N.png"; "NAME.N CX CY" lines go to NAME.calls.
for s in $scripts; do
  for kind in buf pic bufc picc; do
    awk -v name="$s" -v kind="$kind" '
      /^\/window -p[a-z0-9]* @/ { w = $3; made[tolower(w)] = 1 }
      /^\/dll vertigon.dll dobj(buf|pic) / {
        n++; tgt = $5; cx = $8; cy = $9
        ok = made[tolower(tgt)] && tgt !~ /[|]/
        if (ok && (kind == "bufc" || kind == "picc")) {
          W = 2 * cx; H = 2 * cy
          print "/drawrect -nrf " tgt " 3355443 1 0 0 " W " " H
          print "/drawline -nr " tgt " 65793 9 0 0 " W " " H
          print "/drawline -nr " tgt " 255 3 0 " H " " W " 0"
          print "/drawrect -nr " tgt " 65793 2 4 4 " int(W / 2) " " int(H / 2)
        }
        line = $0
        if (kind ~ /^pic/) sub(/ dobjbuf /, " dobjpic ", line)
        print line
        if (ok) {
          print "/drawsave " tgt " " name "." kind "." n ".png"
          # What dobjbuf drew beyond the area (dobjpic cuts it) must not
          # reach the areas of later calls.
          if (cx > 0 && cy > 0) {
            print "/drawrect -nrf " tgt " 8388736 1 " 2 * cx " 0 20000 20000"
            print "/drawrect -nrf " tgt " 8388736 1 0 " 2 * cy " 20000 20000"
          }
          if (kind == "buf") print name "." n " " kind " " cx " " cy > (name ".calls")
        }
        next
      }
      { print }' "$s.vhs" >"$s.$kind.vhs" || exit 1
  done
done

mkdir -p "$work/tmp" && tmp=$work/tmp
[ "$way" = fallback ] && tmp=$work/missing
run() {  # run SCRIPT [TRANSCRIPT]: in the work folder, with the temporary folder chosen
  local o=${2:-$1}
  if [ "$host" = wine ]; then
    local t='Z:'${tmp//\//\\}
    bash "$wine" run "$prefix" cmd /c "set TMP=$t&& set TEMP=$t&& $(basename "$exe") -o $o.transcript $1.vhs"
  else
    TMPDIR=$tmp "$exe" -o "$o.transcript" "$1.vhs"
  fi
}
[ "$host" = wine ] && cp "$exe" "$(dirname "$exe")/vertigon.dll" .
fail=0

# Under Wine the models' dobjbuf frames (torus and Wuson, about 90,000
# commands) are replayed: the native build's commands, which the DLL sends
# alike, performed by vhost.exe as script lines (tests/support/replay.sh;
# pic.wine.replay holds the replay to the channel). Their dobjpic frames,
# and every frame of the smaller scripts, go through the DLL.
replayed=""
[ "$host" = wine ] && [ "$way" = picture ] && replayed="torus wuson"
if [ -n "$replayed" ]; then
  mkdir -p "$work/native" && cp -R . "$work/native/" || exit 1
  for s in $replayed; do
    for kind in buf bufc; do
      (cd "$work/native" && "$nvhost" -o $s.$kind.transcript $s.$kind.vhs >/dev/null 2>&1) ||
        { echo "vhost failed on $s.$kind.vhs: $work/native/$s.$kind.transcript"; exit 1; }
      bash "$src/tests/support/replay.sh" $s.$kind.vhs "$work/native/$s.$kind.transcript" >$s.$kind.replay.vhs || exit 1
    done
  done
fi
# Wuson is loaded once a process: its two runs with the same call run in
# one, the windows made afresh between them (the script NAME.KIND.both;
# its transcript is split at the echo line between them).
loadonce=""
[ "$way" = picture ] && loadonce="wuson"
for s in $loadonce; do
  for kind in buf pic; do
    { cat $s.$kind.vhs
      echo "/echo same.sh: content first"
      sed -n 's/^\/window -p[a-z0-9]* \(@[^ ]*\).*/\/window -c \1/p' $s.$kind.vhs
      grep -v '^/dll vertigon.dll load' $s.${kind}c.vhs; } >$s.$kind.both.vhs
  done
done
runs() {  # runs SCRIPT KIND: the script's KIND and KINDc runs, each transcript as NAME.KIND[c].transcript
  local s=$1 k=$2
  case " $replayed " in *" $s "*)
    if [ $k = buf ]; then
      run $s.buf.replay $s.buf
      run $s.bufc.replay $s.bufc
      return
    fi ;;
  esac
  case " $loadonce " in *" $s "*)
    run $s.$k.both
    awk -v a=$s.$k.transcript -v b=$s.${k}c.transcript '
      $0 == "echo same.sh: content first" { f = 1; next } { print > (f ? b : a) }' $s.$k.both.transcript
    return ;;
  esac
  run $s.$k
  run $s.${k}c
}
for s in $scripts; do
  for kind in buf pic; do runs $s $kind >/dev/null 2>&1; done
done

printf '%-28s %s\n' "script call" "pixels differing"
for s in $scripts; do
  for v in "" c; do
    a=$s.buf$v.transcript b=$s.pic$v.transcript
    if [ "$(grep -c '^error' "$a")" != "$(grep -c '^error' "$b")" ]; then
      echo "$s$v: the two runs report different errors"; fail=1
    fi
    npic=$(grep -c '^cmd /drawpic ' "$b")
    if [ "$way" = fallback ]; then
      [ "$npic" = 0 ] || { echo "$s$v: /drawpic sent with no temporary folder"; fail=1; }
      if ! diff <(grep '^cmd ' "$a") <(grep '^cmd ' "$b") >/dev/null; then
        echo "$s$v: the fallback's commands are not dobjbuf's"; fail=1
      fi
    elif grep -q '^cmd /draw\(dot\|line\|rect\|fill\|copy\) ' "$b"; then
      echo "$s$v: dobjpic sent face commands"; fail=1
    fi
    while read -r call _ cx cy; do
      n=${call##*.}
      f=$s.buf$v.$n.png g=$s.pic$v.$n.png
      if [ ! -f "$f" ] || [ ! -f "$g" ]; then
        printf '%-28s %s\n' "$s$v $n" "not saved both ways"; fail=1; continue
      fi
      d=$("$pngcheck" --count -a $((2 * cx)) $((2 * cy)) "$f" "$g" || echo unreadable)
      printf '%-28s %s\n' "$s$v $n" "$d"
      [ "$d" = 0 ] || fail=1
    done <"$s.calls"
  done
done
if ls "$tmp"/vertigon-* >/dev/null 2>&1; then echo "the picture file was left in $tmp"; fail=1; fi
exit $fail
