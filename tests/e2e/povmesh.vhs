; povmesh FILE [ANGLE [SCALE]]: object 0 as one whole mesh2 (points, the
; normals as smoothnorm2 finds them, faces, normal indices), with a neutral
; grey pigment when no face has a colour ...
/dll vertigon.dll loadpnt 1:0:0:0 0 0:2 0 0:0 2 0:0 0 2
/dll vertigon.dll loadfce 1:0:0:1 3 2:1 2 4:1 4 3:2 3 4
/dll vertigon.dll povmesh tet.inc 130
/dll vertigon.dll laststatus
; ... and a texture list when some have: each colour once, ascending, then
; the grey for the faces without one (face 2); the points scaled by 2
/dll vertigon.dll loadfce 1:0:255:1 3 2
/dll vertigon.dll loadfce 2:0:0:1 2 4
/dll vertigon.dll loadfce 3:0:65280:1 4 3
/dll vertigon.dll loadfce 4:0:255:2 3 4
/dll vertigon.dll povmesh "my tet.inc" 130 2
; refused, with nothing sent: no name; a name with a space left unquoted
; (the rest is not a number); a scale of 0; a word too many
/dll vertigon.dll povmesh
/dll vertigon.dll laststatus
/dll vertigon.dll povmesh C:\My Models\tet.inc 130
/dll vertigon.dll laststatus
/dll vertigon.dll povmesh tet.inc 130 0
/dll vertigon.dll laststatus
/dll vertigon.dll povmesh tet.inc 130 1 1
/dll vertigon.dll laststatus
; a model loadmodel read, its materials' colours as textures (its base has
; none); ANGLE and SCALE left out are 60 and 1
/dll vertigon.dll loadmodel pyramid.obj
/dll vertigon.dll povmesh "pyramid mesh.inc"
/dll vertigon.dll laststatus
