; One call at a time: calls made on another thread while dobjbuf runs (right
; after its first, second, ... command) are refused at once and change
; nothing: code-3 procedures answer ERR busy, the others return their usual
; code with data as it was (load and unload answer their failure).
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0:1 1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3:2 4 3
/dll vertigon.dll setrndlst 0 1 0 0 0 2.5
/dll vertigon.dll setrndlst 1 2 0 0 0 7
/atexchange 1 /dllthread vertigon.dll loadpnt 1:0:0:9 9 9
/atexchange 2 /dllthread vertigon.dll loadfce 1:0:77:1 1 1
/atexchange 3 /dllthread vertigon.dll setrndlst 0 5 5 5 5 99
/atexchange 4 /dllthread vertigon.dll sortrlist
/atexchange 5 /dllthread vertigon.dll lgettokk x.y.z 2 46
/atexchange 5 /dllthread vertigon.dll dadd 1 2
/atexchange 6 /dllthread vertigon.dll dobjbuf @buf @view 255 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/atexchange 6 /dllthread vertigon.dll smoothnorm2 0:1:2:45:out.inc
/atexchange 7 /dllthread vertigon.dll load
/atexchange 7 /dllthread vertigon.dll unload
/atexchange 8 /dllthread vertigon.dll memaccess 1
/atexchange 9 /dllthread vertigon.dll loadpntfile 0:1:3:cube.pnt
/atexchange 10 /dllthread vertigon.dll isloaded
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
; The mesh, the render list and the carried token as dobjbuf left them: a
; call without arguments reads the carried token (10, dobjbuf's last) twice.
/dll vertigon.dll dadd
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 4
/dll vertigon.dll rlstacc 0
/dll vertigon.dll rlstacc 1
/dll vertigon.dll isloaded
; Outside a call the other thread is served.
/dllthread vertigon.dll lgettokk x.y.z 2 46
