; Inline loaders and the store query.
; Nothing loaded yet: entry 0 is the reserved zero point and face.
/dll vertigon.dll memaccess 0
/dll vertigon.dll memaccess 1
; The examples: three points, a fourth, two faces (colour on the first only).
/dll vertigon.dll loadpnt 1:0:0:0 0 0:1 0 0:0 1 0
/dll vertigon.dll loadpnt 4:0:0:0 0 1
/dll vertigon.dll loadfce 1:0:255:1 2 3:1 3 4
/dll vertigon.dll memaccess 2
/dll vertigon.dll memaccess 3
/dll vertigon.dll memaccess 4
/dll vertigon.dll memaccess 5
/dll vertigon.dll memaccess -1
; A face without a point, and a text that reads as entry 0.
/dll vertigon.dll loadfce 3:0:0:2 3 4:3 4 1
/dll vertigon.dll memaccess 5
/dll vertigon.dll memaccess x
; The count rule: a batch that does not start at 1 adds to the count.
/dll vertigon.dll loadpnt 1:0:0:1 1 1:2 2 2
/dll vertigon.dll loadpnt 2:0:0:5 5 5
/dll vertigon.dll memaccess 2
/dll vertigon.dll loadpnt 1:0
/dll vertigon.dll memaccess 0
; Short records repeat the last token found; a face record keeps what it has no word for.
/dll vertigon.dll loadpnt 1:0:0:1 2:7:-1.5e1  x 3
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 2
/dll vertigon.dll memaccess 3
/dll vertigon.dll loadfce 1:0:0:5 6: :9
/dll vertigon.dll memaccess 1
/dll vertigon.dll memaccess 2
/dll vertigon.dll memaccess 3
; Start index 0 loads the reserved entry.
/dll vertigon.dll loadpnt 0:0:0:9 8 7
/dll vertigon.dll memaccess 0
; Outside the tables: read, counted, not stored.
/dll vertigon.dll loadpnt -5:0:0:1 1 1:2 2 2:3 3 3
/dll vertigon.dll loadpnt 24999:0:0:4 4 4:5 5 5:6 6 6
/dll vertigon.dll loadfce 49999:0:5:1 2 3:4 5 6:7 8 9
; Refusals change nothing.
/dll vertigon.dll loadpnt 1:1:0:1 2 3
/dll vertigon.dll loadfce 1:2:255:1 2 3
/dll vertigon.dll loadpnt 1:0:0:1 1 1:55555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555555
/dll vertigon.dll memaccess 1
; A point too large to print three times within the host's buffer.
/dll vertigon.dll loadpnt 7:0:0:1e300 1e300 1e300
/dll vertigon.dll memaccess 7
