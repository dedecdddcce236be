; Only $fread, $getdot and $crc are simulated.
/dll chanlib.dll sendeval $me
/echo -s not reached
