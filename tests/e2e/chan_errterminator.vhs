; data must stay a terminated text within its 900 bytes.
/dll chanlib.dll noterm
/echo -s not reached
