; Bit operations on the 32-bit pattern: OR twice, shifts by the count's low
; five bits, the right shift logical.
/dll vertigon.dll bitwise 12 10
/dll vertigon.dll bitwise -2147483648 1
/dll vertigon.dll bitwise 1e20 2
/dll vertigon.dll bitwise 100000000000000000000 0
/dll vertigon.dll bitwise -1.7976931348623157e308 0
/dll vertigon.dll bitequals 12 10
/dll vertigon.dll bitequals 0 -1
/dll vertigon.dll bitequals 1e300 6
/dll vertigon.dll bitshiftl 1 31
/dll vertigon.dll bitshiftl 1 32
/dll vertigon.dll bitshiftl 3 -1
/dll vertigon.dll bitshiftl 1e20 4
/dll vertigon.dll bitshiftl -1.7976931348623157e308 1
/dll vertigon.dll bitshiftr -8 1
/dll vertigon.dll bitshiftr -1 28
/dll vertigon.dll bitshiftr -2147483648 31
/dll vertigon.dll bitshiftr 256 33
/dll vertigon.dll bitshiftr 1
/dll vertigon.dll bitshiftr 1e300 1e20
/dll vertigon.dll bitshiftr -1.7976931348623157e308 1e300
