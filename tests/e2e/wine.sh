#!/usr/bin/env bash
# The tests' Wine: headless, quiet, with its prefixes inside the build tree.
# One template prefix is made once; every test runs in a fresh copy of its
# own, with a server of its own, so that the tests run side by side: the
# channel's mapping and mutex have fixed names, but each server keeps its
# own namespace of named objects.
#   wine.sh start PREFIX           make the prefix (once) and start its server,
#                                  shutting down a server left from an earlier run
#   wine.sh stop PREFIX|DIR        stop the prefix's server, or that of every
#                                  prefix in DIR
#   wine.sh test TEMPLATE PREFIX COMMAND...
#                                  copy TEMPLATE (made by start, its server
#                                  stopped) to PREFIX, start its server, run
#                                  COMMAND, stop the server and remove PREFIX
#   wine.sh run PREFIX PROGRAM ... run a Windows program
set -u
cmd=$1 prefix=$2
shift 2
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefix WINEDEBUG=-all WINEARCH=win32
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

stopserver() {
  timeout 20 wineserver -k >/dev/null 2>&1
  timeout 20 wineserver -w >/dev/null 2>&1 || timeout 20 wineserver -k9 >/dev/null 2>&1
  return 0
}

# The server and Wine's own services are kept for a minute after the last
# program, so that each program starts in milliseconds. They must not hold
# the caller's output open (ctest waits for that): the server is started
# here, detached, and a program's output goes through files, which the
# services it may start inherit instead.
startserver() {
  wineserver -p60 </dev/null >/dev/null 2>&1
  return 0
}

runquiet() {
  local o e rc
  o=$(mktemp) && e=$(mktemp) || exit 1
  timeout 240 wine "$@" >"$o" 2>"$e"
  rc=$?
  cat "$o"
  cat "$e" >&2
  rm -f "$o" "$e"
  return $rc
}

# A copy of the template: Wine's own DLLs (system32, nine tenths of its size,
# which no test writes) as hard links where they can be, the rest (the
# registry, the users' folders) copied.
copyprefix() {
  local from=$1 to=$2
  rm -rf "$to" && mkdir -p "$to" || return 1
  (cd "$from" && tar --exclude=./drive_c/windows/system32 -cf - .) | (cd "$to" && tar -xf -) || return 1
  cp -a --link "$from/drive_c/windows/system32" "$to/drive_c/windows/" 2>/dev/null ||
    { rm -rf "$to/drive_c/windows/system32" && cp -a "$from/drive_c/windows/system32" "$to/drive_c/windows/"; }
}

case $cmd in
start)
  stopserver
  if [ ! -f "$prefix/.ready" ]; then
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    echo "making the Wine prefix $prefix"
    timeout 240 wineboot -i >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
    timeout 60 wineserver -w >/dev/null 2>&1
    touch "$prefix/.ready"
  fi
  startserver
  timeout 120 wine cmd.exe /c exit </dev/null >/dev/null 2>&1
  ;;
stop)
  if [ -f "$prefix/system.reg" ]; then
    stopserver
  else
    for p in "$prefix"/*/; do
      [ -f "$p/system.reg" ] && WINEPREFIX=${p%/} stopserver
    done
  fi
  ;;
test)
  template=$prefix prefix=$1
  shift
  [ -f "$template/.ready" ] || { echo "no Wine prefix $template: the test wine.start makes it"; exit 1; }
  copyprefix "$template" "$prefix" || { echo "cannot copy $template to $prefix"; exit 1; }
  export WINEPREFIX=$prefix
  startserver
  "$@"
  rc=$?
  stopserver
  rm -rf "$prefix"
  exit $rc
  ;;
run)
  startserver
  runquiet "$@"
  ;;
*) echo "usage: wine.sh start|stop|test|run PREFIX ..."; exit 2 ;;
esac
