; The render list: set entries, sort by key (largest first), read back.
/dll vertigon.dll setrndlst 0 1 0 0 0 2.5
/dll vertigon.dll setrndlst 1 2 0 0 0 7
/dll vertigon.dll setrndlst 2 3 0 0 0 4
/dll vertigon.dll sortrlist
/dll vertigon.dll rlstacc 0
/dll vertigon.dll rlstacc 1
/dll vertigon.dll rlstacc 2
/dll vertigon.dll rlstacc 3
; Missing words repeat the last token found.
/dll vertigon.dll setrndlst 4 9 8
/dll vertigon.dll rlstacc 4
; Equal keys keep their order; keys of 0 or less go after the positive ones.
/dll vertigon.dll setrndlst 0 10 0 0 0 -1
/dll vertigon.dll setrndlst 1 11 0 0 0 3
/dll vertigon.dll setrndlst 2 12 0 0 0 -5
/dll vertigon.dll setrndlst 3 13 0 0 0 3
/dll vertigon.dll setrndlst 4 14 0 0 0 -3
/dll vertigon.dll setrndlst 5 15 0 0 0 0
/dll vertigon.dll sortrlist
/dll vertigon.dll rlstacc 0
/dll vertigon.dll rlstacc 1
/dll vertigon.dll rlstacc 2
/dll vertigon.dll rlstacc 3
/dll vertigon.dll rlstacc 4
/dll vertigon.dll rlstacc 5
; A list of one entry is left as it is.
/dll vertigon.dll setrndlst 1 20 0 0 0 99
/dll vertigon.dll setrndlst 0 21 0 0 0 1
/dll vertigon.dll sortrlist
/dll vertigon.dll rlstacc 0
/dll vertigon.dll rlstacc 1
; Entries outside 0 to 159.
/dll vertigon.dll setrndlst -1 1 1 1 1 1
/dll vertigon.dll setrndlst 160 1 1 1 1 1
/dll vertigon.dll rlstacc -1
/dll vertigon.dll rlstacc 160
/dll vertigon.dll rlstacc 159
