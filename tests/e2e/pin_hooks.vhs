; The host's own entry points: LoadDll when the host loads the library,
; UnloadDll before it unloads it. After ten idle minutes (/idle) the library
; stays while it holds a mesh, a render list or a pin, and goes otherwise;
; /dll -u and the host's exit cannot be refused. Quiet calls (/.dll) of
; load and unload take and give back the pin and print nothing.
/dll vertigon.dll isloaded
/idle
; a mesh keeps the library, and with it the mesh, without a pin
/dll vertigon.dll loadpnt 1:0:0:1 2 3
/idle
/dll vertigon.dll memaccess 1
; /dll -u takes the library, and the mesh, with it
/dll -u vertigon.dll
/dll vertigon.dll memaccess 1
/idle
; a render list keeps it too
/dll vertigon.dll setrndlst 0 1 2 3 4 5.5
/idle
/dll vertigon.dll rlstacc 0
/dll -u vertigon.dll
; a pin taken quietly keeps it; given back quietly, the library goes
/.dll vertigon.dll load
/idle
/.dll vertigon.dll unload
/idle
; the quiet failures print nothing either
/.dll vertigon.dll unload
/dll vertigon.dll unload
; the host's exit with a mesh and a picture file held
/window -p @v 0 0 100 100
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0
/dll vertigon.dll loadfce 1:0:255:1 2 3
/dll vertigon.dll dobjpic @v @v 8421504 1 50 50 0 2 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -10 0 0 -1 0 0
