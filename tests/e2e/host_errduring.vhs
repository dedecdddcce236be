; An error inside a call is written where it happens; the call runs to
; its end, its ret line is written, and then the script stops.
/dll chanlib.dll chanloop 2 /drawdot @none 1 1 1 1
/echo -s not reached
