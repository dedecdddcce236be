#!/usr/bin/env bash
# dobjpic's picture file under Wine, with the temporary folder named plainly,
# with a space, with a letter of the ANSI code page beyond ASCII, and with
# one outside it: the /drawpic command always names the file by its short
# form (8.3 names, plain ASCII, no space), the host opens it, and where the
# file cannot be written under its name (the code page has no such letter)
# the frame goes as dobjbuf's commands. The file is gone after vhost ends.
#   shortname.sh WIN32DIR WORKDIR WINEPREFIX
set -u
win=$1 work=$2 prefix=$3
wine=$(cd "$(dirname "$0")/../e2e" && pwd)/wine.sh
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
cp "$win/vhost.exe" "$win/vertigon.dll" . || exit 1
cat >s.vhs <<'VHS'
/window -p @v 0 0 100 100
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0
/dll vertigon.dll loadfce 1:0:255:1 2 3
/dll vertigon.dll dobjpic @v @v 8421504 1 50 50 0 2 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
VHS
fail=0
# folder, and how the frame must go: pic (a /drawpic) or cmds (the fallback)
for row in "plain pic" "tmp dir:pic" "tmp-é pic" "tmp-ж cmds"; do
  case $row in *:*) d=${row%%:*} way=${row#*:} ;; *) d=${row% *} way=${row##* } ;; esac
  mkdir -p "$work/$d" || exit 1
  t='Z:'$(printf '%s' "$work/$d" | sed 's#/#\\#g')
  bash "$wine" run "$prefix" cmd /c "set TMP=$t&& set TEMP=$t&& vhost.exe -o o.txt s.vhs" >/dev/null 2>&1
  pic=$(grep -a '^cmd /drawpic ' o.txt)
  name=${pic##* }
  base=${name##*\\}
  if grep -aq '^error' o.txt; then
    echo "$d: $(grep -a '^error' o.txt | head -1)"; fail=1
  elif [ "$way" = cmds ]; then
    if [ -z "$pic" ] && grep -aq '^cmd /drawline ' o.txt; then echo "$d: dobjbuf's commands"
    else echo "$d: not dobjbuf's commands: $pic"; fail=1; fi
  elif [ -z "$pic" ]; then
    echo "$d: no /drawpic"; fail=1
  elif LC_ALL=C grep -q '[^ -~]' <<<"$name" || ! [[ $base =~ ^[^.\ ]{1,8}(\.[^.\ ]{1,3})?$ ]]; then
    echo "$d: the command names $name, not a short form"; fail=1
  else
    echo "$d: $name"
  fi
  if ls "$work/$d"/vertigon-* >/dev/null 2>&1; then echo "$d: the picture file was left"; fail=1; fi
done
exit $fail
