; The mapping must be gone after every call.
/dll chanlib.dll leakmap
/echo -s not reached
