; smoothnorm on one triangle: eight lines, every corner with the face's own
; normal (a lone face settles no point)
/dll vertigon.dll loadpnt 1:0:0:1 1 0:3 1 0:1 3 0
/dll vertigon.dll loadfce 1:0:0:1 2 3
/dll vertigon.dll smoothnorm 45 0.5 out.inc 0 0 0 0 0 0 0 0 0 1 -1 0 0 0
; first face above the last: nothing is sent, data keeps the argument
/dll vertigon.dll smoothnorm 45 0.5 out.inc 0 0 0 0 0 0 0 0 0 1 -1 0 3 2
; a file name that /write would take as its switches: nothing is sent
/dll vertigon.dll smoothnorm 45 0.5 -c 0 0 0 0 0 0 0 0 0 1 -1 0 0 0
