; A cube (six colours) in modes 1, 2, 3 with labels 2, 1 and 3; written by
; vshape cube 1:0: 2:2: 3:1: 3:3:
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/dll vertigon.dll loadpnt 1:0:0:-1 -1 -1:1 -1 -1:-1 1 -1:1 1 -1:-1 -1 1:1 -1 1:-1 1 1:1 1 1
/dll vertigon.dll loadfce 1:0:3158240:1 4 2
/dll vertigon.dll loadfce 2:0:3158240:1 3 4
/dll vertigon.dll loadfce 3:0:3194928:5 8 7
/dll vertigon.dll loadfce 4:0:3194928:5 6 8
/dll vertigon.dll loadfce 5:0:14704672:1 6 5
/dll vertigon.dll loadfce 6:0:14704672:1 2 6
/dll vertigon.dll loadfce 7:0:2146528:3 8 4
/dll vertigon.dll loadfce 8:0:2146528:3 7 8
/dll vertigon.dll loadfce 9:0:12599488:1 7 3
/dll vertigon.dll loadfce 10:0:12599488:1 5 7
/dll vertigon.dll loadfce 11:0:4251872:2 8 6
/dll vertigon.dll loadfce 12:0:4251872:2 4 8
/clear @view
/drawrect -nrf @view 0 1 0 0 400 300
/clear @buf
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 1 0 0 191 0.866025 -0.211309 0.453154 0 -0.906308 -0.422618 0.5 0.365998 -0.784886 0 0 0 0 0 -4.5 -0.4 -0.6 -1 40 20
/clear @view
/drawrect -nrf @view 0 1 0 0 400 300
/clear @buf
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 0 2 191 0.866025 -0.211309 0.453154 0 -0.906308 -0.422618 0.5 0.365998 -0.784886 0 0 0 0 0 -4.5 -0.4 -0.6 -1 40 20
/clear @view
/drawrect -nrf @view 0 1 0 0 400 300
/clear @buf
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 0 1 191 0.866025 -0.211309 0.453154 0 -0.906308 -0.422618 0.5 0.365998 -0.784886 0 0 0 0 0 -4.5 -0.4 -0.6 -1 40 20
/clear @view
/drawrect -nrf @view 0 1 0 0 400 300
/clear @buf
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 0 3 191 0.866025 -0.211309 0.453154 0 -0.906308 -0.422618 0.5 0.365998 -0.784886 0 0 0 0 0 -4.5 -0.4 -0.6 -1 40 20
