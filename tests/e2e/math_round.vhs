; Rounding to a count of decimals: half away from zero, the whole-number
; threshold, no rounding for few decimals, the cut to one decimal more.
/dll vertigon.dll drnd 3.14159 2
/dll vertigon.dll drnd -3.14159 3
/dll vertigon.dll drnd 3.14159 -2
/dll vertigon.dll drnd 2.675 2
/dll vertigon.dll drnd 1.005 2
/dll vertigon.dll drnd 2.5 0
/dll vertigon.dll drnd -2.5 0
/dll vertigon.dll drnd 2.4999999999 0
/dll vertigon.dll drnd 2.49999999995 0
/dll vertigon.dll drnd -0.3 0
/dll vertigon.dll drnd -0.0004 3
/dll vertigon.dll drnd 99.999999 3
/dll vertigon.dll drnd 0.123456789123 10
/dll vertigon.dll drnd 1.23456789 7
/dll vertigon.dll drnd 3.14159 20
/dll vertigon.dll drnd 12345 2
/dll vertigon.dll drnd .5 1
/dll vertigon.dll drnd 12.3 1
/dll vertigon.dll drnd 123.1 1
/dll vertigon.dll drnd 123.45 2
/dll vertigon.dll drnd 1e-9 4
/dll vertigon.dll drnd 98765.4321 9
/dll vertigon.dll drnd 123456789012.345678 3
/dll vertigon.dll drnd 1e20 0
/dll vertigon.dll drnd 1e20 3
/dll vertigon.dll drnd 1e300 0
/dll vertigon.dll drnd 1e300 5
/dll vertigon.dll drnd -1.7976931348623157e308 0
/dll vertigon.dll drnd -1.7976931348623157e308 2
; A missing count repeats the last token found: here the cut's "0".
/dll vertigon.dll drnd 7.25
