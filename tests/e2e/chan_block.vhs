; The shared block holds the longest line a current host writes into it: a
; line of 10,340 characters (7.62 and later take lines of 10,240, and an
; evaluation may add a little) is answered whole, with no host error; the
; library keeps its first 1023 characters, and the loader counts the line
; without storing it (over 999 characters).
/fopen m hostmax.txt
/dll chanlib.dll evallen $fread(m)
/fclose m
/dll vertigon.dll loadpntfile 0:1:1:hostmax.txt
/dll vertigon.dll memaccess 1
