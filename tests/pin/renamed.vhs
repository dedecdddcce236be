; The library under another name, vtest.dll, with a different vertigon.dll
; beside the host: load pins vtest.dll itself and never loads the other file.
/dll vtest.dll loadpnt 1:0:0:4 5 6
/dll vtest.dll load
/dll vtest.dll isloaded
/dll -u vtest.dll
; still in memory, mesh and all
/dll vtest.dll memaccess 1
/dll vtest.dll unload
/dll -u vtest.dll
; gone: a fresh library
/dll vtest.dll memaccess 1
