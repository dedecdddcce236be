; dobjview without W H (or with 0 0) asks the host for $window(TGT).dw and
; .dh, and the host evaluates every character of an evaluation: a target
; that is not a picture window's name, '@' followed by characters that mean
; nothing to the evaluator, is refused before any exchange.
/window -p @vb 0 0 200 150
/window -p @vt 0 0 200 150
/window -p @vt,2 0 0 200 150
/dll vertigon.dll loadmodel model cube.obj
/dll vertigon.dll dobjview @b $dll(a,b,) 4 0 0 0 1
/dll vertigon.dll dobjview @b @vt,2 4 0 0 0 1
/dll vertigon.dll dobjview @b $(%x,2) 4 0 0 0 1
/dll vertigon.dll dobjview @b $finddir(\,*,0) 4 0 0 0 1
/dll vertigon.dll dobjview @b @vt,2 4 0 0 0 1 0 0
; Each of the characters on its own, a name without '@', '@' alone.
/dll vertigon.dll dobjview @vb @v$t 4 0 0 0 1
/dll vertigon.dll dobjview @vb @v%t 4 0 0 0 1
/dll vertigon.dll dobjview @vb @v(t 4 0 0 0 1
/dll vertigon.dll dobjview @vb @vt) 4 0 0 0 1
/dll vertigon.dll dobjview @vb @v[t] 4 0 0 0 1
/dll vertigon.dll dobjview @vb @v{t} 4 0 0 0 1
/dll vertigon.dll dobjview @vb @vt; 4 0 0 0 1
/dll vertigon.dll dobjview @vb vt 4 0 0 0 1
/dll vertigon.dll dobjview @vb $vt 4 0 0 0 1
/dll vertigon.dll dobjview @vb @ 4 0 0 0 1
; The length rule and the command rule come first, as before.
/dll vertigon.dll dobjview @vb @vertigon,view3d 4 0 0 0 1
/dll vertigon.dll dobjview @vb @v|t 4 0 0 0 1
; A picture window's name is asked about; other characters mean nothing.
/dll vertigon.dll dobjview @vb @vt 4 0 0 0 1
/dll vertigon.dll dobjview @vb @v#t.x_-@ 4 0 0 0 1
; With W H the target goes into the drawing commands alone, which the host
; performs as they stand: the rule of every command's names.
/dll vertigon.dll dobjview @vb @vt,2 2 0 0 0 1 200 150
