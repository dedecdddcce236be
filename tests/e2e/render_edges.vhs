; The render call where it draws nothing, chooses labels, reads offsets and
; skips faces; one face as in render_examples, unless said otherwise.
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/window -p @abcdefghijklmn 0 0 400 300
; nothing loaded yet: no command, data keeps the arguments
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 3 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3
; object 1 does not exist: nothing drawn
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 1 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; window names: 15 characters draw, 16 or a control character draw nothing
/dll vertigon.dll dobjbuf @buf @abcdefghijklmn 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @abcdefghijklmno 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @vi	ew 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; mode 0 draws no faces, labels 1 the front faces, 2 the back faces
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 0 1 1 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 0 1 2 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; labels 4 acts as 2 (the face is back-facing with flip 0); -1 labels nothing
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 0 4 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 0 -1 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; offsets: 1e-400 is 0 (no boost), 300 is clamped to 255, 7.9 is 7
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 1e-400 0
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 300 0
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 7.9 -300
; a zero light vector: 90 degrees, not lit, no boost
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 0 40 10
; light at 89.4 degrees is boosted, at 90.6 not
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 100 0 -1 40 0
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 100 0 1 40 0
; a zero eye: the normal is at 90 degrees to it, the first corner tips the face to the front
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 1 0 0 0 1 0 0 10 0 0 0 0 0 -1 40 10
; the face turned about x: facing angle 89.5 is drawn filled, 90.5 is not
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 -0.0915 0.9958 0 -0.9958 -0.0915 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 -0.1089 0.9941 0 -0.9941 -0.1089 0 0 0 0 0 -10 0 0 -1 40 10
; a box that leaves the area (centre 20 40: box left -22) skips the filled face; the wireframe draws it
/dll vertigon.dll dobjbuf @buf @view 8421504 1 20 40 0 3 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @view 8421504 1 20 40 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; a coloured face, then a second face naming point 9 of 3: skipped
/dll vertigon.dll loadfce 1:0:255:1 2 3:1 2 9
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 1 3 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
