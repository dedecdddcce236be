; Files through the channel, as the file loaders read them: /fopen, $fread
; line by line (LF ends a line, a CR before it is dropped), /fclose.
/dll chanlib.dll sendcmd /fopen h hostlines.txt
/dll chanlib.dll sendeval $fread(h)
/dll chanlib.dll sendeval $fread(h)
/dll chanlib.dll sendeval $fread(h)
/dll chanlib.dll sendeval $fread(h)
; Past the end: empty text, as often as asked.
/dll chanlib.dll sendeval $fread(h)
/dll chanlib.dll sendeval $fread(h)
/dll chanlib.dll sendcmd /fclose h
; A missing file: the open fails quietly and its handle reads empty text.
/dll chanlib.dll sendcmd /fopen m nosuch.txt
/dll chanlib.dll sendeval $fread(m)
/dll chanlib.dll sendcmd /fclose m
; So does a handle that was never opened.
/dll chanlib.dll sendeval $fread(never)
; Control bytes arrive as they are; the transcript escapes them.
/fopen c hostctl.txt
/dll chanlib.dll sendeval $fread(c)
/fclose c
; /write appends one line and its CRLF, creating the file; -c empties it.
/write out.txt first
/dll chanlib.dll sendcmd /write out.txt second line
/fopen o out.txt
/dll chanlib.dll sendeval $fread(o)
/dll chanlib.dll sendeval $fread(o)
/dll chanlib.dll sendeval $fread(o)
/fclose o
/write -c out.txt only
/dll chanlib.dll sendeval $crc(out.txt,2)
/write -c "with space.txt"
/dll chanlib.dll sendeval $crc(with space.txt)
; Handles by number, and /fclose with a wildcard.
/fopen one hostlines.txt
/fopen two out.txt
/dll chanlib.dll sendeval $fread(2)
/fclose t*
/dll chanlib.dll sendeval $fread(2)
/dll chanlib.dll sendeval $fread(1)
/fclose *
; Many stars against long handle names match in one pass (a backtracking
; matcher takes seconds on the second name): the pattern closes the first only.
/fopen aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab hostlines.txt
/fopen aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac hostlines.txt
/fclose *a*a*a*a*a*a*b
/dll chanlib.dll sendeval $fread(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab)
/dll chanlib.dll sendeval $fread(aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac)
/fclose aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac
; Plain text evaluates to itself.
/dll chanlib.dll sendeval just text
