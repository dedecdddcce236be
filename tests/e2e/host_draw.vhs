; Drawing, checked by pixels: $getdot(@win,x,y) gives a pixel's RGB value.
; A new window is white (palette 0).
/window -p @w 0 0 8 6
/dll chanlib.dll sendeval $getdot(@w,7,5)
; A line of pen size 1 leaves out its last point.
/drawline -r @w 255 1 1 1 5 1
/dll chanlib.dll sendeval $getdot(@w,1,1)
/dll chanlib.dll sendeval $getdot(@w,4,1)
/dll chanlib.dll sendeval $getdot(@w,5,1)
; Dots: size 1 is one pixel, size 3 the ellipse GDI fills in a 3 x 3 box (a
; cross); colours without -r are palette indexes (1 black, 3 green).
/drawdot @w 1 1 1 4
/dll chanlib.dll sendeval $getdot(@w,1,4)
/dll chanlib.dll sendeval $getdot(@w,2,4)
/drawdot @w 3 3 6 4
/dll chanlib.dll sendeval $getdot(@w,5,4)
/dll chanlib.dll sendeval $getdot(@w,5,3)
/dll chanlib.dll sendeval $getdot(@w,7,5)
/dll chanlib.dll sendeval $getdot(@w,4,4)
; Outlined and filled boxes cover x..x+w-1, y..y+h-1.
/clear @w
/drawrect -nr @w 16711680 1 1 1 5 4
/dll chanlib.dll sendeval $getdot(@w,5,4)
/dll chanlib.dll sendeval $getdot(@w,3,2)
/dll chanlib.dll sendeval $getdot(@w,6,5)
; A fill spreads up to its border colour and no further.
/drawfill -nr @w 65793 16711680 3 2
/dll chanlib.dll sendeval $getdot(@w,3,2)
/dll chanlib.dll sendeval $getdot(@w,1,1)
/dll chanlib.dll sendeval $getdot(@w,0,0)
/drawrect -nrf @w 255 1 0 0 2 2
/dll chanlib.dll sendeval $getdot(@w,1,1)
; A copy with -t leaves the target where the source has the key colour.
/window -p @dst 0 0 8 6
/drawrect -rf @dst 0 1 0 0 8 6
/drawcopy -nt @w 65793 1 1 5 4 @dst 1 1
/dll chanlib.dll sendeval $getdot(@dst,3,2)
/dll chanlib.dll sendeval $getdot(@dst,5,4)
/dll chanlib.dll sendeval $getdot(@dst,1,1)
; Drawing past the edges is cut off; the window name alone repaints.
/drawline -r @w 0 3 -100 -100 100 100
/drawline @w
/dll chanlib.dll sendeval $getdot(@w,4,4)
/dll chanlib.dll sendeval $getdot(@w,8,8)
; Palette entries and the background can change.
/color 4 65280
/drawdot @dst 4 1 0 0
/dll chanlib.dll sendeval $getdot(@dst,0,0)
/color -r 4
/color background 1
/window -p @black 0 0 2 2
/dll chanlib.dll sendeval $getdot(@black,1,1)
/color background 0
; Text, as the renderer labels corners: the glyphs' pixels depend on the
; installed font and rasteriser (the picture engine's own tests check that
; ink lands inside the text's box), so only pixels that no glyph reaches are
; checked here, and the files are saved without being compared.
/window -p @t 0 0 48 16
/drawtext -n @t 1 arial 10 2 2 123
/drawtext -rb @t 255 65535 arial -8 20 2 Hi
/dll chanlib.dll sendeval $getdot(@t,0,0)
/dll chanlib.dll sendeval $getdot(@t,47,15)
/drawsave @t text.bmp
/drawsave -a 0 0 24 16 @t text.png
; The BMP writer is the simulator's own: a picture without text has fixed
; bytes.
/window -p @b 0 0 5 3
/drawdot -r @b 255 1 1 1
/drawrect -rf @b 16711680 1 0 2 5 1
/drawsave @b plain.bmp
/dll chanlib.dll sendeval $crc(plain.bmp,2)
