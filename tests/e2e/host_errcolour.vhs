; Without -r a colour is a palette index 0-15.
/window -p @w 0 0 4 4
/drawdot @w 15 1 1 1
/drawdot @w 16 1 1 1
/echo -s not reached
