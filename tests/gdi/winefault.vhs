; Wine's own faults, which the picture engine does not copy (tests/gdi/compare.sh
; shows these images apart and does not fail on them): tall ellipses, which
; Wine draws wrongly (ovalwine.png).
/window -p @p 0 0 160 120
; tall ellipses: Wine leaves out the top and bottom rows of thin ones (5 x 7
; loses two pixels of each), its filled 3 x 18 paints a row past the box, and
; some others (8 x 11, 29 x 31) take in four pixels more where the flat and
; steep parts meet; the same ellipses lying down are drawn whole and right.
; The engine draws a tall ellipse as the one lying down, turned.
/drawrect -nre @p 0 1 2 2 3 18 10 2 4 26 20 2 6 36 30 2 8 40
/drawrect -nref @p 0 1 50 2 3 18 60 2 4 26 70 2 6 36
/drawrect -nre @p 0 1 2 60 5 7 10 60 8 11 20 60 29 31
/drawrect -nref @p 0 1 60 60 5 7 70 60 8 11 80 60 29 31
; a wide border round a tall thin ellipse shows the same fault
/drawrect -nre @p 255 4 90 2 8 37 110 2 7 30
/drawsave @p ovalwine.png
/clear @p
