; What the picture engine does not yet draw as GDI does (tests/gdi/compare.sh
; shows these images apart and does not fail on them): a few ellipses where
; GDI's flat and steep parts meet, and tall thin ellipses, which Wine draws
; wrongly (ovalwine.png).
/window -p @p 0 0 160 120
; where the flat and steep parts meet: 4 pixels each off
/drawrect -nre @p 0 1 2 2 11 8 20 2 19 10 45 2 31 29 80 2 5 7
/drawrect -nref @p 0 1 2 50 11 8 20 50 19 10
/drawsave @p ovalmeet.png
/clear @p
; tall thin ellipses: Wine leaves out their top and bottom rows, and its
; filled 3 x 18 paints a row past the box; the same ellipses lying down are
; drawn whole. The engine keeps the ellipse that touches its box.
/drawrect -nre @p 0 1 2 2 3 18 10 2 4 26 20 2 6 36 30 2 8 40
/drawrect -nref @p 0 1 50 2 3 18 60 2 4 26 70 2 6 36
; a wide border round a tall thin ellipse shows the same fault
/drawrect -nre @p 255 4 90 2 8 37 110 2 7 30
/drawsave @p ovalwine.png
/clear @p
