; The module pin keeps the library, and the mesh it holds, across the host's
; unloading; unload gives back only the references load took.
/dll vertigon.dll isloaded
/dll vertigon.dll unload
/dll vertigon.dll loadpnt 1:0:0:1 2 3
/dll vertigon.dll load
/dll vertigon.dll isloaded
/dll vertigon.dll load
; the host gives back its own reference: the pin holds the module
/dll -u vertigon.dll
/dll vertigon.dll memaccess 1
/dll vertigon.dll unload
/dll vertigon.dll isloaded
/dll vertigon.dll unload
; a third unload would give back the host's own reference
/dll vertigon.dll unload
/dll -u vertigon.dll
; every reference given back: the next call loads a fresh library
/dll vertigon.dll memaccess 1
/dll vertigon.dll isloaded
