; dobjview's and dobjscene's picture options: NAME=VALUE words after the
; fixed arguments, in any order; a bad one refuses the call and draws nothing.
/dll vertigon.dll loadmodel model cube.obj
/window -p @vb 0 0 200 150
/window -p @vt 0 0 200 150
/dll vertigon.dll dobjview @vb @vt 5 30 -20 0 1 200 150 4 light=-40:30 shade=cos spec=90:24 bg=3158064 edges=0
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 fog=2.5:4:16777215 cull=back
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 200 150 ambient=0 diffuse=255 shade=cos cull=none flip=1
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0 1 light=90:0 flip=1
/dll vertigon.dll dobjview @vb @vt 2 30 -20 0 1 200 150 light=0:0
/dll vertigon.dll laststatus
; Refused: an unknown name, bad values, an option of modes 4 and 5 in mode 3,
; a word without '=' after the options.
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 glow=1
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 light=1
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 spec=10:0.5
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 fog=4:2:0
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 bg=-1
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 cull=front
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0 1 edges=0
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 200 150 bg=0 4
/dll vertigon.dll dobjview @vb @vt 4 30 -20 0 1 =1
; dobjscene takes the same words.
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1
/dll vertigon.dll dobjscene @vb @vt 5 0 0 0 1 200 150 spec=60:16 bg=0 edges=255
/dll vertigon.dll dobjscene @vb @vt 5 0 0 0 1 200 150 shade=gouraud
