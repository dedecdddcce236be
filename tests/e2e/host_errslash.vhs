; A channel command without its leading / would go out as a chat message.
/dll chanlib.dll sendcmd echo -s hello
/echo -s not reached
