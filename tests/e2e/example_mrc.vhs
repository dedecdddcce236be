; The command forms of every alias of examples/vertigon.mrc, in the order a
; session takes them (the script's identifiers, its timer, its menu and its
; events are the client's: here each alias is the commands it issues). The
; script names the DLL and the model files by their full paths; here they are
; plain names in the test's folder.
;
; /vt.open (mIRC 7): the view and its hidden buffer, their bitmaps sized; no
; pin, since the client asks the DLL before its idle unloading.
/window -pfk0 @vt -1 -1 400 300
/window -pfhk0 @vtbuf -1 -1 400 300
/drawsize @vt 400 300
/drawsize @vtbuf 400 300
; /vt.load cube: cube.pnt and cube.fce beside the script, by their paths,
; the counts from $lines; then /vt.frame: dobjview in the view's size
; (0 0: asked of the host), turned by %vt.yaw 0 and %vt.pitch -20, in mode 5
; with 4 samples (the defaults), and the repaint.
/dll vertigon.dll loadpntfile 0:1:8:cube.pnt
/dll vertigon.dll loadfcefile 0:1:12:cube.fce
; Ten idle minutes: the DLL holds the mesh, so it stays.
/idle
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 5 0 -20 0 1 0 0 4
/drawdot @vt
; /vt.load torus.obj: any model file, by loadmodel, centred.
/dll vertigon.dll loadmodel -c torus.obj
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 5 0 -20 0 1 0 0 4
/drawdot @vt
; /vt.tick: a frame, then the yaw three degrees on.
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 5 3 -20 0 1 0 0 4
/drawdot @vt
; A drag of 24 pixels right and 10 down: yaw 12 and pitch 5 on.
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 5 15 -25 0 1 0 0 4
/drawdot @vt
; /vt.save frame.bmp
/drawsave @vt "frame.bmp"
; Key A (one sample), key 4 (flat faces with the depth test), key 3 (the
; faces in order, outlined): a frame each.
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 5 15 -25 0 1 0 0 1
/drawdot @vt
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 4 15 -25 0 1 0 0 1
/drawdot @vt
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 3 15 -25 0 1 0 0 1
/drawdot @vt
; /vt.mode 2 and /vt.mode 1: a frame in each.
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 2 15 -25 0 1 0 0 1
/drawdot @vt
/clear -n @vt
/dll vertigon.dll dobjview @vtbuf @vt 1 15 -25 0 1 0 0 1
/drawdot @vt
; /vt.load of a file that is not there: the reply shown, nothing drawn. A
; name found neither as given nor beside the script goes as typed: a
; relative one, and a full path (not put after the script's folder).
/dll vertigon.dll loadmodel -c nosuch.obj
/dll vertigon.dll loadmodel -c C:\My Models\nosuch.obj
; /vt.close (and on CLOSE, on UNLOAD): the view and the buffer (no pin to
; give back).
/window -c @vt
/window -c @vtbuf
