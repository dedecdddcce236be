; dobjview asks the host for the target's size ($window(TGT).dw) when no
; size is given: a name that would change that evaluation is refused before
; anything is asked or drawn (found by the fuzzer of call sequences:
; "@,osuch" made it $window(@,osuch), and "@a$me" would evaluate $me).
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3
/dll vertigon.dll dobjview @vb @,osuch 3 30 -20 0 1
/dll vertigon.dll dobjview @vb @a$me 3 30 -20 0 1
/dll vertigon.dll dobjview @vb @a%b 3 30 -20 0 1
/dll vertigon.dll dobjview @vb @a(b) 3 30 -20 0 1
