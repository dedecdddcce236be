; A library cannot be unloaded during its own call.
/dll chanlib.dll sendcmd /dll -u chanlib.dll
/echo -s not reached
