; The command forms of every alias of examples/vertigon.mrc, in the order a
; session takes them (the script's identifiers, its timer and its events are
; the client's: here each alias is the commands it issues). The script names
; the DLL and the model files by paths of its own, quoted; here they are
; plain and quoted names in the test's folder.
;
; /vt.open: the view and its hidden buffer, their bitmaps sized, one pin
; taken when isloaded does not answer the pin the script recorded.
/window -pfk0 @vt -1 -1 400 300
/window -pfhk0 @vtbuf -1 -1 400 300
/drawsize @vt 400 300
/drawsize @vtbuf 400 300
/dll vertigon.dll isloaded
/dll vertigon.dll load
/dll vertigon.dll isloaded
; /vt.open again: isloaded answers the recorded pin, so no second one.
/dll vertigon.dll isloaded
; /vt.load cube: the counts from $lines, the names quoted.
/dll vertigon.dll loadpntfile 0:1:8:"cube.pnt"
/dll vertigon.dll loadfcefile 0:1:12:"cube.fce"
; /vt.frame (and each /vt.tick): the axis images from drotation (their y
; negated with $calc, so 0.000000 and 1.000000 come back as 0 and -1), the
; frame as one picture in the view (the buffer untouched), the repaint.
/dll vertigon.dll drotation 0.35 0 1 0 1 0 0
/dll vertigon.dll drotation 0.35 0 1 0 0 1 0
/dll vertigon.dll drotation 0.35 0 1 0 0 0 1
/clear -n @vt
/dll vertigon.dll dobjpic @vtbuf @vt 14599344 1 200 150 0 5 1 0 270 0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12 60 4
/drawdot @vt
; /vt.save frame.bmp
/drawsave @vt "frame.bmp"
; /vt.mode 2 and /vt.mode 1: a frame in each (the script always passes the smoothing
; angle and the samples, which modes 1 to 3 do not read).
/clear -n @vt
/dll vertigon.dll dobjpic @vtbuf @vt 14599344 1 200 150 0 2 1 0 270 0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12 60 4
/drawdot @vt
/clear -n @vt
/dll vertigon.dll dobjpic @vtbuf @vt 14599344 1 200 150 0 1 1 0 270 0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12 60 4
/drawdot @vt
; /vt.close (and on CLOSE, on UNLOAD): the view, the buffer, the pin given
; back once, as isloaded still answers the recorded pin.
/window -c @vt
/window -c @vtbuf
/dll vertigon.dll isloaded
/dll vertigon.dll unload
