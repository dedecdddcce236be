; No argument text adds a word or a command to what the library sends: a
; file or window name with '|' in it is refused, as it stands or carried
; over from an earlier call (the host could split the command at " | ").
/window -p @buf 0 0 64 48
/window -p @view 0 0 64 48
/dll vertigon.dll loadpnt 1:0:0:0 0 0:1 0 0:0 1 0
/dll vertigon.dll loadfce 1:0:0 | /remove mirc.ini
/dll vertigon.dll loadpntfile 0
/dll vertigon.dll loadfcefile 0:1:1:cube.fce | /remove mirc.ini
/dll vertigon.dll loadpntfile 0:1:1:a|b.pnt
/dll vertigon.dll loadfce 1:0:0:1 2 3
/dll vertigon.dll smoothnorm2 130 0 |
/dll vertigon.dll smoothnorm2 130 0 a|b.inc
/dll vertigon.dll smoothnorm 45 1 | 0 0 0 0 0 0 0 0 0 0 0 0 0 0
/dll vertigon.dll dobjbuf @buf @view|x 8421504 1 32 24 0 2 1 0 40 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf|x @view 8421504 1 32 24 0 3 1 0 40 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; The same calls with plain names go through.
/dll vertigon.dll smoothnorm2 130 0 ok.inc
/dll vertigon.dll dobjbuf @buf @view 8421504 1 32 24 0 2 1 0 40 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
