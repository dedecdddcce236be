; The command forms of every alias of examples/scene.mrc, in the order a
; session takes them (the script's identifiers, its timer, its menu and its
; events are the client's: here each alias is the commands it issues). The
; script names the DLL and the model files by their full paths; here they are
; plain names in the test's folder, which holds the cube only: the board is
; /sc.board cube, nine cubes.
;
; /sc.open (mIRC 7): the view and its hidden buffer, their bitmaps sized; no
; pin.
/window -pfk0 @sc -1 -1 400 300
/window -pfhk0 @scbuf -1 -1 400 300
/drawsize @sc 400 300
/drawsize @scbuf 400 300
; /sc.board cube: the objects given back and object 0 shown (sc.clear), object
; 0 hidden, then piece N (cube.pnt and cube.fce, the counts from $lines) into
; object N on square N; then /sc.frame: dobjscene in the view's size (0 0:
; asked of the host), turned by %sc.yaw 30 and %sc.pitch -35, in mode 5 with
; 4 samples (the defaults), and the repaint.
/dll vertigon.dll objclear 1
/dll vertigon.dll objclear 2
/dll vertigon.dll objclear 3
/dll vertigon.dll objclear 4
/dll vertigon.dll objclear 5
/dll vertigon.dll objclear 6
/dll vertigon.dll objclear 7
/dll vertigon.dll objclear 8
/dll vertigon.dll objclear 9
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1 1
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1 0
/dll vertigon.dll loadpntfile 1:1:8:cube.pnt
/dll vertigon.dll loadfcefile 1:1:12:cube.fce
/dll vertigon.dll objplace 1 -3 0 -3 0 0 0 1
/dll vertigon.dll loadpntfile 2:1:8:cube.pnt
/dll vertigon.dll loadfcefile 2:1:12:cube.fce
/dll vertigon.dll objplace 2 0 0 -3 0 0 0 1
/dll vertigon.dll loadpntfile 3:1:8:cube.pnt
/dll vertigon.dll loadfcefile 3:1:12:cube.fce
/dll vertigon.dll objplace 3 3 0 -3 0 0 0 1
/dll vertigon.dll loadpntfile 4:1:8:cube.pnt
/dll vertigon.dll loadfcefile 4:1:12:cube.fce
/dll vertigon.dll objplace 4 -3 0 0 0 0 0 1
/dll vertigon.dll loadpntfile 5:1:8:cube.pnt
/dll vertigon.dll loadfcefile 5:1:12:cube.fce
/dll vertigon.dll objplace 5 0 0 0 0 0 0 1
/dll vertigon.dll loadpntfile 6:1:8:cube.pnt
/dll vertigon.dll loadfcefile 6:1:12:cube.fce
/dll vertigon.dll objplace 9 3 0 3 0 0 0 1
/dll vertigon.dll loadpntfile 7:1:8:cube.pnt
/dll vertigon.dll loadfcefile 7:1:12:cube.fce
/dll vertigon.dll objplace 7 -3 0 3 0 0 0 1
/dll vertigon.dll loadpntfile 8:1:8:cube.pnt
/dll vertigon.dll loadfcefile 8:1:12:cube.fce
/dll vertigon.dll objplace 8 0 0 3 0 0 0 1
/dll vertigon.dll loadpntfile 9:1:8:cube.pnt
/dll vertigon.dll loadfcefile 9:1:12:cube.fce
/dll vertigon.dll objplace 9 3 0 3 0 0 0 1
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 5 30 -35 0 1 0 0 4
/drawdot @sc
; A click at the centre: piece 5, lifted one unit, and the frame.
/dll vertigon.dll dobjpick @sc 200 150
/dll vertigon.dll objplace 5 0 1 0 0 0 0 1
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 5 30 -35 0 1 0 0 4
/drawdot @sc
; A click at 280 150: piece 9 there (the board framed anew with piece 5
; lifted), so piece 5 set down and piece 9 lifted.
/dll vertigon.dll dobjpick @sc 280 150
/dll vertigon.dll objplace 5 0 0 0 0 0 0 1
/dll vertigon.dll objplace 9 3 1 3 0 0 0 1
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 5 30 -35 0 1 0 0 4
/drawdot @sc
; A click on piece 9 again sets it down; a click off the pieces changes
; nothing.
/dll vertigon.dll dobjpick @sc 280 150
/dll vertigon.dll objplace 9 3 0 3 0 0 0 1
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 5 30 -35 0 1 0 0 4
/drawdot @sc
/dll vertigon.dll dobjpick @sc 2 2
; A drag of 24 pixels right and 10 down: yaw 12 and pitch 5 on.
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 5 42 -40 0 1 0 0 4
/drawdot @sc
; Key A (one sample), key 4 (/sc.mode 4: flat faces), then /sc.tick: a frame,
; the yaw three degrees on for the next.
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 5 42 -40 0 1 0 0 1
/drawdot @sc
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 4 42 -40 0 1 0 0 1
/drawdot @sc
/clear -n @sc
/dll vertigon.dll dobjscene @scbuf @sc 4 42 -40 0 1 0 0 1
/drawdot @sc
; /sc.board of a model that is not beside the script: the objects given back,
; object 0 hidden, the refusal shown, nothing drawn.
/dll vertigon.dll objclear 1
/dll vertigon.dll objclear 2
/dll vertigon.dll objclear 3
/dll vertigon.dll objclear 4
/dll vertigon.dll objclear 5
/dll vertigon.dll objclear 6
/dll vertigon.dll objclear 7
/dll vertigon.dll objclear 8
/dll vertigon.dll objclear 9
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1 1
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1 0
; (the script finds no nosuch.pnt and stops) A pick of the view then: the last
; frame's ids name meshes that changed.
/dll vertigon.dll dobjpick @sc 200 150
; /sc.close (and on CLOSE, on UNLOAD): the view, the buffer, the pieces given
; back, object 0 shown.
/window -c @sc
/window -c @scbuf
/dll vertigon.dll objclear 1
/dll vertigon.dll objclear 2
/dll vertigon.dll objclear 3
/dll vertigon.dll objclear 4
/dll vertigon.dll objclear 5
/dll vertigon.dll objclear 6
/dll vertigon.dll objclear 7
/dll vertigon.dll objclear 8
/dll vertigon.dll objclear 9
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1 1
/dll vertigon.dll objinfo
