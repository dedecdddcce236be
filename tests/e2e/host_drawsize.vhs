; /drawsize sets a picture's bitmap size (pixels outside it read as empty),
; and a later resize of the window does not go below it; a wrong size is an
; error.
/window -pfhk0 @w -1 -1 4 3
/dll chanlib.dll sendeval $getdot(@w,4,3)
/drawsize @w 10 8
/dll chanlib.dll sendeval $getdot(@w,9,7)
/dll chanlib.dll sendeval $getdot(@w,10,7)
/window -p @w -1 -1 2 2
/dll chanlib.dll sendeval $getdot(@w,9,7)
/window -p @w -1 -1 12 9
/dll chanlib.dll sendeval $getdot(@w,11,8)
/drawsize @w 0 8
/echo -s not reached
