; Hard cases for the picture engine against GDI (tests/gdi/compare.sh): the
; primitives at their edges, and faces drawn by dobjbuf where one pixel
; decides. Every image is saved as a PNG; no text is drawn.
/window -p @p 0 0 160 120
; lines of width 1 (and 0) in every octant, polylines, far ends
/drawline -nr @p 255 1 40 40 70 40
/drawline -nr @p 255 1 40 40 70 47
/drawline -nr @p 255 1 40 40 70 55
/drawline -nr @p 255 1 40 40 70 70
/drawline -nr @p 255 1 40 40 55 70
/drawline -nr @p 255 1 40 40 47 70
/drawline -nr @p 255 1 40 40 40 70
/drawline -nr @p 255 1 40 40 33 70
/drawline -nr @p 255 1 40 40 25 70
/drawline -nr @p 255 1 40 40 10 70
/drawline -nr @p 255 1 40 40 10 55
/drawline -nr @p 255 1 40 40 10 47
/drawline -nr @p 255 1 40 40 10 40
/drawline -nr @p 255 1 40 40 10 33
/drawline -nr @p 255 1 40 40 25 10
/drawline -nr @p 255 1 40 40 40 10
/drawline -nr @p 255 1 40 40 47 10
/drawline -nr @p 255 1 40 40 70 25
/drawline -nr @p 255 1 40 40 69 10
/drawline -nr @p 255 1 40 40 70 11
/drawline -nr @p 16711680 1 80 5 150 5 150 35 80 5
/drawline -nr @p 32768 1 -1000 110 1000 112
/drawline -nr @p 32768 1 100 -50 101 500
/drawline -nr @p 0 0 85 40 120 70
/drawsave @p lines1.png
/clear @p
; dots of size 0 to 2, in the middle and at the edges
/drawdot -nr @p 255 0 5 10
/drawdot -nr @p 16711680 0 5 40 6 41
/drawdot -nr @p 255 1 19 10
/drawdot -nr @p 16711680 1 19 40 20 41
/drawdot -nr @p 255 2 33 10
/drawdot -nr @p 16711680 2 33 40 34 41
/drawdot -nr @p 0 1 0 68
/drawdot -nr @p 0 1 159 68
/drawdot -nr @p 0 1 52 119
/drawdot -nr @p 0 2 0 76
/drawdot -nr @p 0 2 159 76
/drawdot -nr @p 0 2 64 119
/drawdot -nr @p 32768 2 70 70 72 70 74 70 71 72 73 72
/drawsave @p dots.png
/clear @p
; boxes: borders of size 1 and 2, filled, mirrored, one pixel thin, past the edges
/drawrect -nr @p 255 1 2 2 20 15
/drawrect -nrf @p 255 1 26 2 20 15
/drawrect -nr @p 16711680 2 50 2 20 15
/drawrect -nr @p 32768 1 140 30 -15 -10
/drawrect -nr @p 32768 1 2 30 1 10 6 30 10 1 10 30 2 2 16 30 1 1 20 30 3 3
/drawrect -nrf @p 32768 1 30 30 1 10 34 30 10 1 48 30 2 2 54 30 1 1
/drawrect -nr @p 0 1 -5 -5 20 120
/drawrect -nrf @p 8421504 1 150 100 30 30
/drawrect -nr @p 255 1 60 60 90 40 62 62 86 36 64 64 82 32
/drawsave @p rects.png
/clear @p
; dots of size 3 to 10 (and 17), in the middle and at the edges
/drawdot -nr @p 255 3 47 10
/drawdot -nr @p 16711680 3 47 40 48 41
/drawdot -nr @p 255 4 61 10
/drawdot -nr @p 16711680 4 61 40 62 41
/drawdot -nr @p 255 5 75 10
/drawdot -nr @p 16711680 5 75 40 76 41
/drawdot -nr @p 255 6 89 10
/drawdot -nr @p 16711680 6 89 40 90 41
/drawdot -nr @p 255 7 103 10
/drawdot -nr @p 16711680 7 103 40 104 41
/drawdot -nr @p 255 8 117 10
/drawdot -nr @p 16711680 8 117 40 118 41
/drawdot -nr @p 255 9 131 10
/drawdot -nr @p 16711680 9 131 40 132 41
/drawdot -nr @p 255 10 145 10
/drawdot -nr @p 16711680 10 145 40 146 41
/drawdot -nr @p 0 3 0 84
/drawdot -nr @p 0 3 159 84
/drawdot -nr @p 0 3 76 119
/drawdot -nr @p 0 5 0 100
/drawdot -nr @p 0 5 159 100
/drawdot -nr @p 0 5 100 119
/drawdot -nr @p 0 8 0 124
/drawdot -nr @p 0 8 159 124
/drawdot -nr @p 0 8 136 119
/drawdot -nr @p 0 17 30 80
/drawsave @p bigdots.png
/clear @p
; -i: dots, wide borders, ellipses, each pixel inverted once
/drawdot -nri @p 255 5 20 20 22 21
/drawdot -nri @p 255 8 50 20
/drawdot -nri @p 0 2 80 80 81 80
/drawdot -nri @p 0 3 90 80 91 81
/drawdot -nri @p 0 10 110 80 114 82
/drawrect -nri @p 16711680 3 70 10 20 15
/drawrect -nri @p 16711680 4 100 10 20 15 104 14 20 15
/drawrect -nrif @p 32768 3 10 60 20 15
/drawrect -nrie @p 32768 1 40 60 20 15
/drawrect -nrief @p 32768 1 70 60 20 15
/drawsave @p inv.png
/clear @p
; wide pens: widths 2 to 9 level, upright and slanted both ways, a join,
; a line leaving the picture; then -i on a polyline that crosses itself
; (each pixel once), a pen of 30 and short slanted segments
/drawline -nr @p 255 2 6 8 40 8
/drawline -nr @p 16711680 2 68 10 68 70
/drawline -nr @p 32768 2 4 80 29 112
/drawline -nr @p 8421504 2 110 8 150 17
/drawline -nr @p 255 3 6 23 40 23
/drawline -nr @p 16711680 3 77 10 77 70
/drawline -nr @p 32768 3 16 80 41 112
/drawline -nr @p 8421504 3 110 23 150 32
/drawline -nr @p 255 4 6 38 40 38
/drawline -nr @p 16711680 4 86 10 86 70
/drawline -nr @p 32768 4 28 80 53 112
/drawline -nr @p 8421504 4 110 38 150 47
/drawline -nr @p 255 5 6 53 40 53
/drawline -nr @p 16711680 5 95 10 95 70
/drawline -nr @p 32768 5 40 80 65 112
/drawline -nr @p 8421504 5 110 53 150 62
/drawline -nr @p 255 6 6 68 40 68
/drawline -nr @p 16711680 6 104 10 104 70
/drawline -nr @p 32768 6 52 80 77 112
/drawline -nr @p 8421504 6 110 68 150 77
/drawline -nr @p 255 9 6 83 40 83
/drawline -nr @p 16711680 9 131 10 131 70
/drawline -nr @p 32768 9 88 80 113 112
/drawline -nr @p 8421504 9 110 83 150 92
/drawline -nr @p 0 4 120 95 150 95 150 115
/drawline -nr @p 0 3 -5 -5 20 20
/drawsave @p wide.png
/clear @p
/drawline -nri @p 255 5 10 10 60 50 60 10 10 50 30 5
/drawline -nr @p 16711680 30 100 30 140 90
/drawline -nr @p 0 7 80 100 83 98 85 99 86 103 86 103 90 110
/drawline -nr @p 32768 4 150 5 158 9 170 -3
/drawline -nr @p 255 3 20 80 21 82 23 83 26 83 27 82
/drawline -nr @p 0 6 120 118 140 130
/drawsave @p wide2.png
/clear @p
; borders of 3 and more: round joins at the corners
/drawrect -nr @p 16711680 3 74 2 20 15
/drawrect -nrf @p 16711680 3 98 2 20 15
/drawrect -nr @p 0 4 2 50 7 7 12 50 8 8 24 50 9 20
/drawrect -nr @p 255 6 40 50 30 30 75 50 6 6 85 50 -12 -8
/drawrect -nr @p 32768 8 100 60 40 30
/drawrect -nr @p 255 5 -3 -3 40 30 140 100 40 30
/drawsave @p widerects.png
/clear @p
; boxes smaller than their border: the pen round the crossed corners paints
; past the box, also where the box itself lies outside the picture
/drawrect -nr @p 0 3 10 10 1 1 20 10 2 2 30 10 2 5 40 10 5 2
/drawrect -nr @p 0 6 60 10 4 10 80 10 3 3
/drawrect -nri @p 255 8 -3 60 1 2 100 -2 6 2
/drawrect -nrfi @p 32768 6 -3 90 3 3 120 90 1 3
/drawrect -nri @p 255 1 140 10 1 1 140 20 1 6 145 30 7 1
/drawrect -nrfi @p 255 1 150 10 1 1 150 20 1 6 145 40 7 1
/drawsave @p boxsmall.png
/clear @p
; ellipses with borders of 2 and more, filled and not, with -i, lying flat,
; past the edges, and a border that leaves a 1 x 1 ellipse
/drawrect -nre @p 32768 3 2 60 30 25 40 60 9 9 60 60 40 40
/drawrect -nref @p 255 3 2 2 20 15 30 2 10 10
/drawrect -nre @p 16711680 2 50 2 16 12
/drawrect -nrei @p 255 5 80 5 40 20 80 30 20 12
/drawrect -nrefi @p 16711680 4 125 5 30 40
/drawrect -nre @p 0 7 100 60 50 14 -10 100 40 30 140 95 30 30
/drawrect -nref @p 32768 9 70 100 9 9 82 100 10 12
/drawsave @p ovalwide.png
/clear @p
; -i on thin and flat ellipses: GDI's pen passes twice over some pixels, and
; its brush paints nothing in a box one or two pixels thick
/drawrect -nrief @p 255 1 2 2 1 5 6 2 6 1 2 10 10 3 2 20 20 3
/drawrect -nrie @p 255 1 2 40 1 9 6 40 9 1 6 45 30 3 6 52 60 5 6 60 90 7 6 70 2 5
/drawrect -nrief @p 32768 1 70 40 60 5 70 50 80 7 100 2 2 9 104 2 12 2
/drawsave @p ovalinv.png
/clear @p
; ellipses narrower or lower than their border: the dot at every pixel of
; the box between the shrunk box's crossed corners, also past the edges
/drawrect -nre @p 0 5 10 10 1 12 30 10 3 3 50 10 12 2 80 10 4 30
/drawrect -nref @p 255 8 10 60 5 20 40 60 30 4
/drawrect -nrei @p 32768 6 100 60 3 40 150 -3 2 9 -2 100 4 4
/drawsave @p ovalsmall.png
/clear @p
; ellipses with a border of 1
/drawrect -nre @p 255 1 2 2 20 15 26 2 7 7 36 2 3 3 42 2 2 2 46 2 1 1 50 2 30 8 85 2 15 20 105 2 1 6 110 2 6 1
/drawrect -nref @p 16711680 1 2 30 20 15 26 30 7 7 36 30 3 3 42 30 2 2 46 30 1 1 50 30 30 8 85 30 15 20 105 30 1 6 110 30 6 1
/drawrect -nre @p 0 1 120 90 60 50
/drawrect -nref @p 32768 1 -10 70 40 40 35 70 -25 -18
/drawsave @p ellipses.png
/clear @p
; where the flat and steep parts meet: boxes whose flat part stops a column
; short of the pixel nearest the curve there (11 x 8, 19 x 10, 31 x 29,
; 52 x 49), hollow and filled, and as the ellipse inside a border of 3
/drawrect -nre @p 0 1 2 2 11 8 16 2 19 10 38 2 31 29 72 2 52 49
/drawrect -nref @p 255 1 2 55 11 8 16 55 19 10 38 55 31 29 72 55 52 49
/drawrect -nre @p 16711680 3 128 2 13 10 128 20 21 12
/drawrect -nref @p 32768 3 128 40 13 10
/drawsave @p ovalmeet.png
/clear @p
; fills: a border fill through a diagonal gap (held), a border fill of the
; whole picture, surface fills, and a fill started on its border
/drawline -nr @p 255 1 10 10 40 10 40 40 10 40 10 10
/drawline -nr @p 255 1 20 20 30 30
/drawline -nr @p 255 1 50 10 70 30 50 50 30 30 50 10
/drawfill -nr @p 16711680 255 25 15
/drawfill -nr @p 32768 255 50 30
/drawfill -nr @p 65793 255 80 80
/drawrect -nrf @p 8421504 1 90 10 40 40
/drawline -nr @p 16777215 1 90 30 130 31
/drawfill -nrs @p 255 8421504 100 15
/drawfill -nrs @p 0 8421504 80 80
/drawfill -nr @p 0 255 10 10
/drawdot -nr @p 0 1 140 100
/drawfill -nr @p 255 16777215 140 100
/drawsave @p fills.png
/clear @p
; copies: keyed, plain, within one picture, to the edges
/window -p @q 0 0 160 120
/drawrect -nrf @q 65793 1 0 0 80 60
/drawline -nr @q 255 1 5 5 70 20 30 55 5 5
/drawfill -nr @q 16711680 255 30 20
/drawrect -nrf @q 32768 1 80 0 80 60
/drawrect -nrf @p 8421504 1 0 0 160 60
/drawcopy -nt @q 65793 0 0 80 60 @p 10 10
/drawcopy -nt @q 65793 0 0 80 60 @p 110 90
/drawcopy -nt @q 65793 0 0 80 60 @p -20 70
/drawcopy -n @q 20 0 80 30 @p 70 60
/drawcopy -n @p 0 0 40 40 @p 20 20
/drawsave @p copies.png
/clear @p
; faces through dobjbuf: a focal length of 10 at depth 10 puts a point at
; the centre plus its x y, so each corner lands on the pixel written
/window -p @b 0 0 160 120
/dll vertigon.dll loadpnt 1:0:0:-70 -50 0:20 -49 0:-70 -48 0:-70 -40 0:20 -40 0:-70 -39 0:-70 -30 0:20 -30 0:-25 -30 0:-60 -10 0:-59 -10 0:-60 -9 0:-50 -10 0:-49 -9 0:-50 -9 0:-40 -10 0:-39 -10 0:-39 -9 0:-30 -10 0:-28 -10 0:-29 -8 0:-70 0 0:-69 0 0:70 40 0:40 -50 0:41 -50 0:60 50 0:-20 10 0:-18 10 0:-19 50 0:-10 -20 0:20 -19 0:50 -18 0
/dll vertigon.dll loadfce 1:0:3158240:1 2 3
/dll vertigon.dll loadfce 2:0:3194928:4 5 6
/dll vertigon.dll loadfce 3:0:14704672:7 8 9
/dll vertigon.dll loadfce 4:0:2146528:10 11 12
/dll vertigon.dll loadfce 5:0:12599488:13 14 15
/dll vertigon.dll loadfce 6:0:3158240:16 17 18
/dll vertigon.dll loadfce 7:0:3194928:19 20 21
/dll vertigon.dll loadfce 8:0:14704672:22 23 24
/dll vertigon.dll loadfce 9:0:2146528:25 26 27
/dll vertigon.dll loadfce 10:0:12599488:28 29 30
/dll vertigon.dll loadfce 11:0:3158240:31 32 33
/clear @p
/clear @b
/dll vertigon.dll dobjbuf @b @p 8421504 1 80 60 0 1 1 0 10 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @p thin1.png
/clear @p
/clear @b
/dll vertigon.dll dobjbuf @b @p 8421504 1 80 60 0 2 1 0 10 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @p thin2.png
/clear @p
/clear @b
/dll vertigon.dll dobjbuf @b @p 8421504 1 80 60 0 3 1 0 10 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @p thin3.png
/dll vertigon.dll loadpnt 1:0:0:-78 -58 0:-40 -58 0:-78 -30 0:76 -58 0:76 -20 0:40 -58 0:-78 56 0:-78 20 0:-40 56 0:76 56 0:40 56 0:76 20 0:-79 -10 0:-50 -15 0:-50 0 0:77 -10 0:50 0 0:50 -15 0:-20 -59 0:10 -59 0:-5 -40 0:-20 57 0:-5 30 0:10 57 0:-78 -20 0:76 -20 0:0 -19 0:-20 -58 0:-19 -58 0:20 56 0
/dll vertigon.dll loadfce 1:0:3158240:1 2 3
/dll vertigon.dll loadfce 2:0:3194928:4 5 6
/dll vertigon.dll loadfce 3:0:14704672:7 8 9
/dll vertigon.dll loadfce 4:0:2146528:10 11 12
/dll vertigon.dll loadfce 5:0:12599488:13 14 15
/dll vertigon.dll loadfce 6:0:12599488:16 17 18
/dll vertigon.dll loadfce 7:0:12599488:19 20 21
/dll vertigon.dll loadfce 8:0:12599488:22 23 24
/dll vertigon.dll loadfce 9:0:3158240:25 26 27
/dll vertigon.dll loadfce 10:0:3194928:28 29 30
/clear @p
/clear @b
/dll vertigon.dll dobjbuf @b @p 8421504 1 80 60 0 2 1 0 10 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @p edge2.png
/clear @p
/clear @b
/dll vertigon.dll dobjbuf @b @p 8421504 1 80 60 0 3 1 0 10 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @p edge3.png
/dll vertigon.dll loadpnt 1:0:0:-70 -50 0:20 -50 0:-70 40 0:-60 -40 0:40 -30 0:-50 50 0:-60 -40 0:-20 -45 0:40 -30 0:-40 -20 0:-20 -20 0:-40 0 0:-40 -20 0:-20 -20 0:-40 0 0:20 0 0:70 0 0:20 50 0:70 0 0:70 50 0:20 50 0:45 25 0:46 25 0:45 26 0
/dll vertigon.dll loadfce 1:0:3158240:1 2 3
/dll vertigon.dll loadfce 2:0:3194928:4 5 6
/dll vertigon.dll loadfce 3:0:14704672:7 8 9
/dll vertigon.dll loadfce 4:0:2146528:10 11 12
/dll vertigon.dll loadfce 5:0:12599488:13 14 15
/dll vertigon.dll loadfce 6:0:3158240:16 17 18
/dll vertigon.dll loadfce 7:0:3194928:19 20 21
/dll vertigon.dll loadfce 8:0:2146528:22 23 24
/clear @p
/clear @b
/dll vertigon.dll dobjbuf @b @p 8421504 1 80 60 0 2 1 0 10 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @p overlap2.png
/clear @p
/clear @b
/dll vertigon.dll dobjbuf @b @p 8421504 1 80 60 0 3 1 0 10 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @p overlap3.png

