; Every procedure, with arguments that raise floating-point exceptions
; (zero-divide, invalid, overflow, underflow, denormals) and that rounding
; toward zero or flush-to-zero would change. This script also runs in a host
; that unmasks those exceptions and sets such a rounding (vhost -x): the
; transcript must be the same, with no crash and the host's settings back.
/window -p @buf 0 0 64 48
/window -p @view 0 0 64 48
/dll vertigon.dll ddiv 1 0
/dll vertigon.dll ddiv 0 0
/dll vertigon.dll ddiv -1 0
/dll vertigon.dll ddiv 1 3
/dll vertigon.dll dsqrt -1
/dll vertigon.dll dsqrt 2
/dll vertigon.dll dlog 0
/dll vertigon.dll dlog -1
/dll vertigon.dll dlog 3
/dll vertigon.dll dadd 0.1 0.2
/dll vertigon.dll dadd 1e308 1e308
/dll vertigon.dll dadd 1e-320 0
/dll vertigon.dll dadd 9007199254740992 3
/dll vertigon.dll dsub -1e308 1e308
/dll vertigon.dll dmult 1e308 10
/dll vertigon.dll dmult 1e-308 1e-10
/dll vertigon.dll dmod 1 0
/dll vertigon.dll dmod 1e308 3e-308
/dll vertigon.dll dpow 0 -1
/dll vertigon.dll dpow 10 400
/dll vertigon.dll dpow -8 0.5
/dll vertigon.dll dpow 2 0.5
/dll vertigon.dll datan2 0 0
/dll vertigon.dll datan2 1e-320 -1
/dll vertigon.dll dsin 1e400
/dll vertigon.dll dsin 1
/dll vertigon.dll dcos 2
/dll vertigon.dll dasin 2
/dll vertigon.dll dacos -2
/dll vertigon.dll dacos 0.3
/dll vertigon.dll datan 1e400
/dll vertigon.dll fmult 1e308 10
/dll vertigon.dll fmult 1e-308 1e-10
/dll vertigon.dll fmult 1e-320 3
/dll vertigon.dll fdiv 1 0
/dll vertigon.dll fdiv 1 3
/dll vertigon.dll bitwise 1e20 -1e20
/dll vertigon.dll bitequals 12 10
/dll vertigon.dll bitshiftl 3 -1
/dll vertigon.dll bitshiftr -8 1
/dll vertigon.dll drnd 1.7976931348623157e308 2
/dll vertigon.dll drnd 1e400 2
/dll vertigon.dll drnd 2.675 2
/dll vertigon.dll drnd -2.5 0
/dll vertigon.dll drotation 1 1e308 1e308 1e308 1e308 1 1
/dll vertigon.dll drotation 1 0 0 0 1 1 1
/dll vertigon.dll drotation 0.7 1 2 3 4 5 6
/dll vertigon.dll drotate 1e308 1e308 1 1 1 1e308 1e308 1e308
/dll vertigon.dll drotate 0.5 0.8660254037844387 0 0 2 2 0 0
/dll vertigon.dll invmatrix 1e-300 0 0 0 0 1e-300 0 0 0 0 1e-300 0 0 0 0 1e-300
/dll vertigon.dll invmatrix 1e300 0 0 0 0 1e300 0 0 0 0 1e300 0 0 0 0 1e300
/dll vertigon.dll invmatrix 1e308 1e308 0 0 1e308 -1e308 0 0 0 0 1 0 0 0 0 1
/dll vertigon.dll invmatrix 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
/dll vertigon.dll invmatrix 2 0 0 0 0 3 0 0 0 0 7 0 1 2 3 1
/dll vertigon.dll lgettokk a.b..c 3 46
/dll vertigon.dll setrndlst 0 1 0 0 0 1e400
/dll vertigon.dll setrndlst 1 2 0 0 0 -1e400
/dll vertigon.dll setrndlst 2 3 0 0 0 1e-320
/dll vertigon.dll setrndlst 3 4 0 0 0 0.1
/dll vertigon.dll sortrlist
/dll vertigon.dll rlstacc 0
/dll vertigon.dll rlstacc 2
/dll vertigon.dll rlstacc 3
/dll vertigon.dll load
/dll vertigon.dll isloaded
/dll vertigon.dll unload
; The mesh from files, then points that overflow, coincide or are denormal.
/dll vertigon.dll loadpntfile 0:1:8:cube.pnt
/dll vertigon.dll loadfcefile 0:1:12:cube.fce
/dll vertigon.dll smoothnorm2 130 0 cube.inc
/dll vertigon.dll loadpnt 1:0:0:0 0 0:1 0 0:0 1 0:1e308 1e308 1e308:1e-320 1e-320 0:-1 -1 0
/dll vertigon.dll loadfce 1:0:0:1 2 3:1 2 4:2 2 2:1 5 6:4 5 6:1 3 6
/dll vertigon.dll memaccess 4
/dll vertigon.dll memaccess 5
/dll vertigon.dll loadpnt 7:0:0:9007199254740995 0.1 1e-320
/dll vertigon.dll memaccess 7
; Corners at z = 0 in view space: the eye at the origin of the model's plane.
/dll vertigon.dll dobjbuf @buf @view 8421504 1 32 24 0 1 0 3 40 1 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @view 8421504 1 32 24 0 2 1 3 40 1 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @view 8421504 1 32 24 0 3 0 3 40 1 0 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 -1 40 10
; A usual view of the same mesh, and one with an overflowing scale and light.
/dll vertigon.dll dobjbuf @buf @view 8421504 10 32 24 0 3 0 3 40 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 40 10
/dll vertigon.dll dobjbuf @buf @view 0 1e308 32 24 0 3 0 0 40 1e308 0 0 0 1e308 0 0 0 1e308 0 0 0 0 0 -10 1e400 0 -1 -255 255
/dll vertigon.dll smoothnorm 130 1 tri.inc 0 0 0 0 0 0 0 0 0 0 0 0 1 3
/dll vertigon.dll smoothnorm2 130 0 tri.inc
/dll vertigon.dll smoothnorm 45 1e308 big.inc 0 0 0 0 0 0 0 0 0 0 0 0 5 6
