#!/usr/bin/env bash
# The tests' Wine: headless, quiet, with its prefix inside the build tree.
#   wine.sh start PREFIX           make the prefix (once) and start its server,
#                                  shutting down a server left from an earlier run
#   wine.sh stop PREFIX            stop the server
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

case $cmd in
start)
  stopserver
  if [ ! -f "$prefix/.ready" ]; then
    rm -rf "$prefix"
    echo "making the Wine prefix $prefix"
    timeout 240 wineboot -i >/dev/null 2>&1 || { echo "wineboot failed"; exit 1; }
    timeout 60 wineserver -w >/dev/null 2>&1
    touch "$prefix/.ready"
  fi
  startserver
  timeout 120 wine cmd.exe /c exit </dev/null >/dev/null 2>&1
  ;;
stop) stopserver ;;
run)
  startserver
  runquiet "$@"
  ;;
*) echo "usage: wine.sh start|stop|run PREFIX ..."; exit 2 ;;
esac
