; Exchanges in one session, as within a call of the library: the mapping and
; the mutex stay open from the first exchange to the session's end, and are
; gone after it (natively there is nothing to open).
/window -p @w 0 0 4 4
/dll chanlib.dll chansession 3 /drawdot @w 1 1 1 1
