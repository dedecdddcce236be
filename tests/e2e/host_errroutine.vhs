; A missing procedure is reported, and the script goes on with the
; library still loaded (the exit status is 1 all the same).
/dll chanlib.dll nosuch data
/dll chanlib.dll code 3 still here
