; A call may call again through the channel, up to eight deep.
/dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /dll chanlib.dll sendcmd /echo -s too deep
/echo -s not reached
