; No wait for the channel's mutex is unbounded (Windows: another program is
; a client of the host). A client that holds the mutex while the host
; performs its command, which calls a loader: the loader cannot have the
; mutex until the host answers, so it does not wait for it; its exchanges
; send nothing and it answers as over a channel that cannot be opened
; (ERR cannot open: the host was never asked whether the file opened).
/client command /dll vertigon.dll loadpntfile 0:1:2:cube.pnt
; The same loader, once the client is done, reaches the file.
/dll vertigon.dll loadpntfile 0:1:2:cube.pnt
/dll vertigon.dll memaccess 2
; A client that holds the mutex (20 s) and sends nothing: the loader gives
; up after a second, and its later exchanges at once; the script goes on
; while the client still holds it.
/client hold 20000
/dll vertigon.dll loadpntfile 0:1:2:cube.pnt
/client release
/dll vertigon.dll loadpntfile 0:1:2:cube.pnt
/dll vertigon.dll memaccess 2
