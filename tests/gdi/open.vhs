; What the picture engine does not yet draw as GDI does (tests/gdi/compare.sh
; shows these images apart and does not fail on them): pens wider than 2
; (round joins and caps), dots from size 3 up, ellipses.
/window -p @p 0 0 160 120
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
; dots of several sizes, in the middle and at the edges
/drawdot -nr @p 255 0 5 10
/drawdot -nr @p 16711680 0 5 40 6 41
/drawdot -nr @p 255 1 19 10
/drawdot -nr @p 16711680 1 19 40 20 41
/drawdot -nr @p 255 2 33 10
/drawdot -nr @p 16711680 2 33 40 34 41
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
/drawdot -nr @p 0 1 0 68
/drawdot -nr @p 0 1 159 68
/drawdot -nr @p 0 1 52 119
/drawdot -nr @p 0 2 0 76
/drawdot -nr @p 0 2 159 76
/drawdot -nr @p 0 2 64 119
/drawdot -nr @p 0 3 0 84
/drawdot -nr @p 0 3 159 84
/drawdot -nr @p 0 3 76 119
/drawdot -nr @p 0 5 0 100
/drawdot -nr @p 0 5 159 100
/drawdot -nr @p 0 5 100 119
/drawdot -nr @p 0 8 0 124
/drawdot -nr @p 0 8 159 124
/drawdot -nr @p 0 8 136 119
/drawdot -nr @p 32768 2 70 70 72 70 74 70 71 72 73 72
/drawsave @p bigdots.png
/clear @p
; borders wider than 2
/drawrect -nr @p 16711680 3 74 2 20 15
/drawrect -nrf @p 16711680 3 98 2 20 15
/drawrect -nr @p 0 4 2 50 7 7 12 50 8 8 24 50 9 20
/drawsave @p widerects.png
/clear @p
; ellipses
/drawrect -nre @p 255 1 2 2 20 15 26 2 7 7 36 2 3 3 42 2 2 2 46 2 1 1 50 2 30 8
/drawrect -nref @p 16711680 1 2 30 20 15 26 30 7 7 36 30 3 3 42 30 2 2 46 30 1 1 50 30 30 8
/drawrect -nre @p 32768 3 2 60 30 25 40 60 9 9 60 60 40 40
/drawrect -nre @p 0 1 120 90 60 50
/drawsave @p ellipses.png
/clear @p
