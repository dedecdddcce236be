; laststatus after every procedure that draws, loads or writes: the reply
; of those that answer, the outcome of those of code 1, and why a frame
; drew nothing or shows nothing. The readers (memaccess, objinfo) leave it.
/window -p @buf 0 0 200 150
/window -p @view 0 0 200 150
; The loaders: their reply, headed ok where it has no head.
/dll vertigon.dll loadpnt 1:0:0:-1 -1 0:1 -1 0:0 1 0
/dll vertigon.dll laststatus
/dll vertigon.dll loadfce 1:0:0:1 2 3
/dll vertigon.dll laststatus
/dll vertigon.dll memaccess 1
/dll vertigon.dll objinfo
/dll vertigon.dll laststatus
/dll vertigon.dll loadpntfile 0:1:8:nosuch.pnt
/dll vertigon.dll laststatus
; dobjbuf: one face turned away, so mode 3 draws none; modes it has none for.
/dll vertigon.dll dobjbuf @buf @view 8421504 1 100 75 0 3 0 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjbuf @buf @view 8421504 1 100 75 0 3 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjbuf @buf @view 8421504 1 100 75 0 5 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjbuf @buf @view 8421504 1 100 75 0 7 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
; The eye in front of the face, looking away from it: sent, but behind.
/dll vertigon.dll dobjbuf @buf @view 8421504 1 100 75 0 2 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 5 0 0 -1 40 10
/dll vertigon.dll laststatus
; An object that holds nothing, and faces naming points not loaded.
/dll vertigon.dll dobjbuf @buf @view 8421504 1 100 75 3 2 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll loadfce 1:0:0:1 2 9
/dll vertigon.dll dobjbuf @buf @view 8421504 1 100 75 0 2 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll loadfce 1:0:0:1 2 3
; dobjpic: a frame, mode 0, a depth frame over 4096 a side (it goes as
; commands, which draw no faces in modes 4 and 5), no drawable area, a
; picture the face lies outside of.
/dll vertigon.dll dobjpic @buf @view 8421504 1 100 75 0 4 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpic @buf @view 8421504 1 100 75 0 0 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpic @buf @view 8421504 1 2500 2500 0 5 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpic @buf @view 8421504 1 0 75 0 4 1 0 100 1 0 0 0 1 0 0 0 1 0 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpic @buf @view 8421504 1 100 75 0 4 1 0 100 1 0 0 0 1 0 0 0 1 100 0 0 0 0 -5 0 0 -1 40 10
/dll vertigon.dll laststatus
; The writers with nothing loaded, then loadmodel's reply and refusal.
/dll vertigon.dll objclear 0
/dll vertigon.dll laststatus
/dll vertigon.dll smoothnorm 60 1 empty.inc
/dll vertigon.dll laststatus
/dll vertigon.dll smoothnorm2 60 0 empty.inc
/dll vertigon.dll laststatus
/dll vertigon.dll dobjview @buf @view 3 30 -20 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll loadmodel nosuch.stl
/dll vertigon.dll laststatus
/dll vertigon.dll loadmodel model cube.obj
/dll vertigon.dll laststatus
; dobjview: a frame; modes outside 1 to 5, and the depth modes over 4096 a
; side, are refused (mode 3 there goes as commands, as dobjpic's frames do).
/dll vertigon.dll dobjview @buf @view 4 30 -20 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll dobjview @buf @view 5 30 -20 0 1 5000 5000 1
/dll vertigon.dll laststatus
/dll vertigon.dll dobjview @buf @view 4 30 -20 0 1 4097 150
/dll vertigon.dll dobjview @buf @view 0 30 -20 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll dobjview @buf @view 6 30 -20 0 1 200 150
/dll vertigon.dll dobjview @buf @view x 30 -20 0 1 200 150
; The scene: nothing shown, a frame, a bad mode; objplace and objclear.
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1 0
/dll vertigon.dll laststatus
/dll vertigon.dll dobjscene @buf @view 4 0 0 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll objplace 0 0 0 0 0 0 0 1 1
/dll vertigon.dll dobjscene @buf @view 4 0 0 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll dobjscene @buf @view 9 0 0 0 1 200 150
/dll vertigon.dll laststatus
/dll vertigon.dll dobjscene @buf @view 5 0 0 0 1 5000 150
; dobjpick: a face, the background, a pixel outside the frame, no frame.
/dll vertigon.dll dobjpick @view 100 75
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpick @view 0 0
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpick @view 300 75
/dll vertigon.dll laststatus
/dll vertigon.dll dobjpick @buf 0 0
/dll vertigon.dll laststatus
/dll vertigon.dll objclear 3
/dll vertigon.dll laststatus
/dll vertigon.dll objclear 16
/dll vertigon.dll laststatus
