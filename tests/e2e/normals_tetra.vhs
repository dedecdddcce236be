; a tetrahedron at a smoothing angle of 130 degrees: every point settles
/dll vertigon.dll loadpnt 1:0:0:0 0 0:2 0 0:0 2 0:0 0 2
/dll vertigon.dll loadfce 1:0:0:1 3 2:1 2 4:1 4 3:2 3 4
/dll vertigon.dll smoothnorm 130 1 tet.inc 0 0 0 0 0 0 0 0 0 0 0 0 0 0
; face 2 alone, scaled and shifted: its corners settle against face 2 now
/dll vertigon.dll smoothnorm 130 2 tet.inc 0 0 0 0 0 0 0 0 0 1 1 1 2 2
/dll vertigon.dll smoothnorm2 130 0 tet2.inc
