; vertigon.mrc: a turning view of a model, drawn by vertigon.dll in a picture window.
; mIRC 6.1 or later (the loaders need /fopen); 7.48 or later sizes the bitmaps exactly.
;
; Keep this file, vertigon.dll and the models (NAME.pnt and NAME.fce, as vmesh writes
; them) in one folder, on the same drive as mIRC's own folder ($mircdir). Then:
;     /load -rs vertigon.mrc     (give its path if it is not in $mircdir)
;     /vt.open                   open the view @vt and its hidden buffer @vtbuf, pin the DLL
;     /vt.load wuson             load wuson.pnt and wuson.fce, counting their lines
;     /vt.start                  turn the model; /vt.stop stops it
;     /vt.mode 2                 1 dots, 2 wireframe, 3 filled faces, 4 filled with a depth
;                                test, 5 the same smooth-shaded (the default); or keys 1 to 5
;                                in the view, and A for anti-aliasing on or off (modes 4, 5)
;     /vt.save frame.bmp         save the current frame (beside this file unless a path is given)
;     /vt.close                  close the windows and give the DLL back
; Closing @vt by hand or unloading the script cleans up the same way.

; The DLL beside this script, named by its full path in every call so that the
; one loaded is always this one.
alias -l vt.dll return $scriptdir $+ vertigon.dll

alias vt.open {
  if (!$isfile($vt.dll)) { echo -a vertigon: $vt.dll is missing | halt }
  ; -f: w h are the display area. The filled mode composes each face in @vtbuf,
  ; whose bitmap must be at least as large as the view's.
  if (!$window(@vt)) window -pfk0 @vt -1 -1 400 300
  if (!$window(@vtbuf)) window -pfhk0 @vtbuf -1 -1 400 300
  ; -f does not fix a bitmap's size; /drawsize (7.48 and later) does
  if ($version >= 7.48) {
    drawsize @vt 400 300
    drawsize @vtbuf 400 300
  }
  if (%vt.angle == $null) set %vt.angle 0
  if (%vt.mode == $null) set %vt.mode 5
  if (%vt.samples == $null) set %vt.samples 4
  ; One pin keeps the DLL, and the mesh it holds, loaded while the view is open.
  ; isloaded answers the handle of this DLL's last load (0 in a freshly loaded
  ; copy), so a stale %vt.pin from an earlier session takes a new pin.
  if (!%vt.pin) || (%vt.pin != $dll($vt.dll, isloaded, $null)) {
    dll $qt($vt.dll) load
    set %vt.pin $dll($vt.dll, isloaded, $null)
  }
}

; /vt.load NAME: NAME.pnt and NAME.fce beside this script, all their lines.
alias vt.load {
  if ($1 == $null) { echo -a usage: /vt.load NAME (NAME.pnt and NAME.fce beside vertigon.mrc) | halt }
  ; the mesh lives in the DLL, which only the pin keeps loaded
  if (!$window(@vt)) vt.open
  var %p = $scriptdir $+ $1- $+ .pnt
  var %f = $scriptdir $+ $1- $+ .fce
  if (!$isfile(%p)) || (!$isfile(%f)) { echo -a vertigon: $qt(%p) or $qt(%f) is missing | halt }
  var %pn = $vt.name($1- $+ .pnt)
  var %fn = $vt.name($1- $+ .fce)
  if (%pn == $null) || (%fn == $null) {
    echo -a vertigon: the loaders cannot reach $scriptdir from $mircdir (another drive, or a path over 97 characters)
    halt
  }
  echo -a $dll($vt.dll, loadpntfile, 0:1: $+ $lines(%p) $+ : $+ %pn)
  echo -a $dll($vt.dll, loadfcefile, 0:1: $+ $lines(%f) $+ : $+ %fn)
  vt.frame
}

; A file beside this script named as the loaders can take it. They read the
; name up to its first ':', so a full path (C:\...) would end at the drive
; letter; the client opens a relative name in $mircdir, so the name climbs
; from there with ..\ to this script's folder. Quoted, for the spaces a folder
; name may hold; the loaders take at most 99 characters. $null if out of reach.
alias -l vt.name {
  var %from = $mircdir
  var %to = $scriptdir $+ $1-
  if ($gettok(%from, 1, 92) != $gettok(%to, 1, 92)) return
  var %n = $numtok(%from, 92), %i = 1
  while (%i <= %n) && ($gettok(%from, %i, 92) == $gettok(%to, %i, 92)) { inc %i }
  var %name = $qt($str(..\,$calc(%n - %i + 1)) $+ $gettok(%to,$+(%i,-),92))
  if ($len(%name) > 99) return
  return %name
}

alias vt.mode { set %vt.mode $iif($1 isnum 1-5, $1, 5) | vt.frame }
alias vt.samples { set %vt.samples $iif(%vt.samples == 4, 1, 4) | vt.frame }

; Keys in the view: 1 to 5 choose the mode, A switches anti-aliasing.
on *:KEYDOWN:@vt:*: {
  if ($keychar isnum 1-5) vt.mode $keychar
  elseif ($keychar == a) vt.samples
}

alias vt.start { if ($window(@vt)) vt.tick }
alias vt.stop { .timervt off }

; One frame, then the next one scheduled when it has ended: after a pause as
; long as the frame took, and at most 20 frames a second, so that the client
; spends at least half its time on input and the network however large the
; model. -o keeps the timer across a disconnect. A frame that fails halts
; here and schedules nothing.
alias vt.tick {
  if (!$window(@vt)) return
  var %t = $ticks
  vt.frame
  var %took = $calc($ticks - %t)
  .timervt -om 1 $iif(%took > 25, %took, $calc(50 - %took)) vt.tick
}

alias vt.save {
  if (!$window(@vt)) return
  var %file = $$1-
  if ($nofile(%file) == $null) var %file = $scriptdir $+ %file
  drawsave @vt $qt(%file)
}

alias vt.close {
  if ($window(@vt)) window -c @vt
  vt.done
}

; What /vt.open took, given back once, however the view ends: the timer, the
; hidden buffer window and the pin.
alias -l vt.done {
  .timervt off
  if ($window(@vtbuf)) window -c @vtbuf
  if (%vt.pin) {
    if (%vt.pin == $dll($vt.dll, isloaded, $null)) dll $qt($vt.dll) unload
    unset %vt.pin
  }
}

on *:CLOSE:@vt: vt.done
; Unloaded while turning, a timer would send its command to the server.
on *:UNLOAD: vt.close

; One frame: the model turned about its y axis by %vt.angle, seen 3 units away.
alias vt.frame {
  if (!$window(@vt)) return
  var %x = $vt.axis(1 0 0), %y = $vt.axis(0 1 0), %z = $vt.axis(0 0 1)
  clear -n @vt
  ; buffer view colour scale cx cy object mode flip labels focal, the three axis images,
  ; shift, eye, light, boost, ambient, then for modes 4 and 5 the smoothing angle and
  ; the samples a pixel (4: anti-aliased). Labels 1 would number the corners in palette
  ; colour 0, white in the default palette and the stock background: /color background 1
  ; (a black background) makes them show. dobjpic draws the frame into one picture that
  ; the view gets in one /drawpic; dobjbuf, with the same arguments, sends a command
  ; a face (five in mode 3) and is a hundred times slower or more.
  dll $qt($vt.dll) dobjpic @vtbuf @vt 14599344 1 200 150 0 %vt.mode 1 0 270 %x %y %z 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12 60 %vt.samples
  ; a draw command with only the window name repaints it
  drawdot @vt
  set %vt.angle $calc((%vt.angle + 0.05) % 6.28318530718)
}

; The image of a model axis: turned about y by %vt.angle, then y mirrored,
; since picture windows count y downward while models have y up.
alias -l vt.axis {
  tokenize 32 $dll($vt.dll, drotation, %vt.angle 0 1 0 $1-)
  return $1 $calc(0 - $2) $3
}
