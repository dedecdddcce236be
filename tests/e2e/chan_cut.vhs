; The channel cuts texts to 1023 characters, both ways.
/dll chanlib.dll sendlong 1100
/fopen l hostlong.txt
/dll chanlib.dll evallen $fread(l)
/dll chanlib.dll evallen $fread(l)
/fclose l
