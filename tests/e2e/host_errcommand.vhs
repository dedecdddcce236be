; An unknown command is an error: the script stops there.
/window -p @w 0 0 4 4
/frobnicate @w
/echo -s not reached
