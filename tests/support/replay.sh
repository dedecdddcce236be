#!/usr/bin/env bash
# A script's library calls replaced by what they sent: prints SCRIPT with
# every /dll line (and /dllthread) replaced by the commands that its call
# sent through the channel, as TRANSCRIPT (SCRIPT's run by vhost) recorded
# them, and a return code 2's command after them; the other lines as they
# are. vhost performs a command from the channel as it performs a script
# line, so the replay draws what the run drew, without the library and
# without the channel. The tests that check drawing replay the native
# build's transcript under Wine: the DLL sends the same commands (the
# cross-build and end-to-end tests hold the two transcripts equal, and
# pic.wine.replay the images).
#   replay.sh SCRIPT TRANSCRIPT >REPLAY
# Refuses (exit 1) a transcript with an error line (the host stops a script
# at an error, which a replay would meet at another point), a nested call
# (or one that a return code 2 makes), an /atexchange line, or one that does
# not follow the script.
set -u
awk -v script="$1" '
  function fail(why) { print "replay: " why " (" script " line " ln ")" > "/dev/stderr"; bad = 1; exit 1 }
  function next_t(   r) {
    r = (getline t < tfile)
    if (r < 0) fail("cannot read the transcript")
    return r
  }
  BEGIN { tfile = ARGV[2]; ARGV[2] = "" }
  {
    ln = FNR
    sub(/\r$/, "")
    s = $0
    sub(/^[ \t]+/, "", s)
    w = tolower($1)
    if (s ~ /^;/ || s == "") { print; next }
    if (w ~ /^\/?\.?atexchange$/) fail("/atexchange is not replayed")
    if (w !~ /^\/?\.?dll(thread)?$/) { print; next }
    if (tolower($2) == "-u") next
    # The call: "call" or "thread", up to its "ret"; echo lines of script
    # commands between calls are passed over.
    while (1) {
      if (!next_t()) fail("the transcript ends before this call")
      if (t ~ /^(call|thread) /) break
      if (t ~ /^error /) fail("the run met an error: " t)
      if (t !~ /^echo /) fail("unexpected transcript line: " t)
    }
    while (1) {
      if (!next_t()) fail("the transcript ends inside a call")
      if (t ~ /^(call|thread) /) fail("a nested call is not replayed")
      if (t ~ /^error /) fail("the run met an error: " t)
      if (t ~ /^cmd /) {
        c = substr(t, 5)
        if (c ~ /\\x[0-9a-f][0-9a-f]/) fail("a command with control characters: " t)
        print c
      } else if (t ~ /^ret /) {
        split(t, f, " ")
        if (f[2] == "2") {
          if (tolower(f[3]) ~ /^\/?\.?dll(thread)?$/) fail("a call made by a return code 2 is not replayed")
          print substr(t, 7)
        }
        if (f[2] == "0") { halted = 1; exit 0 }
        break
      } else if (t !~ /^(eval|got) /) {
        fail("unexpected transcript line: " t)
      }
    }
  }
  END {
    if (bad) exit 1
    if (!halted) while (next_t()) if (t !~ /^echo /) fail("the transcript goes on after the script: " t)
  }' "$1" "$2"
