; The host refuses a mapping under 4096 bytes.
/dll chanlib.dll smallmap /echo -s small
/echo -s not reached
