; The host checks the bytes after its 900-byte buffer after every call.
/dll chanlib.dll overrun
/echo -s not reached
