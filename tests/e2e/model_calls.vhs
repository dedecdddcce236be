; loadmodel reads a model file itself; objinfo tells what the table holds;
; laststatus what the last procedure of code 1 did.
/dll vertigon.dll laststatus
/dll vertigon.dll objinfo
; A name with spaces, relative ($mircdir), quads fanned, material colours.
/dll vertigon.dll loadmodel model cube.obj
/dll vertigon.dll objinfo
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 12
/dll vertigon.dll loadmodel "model cube.obj"
; -c centres the box, -u makes its largest side 1, -s N simplifies to N faces.
/dll vertigon.dll loadmodel -c -u far.stl
/dll vertigon.dll objinfo
/dll vertigon.dll loadmodel far.stl
/dll vertigon.dll objinfo
; Flags may go together, and -s takes its count in its word or the next.
/dll vertigon.dll loadmodel -cu far.stl
/dll vertigon.dll loadmodel -s5000 far.stl
/dll vertigon.dll loadmodel -cs 5000 -u far.stl
/dll vertigon.dll loadmodel -s 6 model cube.obj
; Refusals change nothing.
/dll vertigon.dll loadmodel badface.obj
/dll vertigon.dll loadmodel nosuch.stl
/dll vertigon.dll loadmodel cube.pnt
/dll vertigon.dll loadmodel -x far.stl
/dll vertigon.dll loadmodel -s 0 far.stl
/dll vertigon.dll loadmodel -cx far.stl
/dll vertigon.dll loadmodel -s5000x far.stl
; A folder is no model, whatever its name.
/dll vertigon.dll loadmodel .
/dll vertigon.dll loadmodel
/dll vertigon.dll loadmodel far|.stl
/dll vertigon.dll objinfo
; laststatus after each refusal of dobjbuf, and after a frame.
/window -p @view 200 150
/dll vertigon.dll dobjbuf @buf @vertigon.view3d 8421504 20 100 75 0 2 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjbuf @buf @view 8421504 20 100 75 1 2 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjbuf @buf @vi|ew 8421504 20 100 75 0 2 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjbuf @buf @view 8421504 20 100 75 0 0 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40
/dll vertigon.dll laststatus
/dll vertigon.dll dobjbuf @buf @view 8421504 20 100 75 0 2 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll setrndlst 200 1 2 3 4 5
/dll vertigon.dll laststatus
/dll vertigon.dll setrndlst 3 1 2 3 4 5
/dll vertigon.dll sortrlist
/dll vertigon.dll laststatus
/dll vertigon.dll smoothnorm2 130 0 -c
/dll vertigon.dll laststatus
; dobjview frames the object in the target's size, given or asked of the host.
/dll vertigon.dll loadmodel model cube.obj
/window -p @vb 0 0 200 150
/window -p @vt 0 0 200 150
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0 1
/dll vertigon.dll dobjview @vb @vt 2 30 -20 0 1 200 150
/dll vertigon.dll dobjview @vb @vt 0 30 -20 0 1 200 150
/dll vertigon.dll dobjview @vb @vt 5 30 -20 0 1 0 0 4
/dll vertigon.dll dobjview @vb @vt 5 30 -20 0 1 200 150 4 9
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0 0
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0 1 200
/dll vertigon.dll dobjview @vb @vertigon.view3d 3 30 -20 0 1
/dll vertigon.dll dobjview @vb @nosuch 3 30 -20 0 1
; A size given, or answered by the host, outside 2 to 8192 is told as it is.
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0 1 -5 -5
/dll vertigon.dll dobjview @vb @vt 3 30 -20 0 1 9000 150
/window -p @vone 0 0 1 1
/dll vertigon.dll dobjview @vb @vone 3 30 -20 0 1
