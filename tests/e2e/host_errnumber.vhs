; Coordinates are integers.
/window -p @w 0 0 4 4
/drawline @w 1 1 0 0 1.5 1
/echo -s not reached
