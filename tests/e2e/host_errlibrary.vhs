; A library file that cannot be found stops the script.
/dll nosuch.dll proc data
/echo -s not reached
