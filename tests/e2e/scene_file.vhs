; File loaders: the host opens the file and hands over one line per $fread.
/dll vertigon.dll loadpntfile 0:1:8:cube.pnt
/dll vertigon.dll loadfcefile 0:1:12:cube.fce
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 8
/dll vertigon.dll memaccess 12
/dll vertigon.dll memaccess 13
; One line more than the file has: the empty answer repeats the last point
; word, never the colour word, and the normal writer sends the mesh.
/dll vertigon.dll loadfcefile 0:1:13:cube.fce
/dll vertigon.dll memaccess 13
/dll vertigon.dll smoothnorm2 130 0 cube.inc
; Point line forms: tag and x y z, extra words, bare x y z, two words, an empty line.
/dll vertigon.dll loadpntfile 0:1:7:forms.pnt
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 2
/dll vertigon.dll memaccess 3
/dll vertigon.dll memaccess 4
/dll vertigon.dll memaccess 5
/dll vertigon.dll memaccess 6
/dll vertigon.dll memaccess 7
; Face lines: missing words repeat the last token; a fourth word is the colour.
/dll vertigon.dll loadfcefile 0:1:4:forms.fce
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 2
/dll vertigon.dll memaccess 3
/dll vertigon.dll memaccess 4
; More lines than the file has: every line asked for counts.
/dll vertigon.dll loadpntfile 0:1:10:cube.pnt
/dll vertigon.dll memaccess 10
; A start other than 1 adds to the count.
/dll vertigon.dll loadpntfile 0:11:2:cube.pnt
; A file the host cannot open: the handle it kept is closed, nothing changes.
/dll vertigon.dll loadpntfile 0:1:8:nosuch.pnt
/dll vertigon.dll loadfcefile 0:1:12:C:\nosuch\cube.fce
/dll vertigon.dll memaccess 1
; The name is the rest of the text, ':' and spaces included; one with a
; space goes to the host quoted, and a quoted one as it is.
/dll vertigon.dll loadpntfile 0:1:8:my cube.pnt
/dll vertigon.dll loadpntfile 0:1:8:"my cube.pnt"
/dll vertigon.dll loadpntfile 0:1:8:my:cube.pnt
; The table's end stops the reading, whatever the count.
/dll vertigon.dll loadpntfile 0:24996:2000000000:cube.pnt
/dll vertigon.dll loadfcefile 0:49999:3:cube.fce
; Lines for entries below 0 are read and dropped.
/dll vertigon.dll loadpntfile 0:-5:8:cube.pnt
/dll vertigon.dll memaccess 0
/dll vertigon.dll memaccess 2
; Refusals send nothing.
/dll vertigon.dll loadpntfile 1:1:8:cube.pnt
/dll vertigon.dll loadfcefile 0:1:12:cube	.fce
/dll vertigon.dll loadpntfile 0:1:8:cube|.pnt
/dll vertigon.dll loadpntfile 0:1:8:my "cube.pnt
/dll vertigon.dll loadpntfile 0:1:8:""
/dll vertigon.dll loadpntfile 0:1:8:
; Names of up to 259 characters are sent; one longer is refused.
/dll vertigon.dll loadpntfile 0:1:8:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
/dll vertigon.dll loadpntfile 0:1:8:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
