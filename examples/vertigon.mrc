; vertigon.mrc: a turning view of a model, drawn by vertigon.dll in a picture window.
; mIRC 6.1 or later; 7.48 or later sizes the bitmaps exactly. 32-bit clients only.
;
; Keep this file and vertigon.dll in one folder. Then:
;     /load -rs vertigon.mrc     (give its path if it is not in $mircdir)
;     /vt.load C:\My Models\ship.obj   an OBJ, STL, PLY or OFF file, by its full path, or
;                                a name beside this script (wuson: wuson.pnt and wuson.fce);
;                                no name: a file dialog. Opens the view @vt if needed.
;     /vt.start                  turn the model; /vt.stop stops it; drag with the mouse to turn it
;     /vt.mode 2                 1 dots, 2 wireframe, 3 filled faces, 4 filled with a depth
;                                test, 5 the same smooth-shaded (the default); or keys 1 to 5
;                                in the view, and A for anti-aliasing on or off (modes 4, 5)
;     /vt.save frame.bmp         save the current frame (beside this file unless a path is given)
;     /vt.close                  close the windows (and, before mIRC 7, give the DLL back)
; Closing @vt by hand or unloading the script cleans up the same way. Errors
; are shown as the DLL words them.

; The DLL beside this script, named by its full path in every call so that the
; one loaded is always this one.
alias -l vt.dll return $scriptdir $+ vertigon.dll

alias vt.open {
  if (!$isfile($vt.dll)) { echo -a vertigon: $vt.dll is missing | halt }
  ; Another copy of this script (loaded under another name) may own the view:
  ; it keeps it.
  if ($window(@vt)) && (%vt.owner != $script) { echo -a vertigon: @vt belongs to %vt.owner | halt }
  set %vt.owner $script
  ; -f: w h are the display area. The filled mode composes each face in @vtbuf,
  ; whose bitmap must be at least as large as the view's.
  if (!$window(@vt)) window -pfk0 @vt -1 -1 400 300
  if (!$window(@vtbuf)) window -pfhk0 @vtbuf -1 -1 400 300
  ; -f does not fix a bitmap's size; /drawsize (7.48 and later) does
  if ($version >= 7.48) {
    drawsize @vt 400 300
    drawsize @vtbuf 400 300
  }
  if (%vt.yaw == $null) set %vt.yaw 0
  if (%vt.pitch == $null) set %vt.pitch -20
  if (%vt.mode == $null) set %vt.mode 5
  if (%vt.samples == $null) set %vt.samples 4
  ; mIRC 7 asks the DLL before its idle unloading (UnloadDll), and the DLL stays
  ; while it holds a mesh. Older clients just unload it: there one pin keeps the
  ; DLL, and the mesh, loaded while the view is open. isloaded answers the handle
  ; of this DLL's last load (0 in a freshly loaded copy), so a stale %vt.pin from
  ; an earlier session takes a new pin.
  if ($version < 7) && ((!%vt.pin) || (%vt.pin != $dll($vt.dll, isloaded, $null))) {
    .dll $qt($vt.dll) load
    set %vt.pin $dll($vt.dll, isloaded, $null)
  }
}

; /vt.load FILE: a model file (full path, or relative to this script), or NAME
; for NAME.pnt and NAME.fce beside this script; no FILE: a dialog.
alias vt.load {
  var %m = $1-
  ; (no comma in the title: $sfile would take it for the next argument)
  if (%m == $null) var %m = $sfile($scriptdir $+ *.*, Load a model: OBJ STL PLY or OFF, Load)
  if (%m == $null) return
  if (!$window(@vt)) vt.open
  ; the loaders take the name after their third ':', so a full path is fine
  var %p = $scriptdir $+ %m $+ .pnt, %f = $scriptdir $+ %m $+ .fce
  if ($isfile(%p)) && ($isfile(%f)) {
    var %r = $dll($vt.dll, loadpntfile, 0:1: $+ $lines(%p) $+ : $+ %p)
    if (ERR* iswm %r) { echo -a vertigon: %r | halt }
    var %r = $dll($vt.dll, loadfcefile, 0:1: $+ $lines(%f) $+ : $+ %f)
  }
  else {
    ; a name found only beside this script is taken from there; any other
    ; (a full path, one not found) goes as typed, and a refusal shows it so
    if (!$isfile(%m)) && ($isfile($scriptdir $+ %m)) var %m = $scriptdir $+ %m
    var %r = $dll($vt.dll, loadmodel, -c %m)
  }
  if (ERR* iswm %r) { echo -a vertigon: %r | halt }
  echo -a vertigon: %r
  vt.frame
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
; model. $ticks wraps after 49.7 days: a frame that seems to have taken less
; than nothing or more than ten seconds counts as 50 ms, so the timer never
; gets a delay it refuses. -o keeps the timer across a disconnect. A frame
; that fails stops the turning.
alias vt.tick {
  if (!$window(@vt)) return
  var %t = $ticks
  if (!$vt.frame) return
  var %took = $calc($ticks - %t)
  if (%took < 0) || (%took > 10000) var %took = 50
  .timervt -om 1 $iif(%took > 25, %took, $calc(50 - %took)) vt.tick
  set %vt.yaw $calc((%vt.yaw + 3) % 360)
}

alias vt.save {
  if (!$window(@vt)) return
  var %file = $$1-
  if ($nofile(%file) == $null) var %file = $scriptdir $+ %file
  drawsave @vt $qt(%file)
}

alias vt.close {
  if ($window(@vt)) && (%vt.owner == $script) window -c @vt
  vt.done
}

; What /vt.open took, given back once, however the view ends: the timer, the
; hidden buffer window and the pin.
alias -l vt.done {
  if (%vt.owner != $script) return
  .timervt off
  if ($window(@vtbuf)) window -c @vtbuf
  if (%vt.pin) {
    if (%vt.pin == $dll($vt.dll, isloaded, $null)) .dll $qt($vt.dll) unload
    unset %vt.pin
  }
}

on *:CLOSE:@vt: vt.done
; Unloaded while turning, a timer would send its command to the server; the
; script's variables go with it.
on *:UNLOAD: {
  if (%vt.owner != $script) return
  vt.close
  unset %vt.*
}

; Dragging turns the model: left and right about its y axis, up and down
; about the view's x axis.
menu @vt {
  sclick: set %vt.grab $mouse.x $mouse.y
  mouse: if (%vt.grab) vt.drag $mouse.x $mouse.y
  uclick: unset %vt.grab
}

alias -l vt.drag {
  set %vt.yaw $calc((%vt.yaw + ($1 - $gettok(%vt.grab, 1, 32)) / 2) % 360)
  set %vt.pitch $calc((%vt.pitch - ($2 - $gettok(%vt.grab, 2, 32)) / 2) % 360)
  set %vt.grab $1 $2
  vt.frame
}

; One frame: dobjview frames the model in the view's size (0 0: asked of the
; client), turned by %vt.yaw and %vt.pitch, with %vt.samples a pixel in the
; depth modes, and answers the faces it drew or why it drew none. As an
; identifier: $true if the frame was drawn.
alias vt.frame {
  if (!$window(@vt)) return
  clear -n @vt
  var %r = $dll($vt.dll, dobjview, @vtbuf @vt %vt.mode %vt.yaw %vt.pitch 0 1 0 0 %vt.samples)
  ; a draw command with only the window name repaints it
  drawdot @vt
  if (ERR* iswm %r) {
    echo -a vertigon: %r
    .timervt off
    return $false
  }
  return $true
}
