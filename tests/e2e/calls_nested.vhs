; A call that the host makes on its own thread while another runs (from a
; command the running call sent) is served only if it touches nothing the
; running call uses: the script math, lgettokk, isloaded, objinfo and
; laststatus. Any other is
; refused as another thread's call is and changes nothing, even when it
; would draw into other windows with another view. The outer call's
; commands, its carried token and the mesh are the same as without them.
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/window -p @b2 0 0 400 300
/window -p @v2 0 0 400 300
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0:1 1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3:2 4 3
; The outer call alone, then the carried token it leaves (dobjbuf's last: 10).
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dadd
; The same call with calls nested after its commands.
/atexchange 1 /dll vertigon.dll lgettokk x.y.z 2 46
/atexchange 1 /dll vertigon.dll dadd 1 2
/atexchange 2 /dll vertigon.dll dobjbuf @b2 @v2 255 1 200 150 0 2 1 0 800 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/atexchange 2 /dll vertigon.dll dobjpic @b2 @v2 255 1 200 150 0 2 1 0 800 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/atexchange 3 /dll vertigon.dll loadpnt 1:0:0:9 9 9
/atexchange 3 /dll vertigon.dll loadfce 1:0:77:1 1 1
/atexchange 4 /dll vertigon.dll memaccess 2
/atexchange 4 /dll vertigon.dll rlstacc 0
/atexchange 5 /dll vertigon.dll setrndlst 0 5 5 5 5 99
/atexchange 5 /dll vertigon.dll sortrlist
/atexchange 6 /dll vertigon.dll isloaded
/atexchange 6 /dll vertigon.dll dmult 6 7
/atexchange 7 /dll vertigon.dll load
/atexchange 7 /.dll vertigon.dll unload
/atexchange 8 /dll vertigon.dll smoothnorm2 0:1:2:45:out.inc
/atexchange 9 /dll vertigon.dll loadpntfile 0:1:3:cube.pnt
/atexchange 10 /dll vertigon.dll lgettokk a 1 46
/atexchange 6 /dll vertigon.dll objinfo
/atexchange 6 /dll vertigon.dll laststatus
/atexchange 8 /dll vertigon.dll loadmodel -c torus.obj
/atexchange 8 /dll vertigon.dll dobjview @b2 @v2 3 30 10 0 1 400 300
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 1 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dadd
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 4
/dll vertigon.dll rlstacc 0
/drawsave @view nested.png
