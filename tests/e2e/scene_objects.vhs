; Objects 1 to 15: loaded, placed, cleared; dobjscene draws the shown ones
; in one frame, and dobjpick tells what lies under a pixel of its last
; depth frame. Refusals change nothing.
/window -p @sb 0 0 200 150
/window -p @st 0 0 200 150
/dll vertigon.dll objplace 2
/dll vertigon.dll dobjscene @sb @st 5 0 0 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpick @st 100 75
; Two cubes, one behind the other along the view.
/dll vertigon.dll loadpntfile 2:1:8:cube.pnt
/dll vertigon.dll loadfcefile 2:1:12:cube.fce
/dll vertigon.dll loadpntfile 5:1:8:cube.pnt
/dll vertigon.dll loadfcefile 5:1:12:cube.fce
/dll vertigon.dll loadfce 1:5:255:1 2 3
/dll vertigon.dll objplace 2 -3 0 0 0 0 0 1
/dll vertigon.dll objplace 5 3 0 0 45 30 0 0.5
/dll vertigon.dll objplace 5
/dll vertigon.dll dobjscene @sb @st 5 0 0 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpick @st 50 75
/dll vertigon.dll dobjpick @st 150 75
/dll vertigon.dll dobjpick @st 0 0
/dll vertigon.dll dobjpick @st 200 75
/dll vertigon.dll dobjpick @st -1 5
/dll vertigon.dll dobjpick @ST 150 75
/dll vertigon.dll dobjpick @sb 150 75
/dll vertigon.dll dobjpick @st 1.5 75
/dll vertigon.dll dobjpick @st 1
/dll vertigon.dll dobjscene @sb @st 4 30 20 0 1 200 150 4
/dll vertigon.dll dobjscene @sb @st 3 30 20 0 1 200 150
/dll vertigon.dll dobjscene @sb @st 2 30 20 0 1
/dll vertigon.dll dobjpick @st 150 75
; dobjpic records ids too; a mode 3 frame leaves them.
/dll vertigon.dll dobjpic @sb @st 8421504 20 100 75 5 4 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjpick @st 100 75
/dll vertigon.dll dobjpic @sb @st 8421504 20 100 75 5 3 0 0 400 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjpick @st 100 75
; A load changes the meshes the ids name.
/dll vertigon.dll loadpnt 9:5:0:0 0 0
/dll vertigon.dll dobjpick @st 100 75
; Hidden objects are not drawn.
/dll vertigon.dll objplace 2 -3 0 0 0 0 0 1 0
/dll vertigon.dll dobjscene @sb @st 5 0 0 0 1 200 150
/dll vertigon.dll objplace 5 3 0 0 45 30 0 0.5 0
/dll vertigon.dll dobjscene @sb @st 5 0 0 0 1 200 150
/dll vertigon.dll laststatus
; Refusals: indexes, placements, the scene's arguments.
/dll vertigon.dll loadpnt 1:16:0:1 2 3
/dll vertigon.dll loadfce 1:-1:0:1 2 3
/dll vertigon.dll loadpntfile 16:1:8:cube.pnt
/dll vertigon.dll objplace 16
/dll vertigon.dll objplace 2 1 2 3
/dll vertigon.dll objplace 2 1e2 0 0 0 0 0 1
/dll vertigon.dll objplace 2 nan 0 0 0 0 0 1
/dll vertigon.dll objplace 2 0 0 0 0 0 0 0
/dll vertigon.dll objplace 2 0 0 0 0 0 0 -1
/dll vertigon.dll objplace 2 0 0 0 $rand(1,2) 0 0 1
/dll vertigon.dll objplace 2
/dll vertigon.dll objclear 16
/dll vertigon.dll objclear
/dll vertigon.dll dobjscene @sb @s$t 5 0 0 0 1
/dll vertigon.dll dobjscene @sb @st 5 0 0 0 0 200 150
/dll vertigon.dll dobjpick @nosuch 1 1
; objclear gives the objects back; object 0 empties.
/dll vertigon.dll objclear 2
/dll vertigon.dll objclear 5
/dll vertigon.dll objplace 5
/dll vertigon.dll dobjpick @st 100 75
/dll vertigon.dll objinfo
; loadmodel -o N loads object N (-o3 and -co 3 as getopt reads them);
; objinfo N describes it, an object not held as an empty one.
/dll vertigon.dll loadmodel -o 3 -c torus.obj
/dll vertigon.dll objinfo 3
/dll vertigon.dll loadmodel -cuo3 torus.obj
/dll vertigon.dll objinfo 3
/dll vertigon.dll objinfo 0
/dll vertigon.dll objinfo 7
/dll vertigon.dll loadmodel -o 16 torus.obj
/dll vertigon.dll loadmodel -o -1 torus.obj
/dll vertigon.dll loadmodel -o x torus.obj
/dll vertigon.dll loadmodel -o torus.obj
/dll vertigon.dll loadmodel -o 4 nosuch.obj
/dll vertigon.dll objinfo 4
/dll vertigon.dll objinfo 16
/dll vertigon.dll objclear 3
/dll vertigon.dll objinfo 3
