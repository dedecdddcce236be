; 4x4 inversion, column by column: exact operation order (signs of zeros),
; singular matrices answer 0, over-long replies refused.
/dll vertigon.dll invmatrix 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
/dll vertigon.dll invmatrix 2 0 0 0 0 4 0 0 0 0 8 0 1 2 3 1
/dll vertigon.dll invmatrix 0 1 0 0 -1 0 0 0 0 0 1 0 0 0 0 1
/dll vertigon.dll invmatrix 0 0 0 1 0 0 1 0 0 1 0 0 1 0 0 0
/dll vertigon.dll invmatrix 1 -1 1 -1 1 -3 0.5 2 -2 2 3 -2 -3 5 -3 1
/dll vertigon.dll invmatrix 4 1 -2 0.5 1 5 0 -1 -2 0 6 1 0.5 -1 1 7
/dll vertigon.dll invmatrix 1 2 3 4 2 4 6 8 0 1 0 0 0 0 1 0
/dll vertigon.dll invmatrix 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
/dll vertigon.dll invmatrix 2 0 0 0 0 2 0 0 0 0 2 0 0 0 0
/dll vertigon.dll invmatrix 1e-20 0 0 0 0 1e20 0 0 0 0 1 0 0 0 0 1
/dll vertigon.dll invmatrix 1e300 0 0 0 0 1e300 0 0 0 0 1e300 0 0 0 0 -1.7976931348623157e308
/dll vertigon.dll invmatrix 1e20 0 0 0 0 1e20 0 0 0 0 1e20 0 0 0 0 1e20
/dll vertigon.dll invmatrix 1e-300 0 0 0 0 1e-300 0 0 0 0 1e-300 0 0 0 0 1
/dll vertigon.dll invmatrix 1e-310 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1
