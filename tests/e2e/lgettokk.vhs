; lgettokk: run N of a text split on the character with code C, or the count.
/dll vertigon.dll lgettokk a.b..c 3 46
/dll vertigon.dll lgettokk a.b..c 0 46
/dll vertigon.dll lgettokk a.b..c 5 46
/dll vertigon.dll lgettokk one two three 2 32
; Two spaces inside the text, and leading spaces, which stay part of it.
/dll vertigon.dll lgettokk a  b 2 32
/dll vertigon.dll lgettokk    lead 1 32
; Codes 128-255 never match: the whole text is run 1.
/dll vertigon.dll lgettokk a,b 0 200
/dll vertigon.dll lgettokk a,b 1 44
; Only two words: the text part is empty.
/dll vertigon.dll lgettokk x 32
/dll vertigon.dll lgettokk 
