; A return code other than 0-3.
/dll chanlib.dll code 7 data
/echo -s not reached
