; dobjpic: the frame as one picture (/drawpic with the key colour 65793),
; its arguments read and refused as dobjbuf's, and the frames it leaves to
; dobjbuf's commands. One face as in render_examples.
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/window -p @abcdefghijklmn 0 0 400 300
; nothing loaded: an empty picture, data keeps the picture command
/dll vertigon.dll dobjpic @buf @view 8421504 1 200 150 0 2 1 3 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3
; filled, with labels after the picture; the buffer window is not touched
/drawrect -nrf @buf 255 1 0 0 400 300
/dll vertigon.dll dobjpic @buf @view 8421504 1 200 150 0 3 1 3 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; refused as dobjbuf refuses: object 1, names of 16 characters, a control
; character or a |: nothing sent
/dll vertigon.dll dobjpic @buf @view 8421504 1 200 150 1 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjpic @buf @abcdefghijklmn 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjpic @buf @abcdefghijklmno 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjpic @buf @vi	ew 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjpic @buf|x @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; no drawable area (cx 0): no picture, the labels still
/dll vertigon.dll dobjpic @buf @view 8421504 1 0 150 0 2 1 3 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; an area wider than 4096: dobjbuf's commands
/dll vertigon.dll dobjpic @buf @view 8421504 1 2049 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; a colour beyond 24 bits, which the host refuses: dobjbuf's commands, and the host's error
/dll vertigon.dll dobjpic @buf @view 33554432 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
