; File names with spaces in the normal writers. Unquoted, a name ends at its
; first space, and the rest of it, which is not a number, refuses the call:
; nothing is written and laststatus says why (the writers used to send
; "/write my normal_vectors {", write into a file named "my" and report ok).
; Quoted, the name goes to /write quoted and the file gets it whole.
/dll vertigon.dll loadpnt 1:0:0:1 1 0:3 1 0:1 3 0
/dll vertigon.dll loadfce 1:0:0:1 2 3
/dll vertigon.dll smoothnorm2 60 0 my scene.inc
/dll vertigon.dll laststatus
/dll vertigon.dll smoothnorm 45 0.5 my scene.inc 0 0 0 0 0 0 0 0 0 1 -1 0 0 0
/dll vertigon.dll laststatus
/dll vertigon.dll loadpntfile 0:1:1:my
/dll vertigon.dll smoothnorm2 60 0 "my scene.inc"
/dll vertigon.dll laststatus
; the tokens after a quoted name count from its end
/dll vertigon.dll smoothnorm 45 0.5 "my scene.inc" 0 0 0 0 0 0 0 0 0 1 -1 0 0 0
; numbers after smoothnorm2's name have no effect; a quote that is not
; closed, or a name beginning with -, is refused
/dll vertigon.dll smoothnorm2 60 0 "my scene.inc" 1 2
/dll vertigon.dll smoothnorm2 60 0 "my scene.inc
/dll vertigon.dll laststatus
/dll vertigon.dll smoothnorm2 60 0 "-c my scene.inc"
/dll vertigon.dll laststatus
; the quoted name is the token a left-out one repeats
/dll vertigon.dll smoothnorm2 60
; the file holds the lines under its whole name: 10 + 8 + 10 + 10
/dll vertigon.dll loadpntfile 0:1:38:my scene.inc
