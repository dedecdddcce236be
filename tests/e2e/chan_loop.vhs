; Exchanges in a row, each creating and releasing its own mapping and mutex.
/window -p @w 0 0 4 4
/dll chanlib.dll chanloop 3 /drawdot @w 1 1 1 1
