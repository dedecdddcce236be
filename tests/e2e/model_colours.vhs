; loadmodel's vertex colours: a triangle with red, green and blue corners
; (text PLY of uchar channels, binary PLY of floats, OBJ "v x y z r g b").
; objinfo ends with "colours" for an object with them; mode 5 mixes them
; across the face (about a third each at its centre, nearly pure by its
; corners), mode 4 draws their mean; -k loads the model without them.
/window -p @cb 0 0 200 150
/window -p @cv 0 0 200 150
/dll vertigon.dll loadmodel rgb.ply
/dll vertigon.dll objinfo
/dll vertigon.dll dobjpic @cb @cv 8421504 1 100 75 0 5 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/dll chanlib.dll sendeval $getdot(@cv,100,88)
/dll chanlib.dll sendeval $getdot(@cv,64,112)
/dll chanlib.dll sendeval $getdot(@cv,136,112)
/dll chanlib.dll sendeval $getdot(@cv,100,42)
/dll chanlib.dll sendeval $getdot(@cv,80,100)
; four samples a pixel
/dll vertigon.dll dobjpic @cb @cv 8421504 1 100 75 0 5 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0 60 4
/dll chanlib.dll sendeval $getdot(@cv,100,88)
/dll chanlib.dll sendeval $getdot(@cv,100,36)
; mode 4: the mean, flat
/clear @cv
/dll vertigon.dll dobjpic @cb @cv 8421504 1 100 75 0 4 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/dll chanlib.dll sendeval $getdot(@cv,100,88)
/dll chanlib.dll sendeval $getdot(@cv,64,112)
/dll vertigon.dll memaccess 1
/dll vertigon.dll loadmodel rgbfloat.ply
/dll vertigon.dll objinfo
/clear @cv
/dll vertigon.dll dobjpic @cb @cv 8421504 1 100 75 0 5 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/dll chanlib.dll sendeval $getdot(@cv,100,88)
/dll chanlib.dll sendeval $getdot(@cv,64,112)
; -k: no colours, the call's colour
/dll vertigon.dll loadmodel -k rgb.ply
/dll vertigon.dll objinfo
/clear @cv
/dll vertigon.dll dobjpic @cb @cv 8421504 1 100 75 0 5 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/dll chanlib.dll sendeval $getdot(@cv,100,88)
/dll chanlib.dll sendeval $getdot(@cv,64,112)
; The OBJ: the purple face beside it has corners without colour, drawn in
; its material's colour; dobjview frames both, smoothed across their edge.
/dll vertigon.dll loadmodel -kuo2 rgb.obj
/dll vertigon.dll objinfo 2
/dll vertigon.dll loadmodel -o 2 rgb.obj
/dll vertigon.dll objinfo 2
/clear @cv
/dll vertigon.dll dobjpic @cb @cv 8421504 1 100 75 2 5 0 0 200 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
/dll chanlib.dll sendeval $getdot(@cv,100,88)
/dll chanlib.dll sendeval $getdot(@cv,64,112)
/dll chanlib.dll sendeval $getdot(@cv,140,60)
/dll vertigon.dll loadmodel rgb.obj
/dll vertigon.dll dobjview @cb @cv 5 0 0 0 1 200 150 4 bg=0
/dll chanlib.dll sendeval $getdot(@cv,100,75)
/dll chanlib.dll sendeval $getdot(@cv,80,75)
/dll chanlib.dll sendeval $getdot(@cv,125,75)
; dobjscene: object 0 with them beside object 2 loaded without (-k), and
; then with them, each object's corners its own.
/dll vertigon.dll loadmodel -k -o 2 rgb.obj
/dll vertigon.dll objplace 2 -5 0 0 0 0 0 1
/dll vertigon.dll dobjscene @cb @cv 5 0 0 0 1 200 150
/dll chanlib.dll sendeval $getdot(@cv,120,75)
/dll chanlib.dll sendeval $getdot(@cv,60,75)
/dll vertigon.dll loadmodel -o 2 rgb.obj
/dll vertigon.dll dobjscene @cb @cv 5 0 0 0 1 200 150 4
/dll chanlib.dll sendeval $getdot(@cv,120,75)
/dll chanlib.dll sendeval $getdot(@cv,60,75)
; objclear gives the colours back; a later load without them has none.
/dll vertigon.dll objclear 2
/dll vertigon.dll objinfo 2
/dll vertigon.dll loadmodel far.stl
/dll vertigon.dll objinfo
