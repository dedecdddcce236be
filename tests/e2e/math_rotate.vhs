; Point rotation: clockwise seen from the axis tip, sine and cosine used as
; given, a zero axis scales by the cosine, over-long replies refused.
/dll vertigon.dll drotation 1.5707963267948966 0 0 1 1 0 0
/dll vertigon.dll drotation 2.0943951023931953 1 1 1 1 0 0
/dll vertigon.dll drotation 3.141592653589793 0 1 0 1 2 3
/dll vertigon.dll drotation 0.5 0 0 0 1 2 3
/dll vertigon.dll drotation -2.5 3 -4 12 100000 -25000.5 7
/dll vertigon.dll drotation 99999 0.5 0.25 -1 1 2 3
/dll vertigon.dll drotate 1 0 0 0 1 1 0 0
/dll vertigon.dll drotate 0.5 0.8660254037844387 0 0 2 2 0 0
/dll vertigon.dll drotate 0 2 0 0 5 1 2 3
/dll vertigon.dll drotate 0 1 0 0 1 7
/dll vertigon.dll drotate 0.6 0.8 1 2 2 1e20 -1e20 3
/dll vertigon.dll drotate 0 1 0 0 1 1e300 1e300 1
/dll vertigon.dll drotate 1 0 0 0 1e300 1e20 0 0
/dll vertigon.dll drotate 0 1 0 0 1 1e300 1e300 1e300
/dll vertigon.dll drotate 0 1 0 0 1 -1.7976931348623157e308 -1.7976931348623157e308 -1.7976931348623157e308
/dll vertigon.dll drotate 0 -1 0 0 0 -1.7976931348623157e308 0 0
/dll vertigon.dll drotate 1 0 0 0 1 -1.7976931348623157e308 0 0
