; // lines are evaluated: the library never sends one.
/dll chanlib.dll sendcmd //echo -s $me
/echo -s not reached
