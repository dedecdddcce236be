; An exchange whose channel cannot open sends nothing; an evaluation
; leaves the request text in place of the result.
/dll chanlib.dll evalclosed $fread(pntfile)
/dll chanlib.dll evalnolock $fread(fcefile)
/dll chanlib.dll cmdclosed /echo -s never shown
