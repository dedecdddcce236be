; Double arithmetic, trigonometry and exponent form: trimmed "%.15f" text,
; "%.15e" with three exponent digits, exact digits at every magnitude.
/dll vertigon.dll dadd 1 2
/dll vertigon.dll dadd 5
/dll vertigon.dll dadd 0.1 0.2
/dll vertigon.dll dadd abc 2
/dll vertigon.dll dadd 1e20 1e20
/dll vertigon.dll dadd 1e300 -1e300
/dll vertigon.dll dadd -1.7976931348623157e308 -1.7976931348623157e308
/dll vertigon.dll dsub 5 7.25
/dll vertigon.dll dsub 1e20 1
/dll vertigon.dll dsub -1.7976931348623157e308 1e300
/dll vertigon.dll dmult -1 0
/dll vertigon.dll dmult 1e20 1e20
/dll vertigon.dll dmult 1e300 1
/dll vertigon.dll dmult -1.7976931348623157e308 1
/dll vertigon.dll ddiv 1 3
/dll vertigon.dll ddiv 10 4
/dll vertigon.dll ddiv 1e20 3
/dll vertigon.dll ddiv 1e300 1e-300
/dll vertigon.dll ddiv -1.7976931348623157e308 2
/dll vertigon.dll ddiv 0 0
/dll vertigon.dll dmod -7 3
/dll vertigon.dll dmod 1e20 3
/dll vertigon.dll dmod 1e300 7
/dll vertigon.dll dmod -1.7976931348623157e308 3
/dll vertigon.dll dmod 5 0
/dll vertigon.dll dsqrt 9 16
/dll vertigon.dll dsqrt 2
/dll vertigon.dll dsqrt 1e20
/dll vertigon.dll dsqrt 1e300
/dll vertigon.dll dsqrt -1.7976931348623157e308
/dll vertigon.dll fmult 1.5 1000
/dll vertigon.dll fmult 1e20 1e20
/dll vertigon.dll fmult 1e300 1e300
/dll vertigon.dll fmult -1.7976931348623157e308 1
/dll vertigon.dll fdiv 1 3
/dll vertigon.dll fdiv 1 1e300
/dll vertigon.dll fdiv -1.7976931348623157e308 1e20
/dll vertigon.dll fdiv -1 0
; through the platform's functions: arguments within magnitude 1e5
/dll vertigon.dll dpow 2 10
/dll vertigon.dll dpow 1.5 -2.5
/dll vertigon.dll dpow 10 5
/dll vertigon.dll dpow 0 -1
/dll vertigon.dll datan2 1 0
/dll vertigon.dll datan2 -3 -4
/dll vertigon.dll datan2 100000 0.5
/dll vertigon.dll dlog 1
/dll vertigon.dll dlog 100000
/dll vertigon.dll dlog 0
/dll vertigon.dll dlog -1
/dll vertigon.dll dsin 3.141592653589793
/dll vertigon.dll dsin 0.5
/dll vertigon.dll dsin -12345.678
/dll vertigon.dll dcos 0
/dll vertigon.dll dcos 2
/dll vertigon.dll dcos 99999.5
/dll vertigon.dll dasin 1
/dll vertigon.dll dasin -0.25
/dll vertigon.dll dasin 2
/dll vertigon.dll dacos -1
/dll vertigon.dll dacos 0.3
/dll vertigon.dll datan 1
/dll vertigon.dll datan -100000
