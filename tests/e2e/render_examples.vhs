; The render call's worked examples: one face, corners (-1,-1) (1,-1) (0,1),
; drawn 10 units in front of the eye, centred at (200, 150), focal 400, lit
; from the eye (light 0 0 -1), boost 40, ambient 10, default colour grey.
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3
; wireframe, flip 1: the normal points to the eye, lightang 0
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; flip 0: lightang 180, every channel 2, then the ambient offset
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; dots
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 1 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; filled, flip 1: the five commands through the buffer window
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @view examples3.png
; filled, flip 0: back-facing (172 degrees), nothing sent
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; wireframe, flip 0, labels 3: the outline, then the three corner numbers
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 0 3 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
