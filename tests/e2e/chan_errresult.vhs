; An evaluation result longer than the shared block (16,384 bytes) is a host error.
/fopen h hosthuge.txt
/dll chanlib.dll evallen $fread(h)
/echo -s not reached
