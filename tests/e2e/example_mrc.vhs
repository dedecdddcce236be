; The calls examples/vertigon.mrc makes, in its own argument forms: the pin,
; the file loaders, drotation for the axis images (the script negates their
; y with $calc, so 0.000000 and 1.000000 come back as 0 and -1), and one
; frame of dobjbuf in modes 3 and 2, saved as BMP as /vt.save does.
/window -p @vt -1 -1 400 300
/window -p @vtbuf -1 -1 400 300
/dll vertigon.dll load
/dll vertigon.dll loadpntfile 0:1:8:cube.pnt
/dll vertigon.dll loadfcefile 0:1:12:cube.fce
/dll vertigon.dll drotation 0.35 0 1 0 1 0 0
/dll vertigon.dll drotation 0.35 0 1 0 0 1 0
/dll vertigon.dll drotation 0.35 0 1 0 0 0 1
/clear -n @vt
/dll vertigon.dll dobjbuf @vtbuf @vt 14599344 1 200 150 0 3 1 0 270 0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12
/drawdot @vt
/drawsave @vt frame.bmp
/clear -n @vt
/dll vertigon.dll dobjbuf @vtbuf @vt 14599344 1 200 150 0 2 1 0 270 0.939373 0 0.342898 0 -1 0 -0.342898 0 0.939373 0 0 0 0 0 -3 -0.35 -0.5 -1 30 12
/drawdot @vt
/dll vertigon.dll unload
