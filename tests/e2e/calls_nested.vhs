; A call that the host makes on its own thread while another runs (here
; right after dobjbuf's second command) is served, and the running call's
; commands go on whole through the same channel session.
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0:1 1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3:2 4 3
/atexchange 2 /dll vertigon.dll lgettokk x.y.z 2 46
/atexchange 3 /dll vertigon.dll dobjbuf @buf @view 255 1 200 150 0 2 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/atexchange 6 /dll vertigon.dll memaccess 2
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/drawsave @view nested.png
/dll vertigon.dll lgettokk a.b 1 46
