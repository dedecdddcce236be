; vertigon.mrc: a rotating view of a model, drawn by vertigon.dll in a picture window.
;
; Convert a model first (on any Linux machine, or wherever vmesh runs):
;     vmesh wuson.obj -o wuson --centre --unit
; and put wuson.pnt, wuson.fce and vertigon.dll into mIRC's folder ($mircdir).
; Load this file (/load -rs vertigon.mrc), then:
;     /vt.open                   open the view @vt and its hidden buffer @vtbuf, pin the DLL
;     /vt.load wuson 2117 3732   load wuson.pnt (2117 points) and wuson.fce (3732 faces),
;                                the numbers vmesh printed
;     /vt.start                  rotate, 20 frames a second; /vt.stop stops
;     /vt.mode 2                 1 dots, 2 wireframe, 3 filled faces (the default)
;     /vt.save frame.bmp         save the current frame as a BMP file
;     /vt.close                  close the windows and release the DLL

alias vt.open {
  ; -f: w h are the picture's size; the filled mode composes each face in @vtbuf,
  ; which must be at least as large as the view
  window -pfk0 @vt -1 -1 400 300
  window -pfhk0 @vtbuf -1 -1 400 300
  set %vt.angle 0
  if (%vt.mode == $null) set %vt.mode 3
  ; keep the DLL, and the mesh it holds, loaded while the script runs
  dll vertigon.dll load
}

alias vt.load {
  if ($3 == $null) { echo -a usage: /vt.load NAME POINTS FACES | halt }
  echo -a $dll(vertigon.dll, loadpntfile, 0:1: $+ $2 $+ : $+ $1 $+ .pnt)
  echo -a $dll(vertigon.dll, loadfcefile, 0:1: $+ $3 $+ : $+ $1 $+ .fce)
  vt.frame
}

alias vt.mode { set %vt.mode $iif($1 isnum 1-3, $1, 3) | vt.frame }
alias vt.start { .timervt -m 0 50 vt.frame }
alias vt.stop { .timervt off }
alias vt.save { drawsave @vt $$1 }

alias vt.close {
  vt.stop
  window -c @vt
  window -c @vtbuf
  dll vertigon.dll unload
}

; One frame: the model turned about its y axis by %vt.angle, seen 3 units away.
alias vt.frame {
  if (!$window(@vt)) return
  var %x = $vt.axis(1 0 0), %y = $vt.axis(0 1 0), %z = $vt.axis(0 0 1)
  clear -n @vt
  ; buffer view colour scale cx cy object mode flip labels focal, the three axis images,
  ; shift, eye, light, boost, ambient
  dll vertigon.dll dobjbuf @vtbuf @vt 14599344 1 200 150 0 %vt.mode 1 0 270 %x %y %z 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12
  ; a draw command with only the window name repaints it
  drawdot @vt
  set %vt.angle $calc(%vt.angle + 0.05)
}

; The image of a model axis: turned about y by %vt.angle, then y mirrored,
; since picture windows count y downward while models have y up.
alias -l vt.axis {
  tokenize 32 $dll(vertigon.dll, drotation, %vt.angle 0 1 0 $1-)
  return $1 $calc(0 - $2) $3
}
