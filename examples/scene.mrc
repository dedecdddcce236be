; scene.mrc: a board of pieces drawn by vertigon.dll in one picture window.
; A click on a piece lifts it (a second click on it sets it down); a drag
; turns the board. mIRC 6.1 or later; 7.48 or later sizes the bitmaps
; exactly. 32-bit clients only.
;
; Keep this file, vertigon.dll and the sample models (cube, torus and wuson:
; their .pnt and .fce files) in one folder. Then:
;     /load -rs scene.mrc        (give its path if it is not in $mircdir)
;     /sc.board                  nine pieces on a board of three by three, in @sc;
;                                /sc.board torus cube wuson ... names other models
;                                beside this script (NAME.pnt and NAME.fce), up to nine
;     /sc.start                  turn the board; /sc.stop stops it
;     /sc.mode 4                 4 flat faces, 5 smooth-shaded (the default); or keys 4
;                                and 5 in the view, and A for anti-aliasing on or off
;     /sc.close                  close the windows, give the pieces back (and, before
;                                mIRC 7, the DLL)
; Closing @sc by hand or unloading the script cleans up the same way. Errors
; are shown as the DLL words them. The pieces are objects 1 to 9; object 0,
; which vertigon.mrc's view shows, is hidden from the board while it is open.

; The DLL beside this script, named by its full path in every call so that the
; one loaded is always this one.
alias -l sc.dll return $scriptdir $+ vertigon.dll

alias sc.open {
  if (!$isfile($sc.dll)) { echo -a vertigon: $sc.dll is missing | halt }
  if ($window(@sc)) && (%sc.owner != $script) { echo -a vertigon: @sc belongs to %sc.owner | halt }
  set %sc.owner $script
  ; -f: w h are the display area; the frame is composed in the hidden @scbuf
  if (!$window(@sc)) window -pfk0 @sc -1 -1 400 300
  if (!$window(@scbuf)) window -pfhk0 @scbuf -1 -1 400 300
  if ($version >= 7.48) {
    drawsize @sc 400 300
    drawsize @scbuf 400 300
  }
  if (%sc.yaw == $null) set %sc.yaw 30
  if (%sc.pitch == $null) set %sc.pitch -35
  if (%sc.mode == $null) set %sc.mode 5
  if (%sc.samples == $null) set %sc.samples 4
  ; As in vertigon.mrc: before mIRC 7, one pin keeps the DLL (and the
  ; pieces) loaded while the view is open.
  if ($version < 7) && ((!%sc.pin) || (%sc.pin != $dll($sc.dll, isloaded, $null))) {
    .dll $qt($sc.dll) load
    set %sc.pin $dll($sc.dll, isloaded, $null)
  }
}

; /sc.board [NAME ...]: piece N (1 to 9) is NAME.pnt and NAME.fce beside this
; script, loaded into object N and placed on square N of the board, three
; units apart (the sample models are a unit in radius). The names repeat
; when fewer than nine are given.
alias sc.board {
  var %names = $iif($1 != $null, $1-, cube torus cube torus wuson torus cube torus cube)
  if ($numtok(%names, 32) > 9) { echo -a vertigon: nine pieces at most | halt }
  if (!$window(@sc)) sc.open
  sc.clear
  var %r = $dll($sc.dll, objplace, 0 0 0 0 0 0 0 1 0)
  var %n = 1
  while (%n <= 9) {
    var %m = $gettok(%names, $calc((%n - 1) % $numtok(%names, 32) + 1), 32)
    var %p = $scriptdir $+ %m $+ .pnt, %f = $scriptdir $+ %m $+ .fce
    if (!$isfile(%p)) || (!$isfile(%f)) { echo -a vertigon: no %m $+ .pnt and %m $+ .fce beside this script | halt }
    var %r = $dll($sc.dll, loadpntfile, %n $+ :1: $+ $lines(%p) $+ : $+ %p)
    if (ERR* !iswm %r) var %r = $dll($sc.dll, loadfcefile, %n $+ :1: $+ $lines(%f) $+ : $+ %f)
    if (ERR* iswm %r) { echo -a vertigon: %r | halt }
    set %sc.name. $+ %n %m
    sc.place %n 0
    inc %n
  }
  unset %sc.up
  sc.frame
}

; Piece N on its square, raised by H units: square N is column (N - 1) % 3
; and row (N - 1) / 3, the middle one at the centre.
alias -l sc.place {
  var %x = $calc(((($1 - 1) % 3) - 1) * 3), %z = $calc(($int($calc(($1 - 1) / 3)) - 1) * 3)
  var %r = $dll($sc.dll, objplace, $1 %x $2 %z 0 0 0 1)
  if (ERR* iswm %r) echo -a vertigon: %r
}

; The pieces given back (objects 1 to 9) and object 0 shown again.
alias -l sc.clear {
  var %n = 1
  while (%n <= 9) {
    var %r = $dll($sc.dll, objclear, %n)
    unset %sc.name. $+ %n
    inc %n
  }
  var %r = $dll($sc.dll, objplace, 0 0 0 0 0 0 0 1 1)
  unset %sc.up
}

alias sc.mode { set %sc.mode $iif($1 == 4, 4, 5) | sc.frame }
alias sc.samples { set %sc.samples $iif(%sc.samples == 4, 1, 4) | sc.frame }

on *:KEYDOWN:@sc:*: {
  if ($keychar isnum 4-5) sc.mode $keychar
  elseif ($keychar == a) sc.samples
}

alias sc.start { if ($window(@sc)) sc.tick }
alias sc.stop { .timersc off }

; One frame, then the next one after a pause as long as the frame took, at
; most 20 frames a second (as vertigon.mrc's /vt.tick).
alias sc.tick {
  if (!$window(@sc)) return
  var %t = $ticks
  if (!$sc.frame) return
  var %took = $calc($ticks - %t)
  if (%took < 0) || (%took > 10000) var %took = 50
  .timersc -om 1 $iif(%took > 25, %took, $calc(50 - %took)) sc.tick
  set %sc.yaw $calc((%sc.yaw + 3) % 360)
}

alias sc.close {
  if ($window(@sc)) && (%sc.owner == $script) window -c @sc
  sc.done
}

; What /sc.open and /sc.board took, given back once, however the view ends.
alias -l sc.done {
  if (%sc.owner != $script) return
  .timersc off
  if ($window(@scbuf)) window -c @scbuf
  if ($isfile($sc.dll)) sc.clear
  if (%sc.pin) {
    if (%sc.pin == $dll($sc.dll, isloaded, $null)) .dll $qt($sc.dll) unload
    unset %sc.pin
  }
}

on *:CLOSE:@sc: sc.done
on *:UNLOAD: {
  if (%sc.owner != $script) return
  sc.close
  unset %sc.*
}

; A press starts a drag; moving with the button down turns the board (left
; and right about its vertical axis, up and down about the view's x axis);
; a release that has not moved more than two pixels is a click, which picks
; the piece under the mouse.
menu @sc {
  sclick: set %sc.grab $mouse.x $mouse.y | set %sc.from $mouse.x $mouse.y
  mouse: if (%sc.grab) sc.drag $mouse.x $mouse.y
  uclick: {
    if (%sc.from) && ($calc($abs($calc($mouse.x - $gettok(%sc.from, 1, 32))) + $abs($calc($mouse.y - $gettok(%sc.from, 2, 32)))) <= 2) sc.pick %sc.from
    unset %sc.grab %sc.from
  }
}

alias -l sc.drag {
  var %dx = $calc($1 - $gettok(%sc.grab, 1, 32)), %dy = $calc($2 - $gettok(%sc.grab, 2, 32))
  if ($calc($abs($calc($1 - $gettok(%sc.from, 1, 32))) + $abs($calc($2 - $gettok(%sc.from, 2, 32)))) <= 2) return
  set %sc.yaw $calc((%sc.yaw + %dx / 2) % 360)
  set %sc.pitch $calc((%sc.pitch - %dy / 2) % 360)
  set %sc.grab $1 $2
  sc.frame
}

; /sc.pick X Y: the piece drawn at pixel X Y of the last frame is lifted one
; unit (the one lifted before is set down); the piece already lifted is set
; down. dobjpick answers "ok OBJECT FACE X Y Z", or "ok none" off the pieces.
alias sc.pick {
  var %r = $dll($sc.dll, dobjpick, @sc $1 $2)
  if (ERR* iswm %r) { echo -a vertigon: %r | return }
  var %n = $gettok(%r, 2, 32)
  if (%n !isnum 1-9) return
  if (%sc.up) sc.place %sc.up 0
  if (%sc.up == %n) unset %sc.up
  else {
    sc.place %n 1
    set %sc.up %n
    echo -a vertigon: piece %n ( $+ %sc.name. [ $+ [ %n ] ] $+ ), face $gettok(%r, 3, 32)
  }
  sc.frame
}

; One frame: dobjscene frames every piece in the view's size (0 0: asked of
; the client), turned by %sc.yaw and %sc.pitch. As an identifier: $true if
; the frame was drawn.
alias sc.frame {
  if (!$window(@sc)) return
  clear -n @sc
  var %r = $dll($sc.dll, dobjscene, @scbuf @sc %sc.mode %sc.yaw %sc.pitch 0 1 0 0 %sc.samples)
  drawdot @sc
  if (ERR* iswm %r) {
    echo -a vertigon: %r
    .timersc off
    return $false
  }
  return $true
}
