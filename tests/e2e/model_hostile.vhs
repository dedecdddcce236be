; loadmodel on files built to break it: numbers that are not finite where
; the readers convert them, line ends of a carriage return alone, and
; coordinates whose box or sphere leave the double range (refusals change
; nothing: objinfo after each).
; A colour channel that is not a number reads as 0.
/dll vertigon.dll loadmodel nancolour.obj
/dll vertigon.dll loadmodel nancolour.ply
/dll vertigon.dll objinfo
; CR-only lines are checked as LF lines.
/dll vertigon.dll loadmodel crinf.obj
/dll vertigon.dll loadmodel crtri.obj
/dll vertigon.dll objinfo
; Past the double range: the box's centre, the sphere, -u's scale.
/dll vertigon.dll loadmodel farpoints.obj
/dll vertigon.dll loadmodel -c farpoints.obj
/dll vertigon.dll loadmodel bigpoints.obj
/dll vertigon.dll loadmodel -c -u bigpoints.obj
/dll vertigon.dll loadmodel -u thinside.obj
/dll vertigon.dll objinfo
/dll vertigon.dll smoothnorm2 130 0 crtri.inc
; A side too small for 1 / side: -u divides.
/dll vertigon.dll loadmodel -u tinyside.obj
/dll vertigon.dll memaccess 2
/dll vertigon.dll loadmodel -c -u tinyside.obj
/dll vertigon.dll memaccess 2
/dll vertigon.dll objinfo
