; A small torus (32 points, 64 faces) filled with the back faces labelled,
; as dots, and as a labelled wireframe; written by vshape torus
; --detail 4 --yaw 20 --pitch 35 3:2: 1:0: 2:3:
/window -p @buf 0 0 400 300
/window -p @view 0 0 400 300
/dll vertigon.dll loadpnt 1:0:0:1.4 0 0:1 0.4 0:0.6 0 0:1 -0.4 0:0.989949 0 0.989949:0.707107 0.4 0.707107:0.424264 0 0.424264:0.707107 -0.4 0.707107:0 0 1.4:0 0.4 1:0 0 0.6:0 -0.4 1:-0.989949 0 0.989949:-0.707107 0.4 0.707107:-0.424264 0 0.424264:-0.707107 -0.4 0.707107:-1.4 0 0:-1 0.4 0:-0.6 0 0:-1 -0.4 0:-0.989949 0 -0.989949:-0.707107 0.4 -0.707107:-0.424264 0 -0.424264:-0.707107 -0.4 -0.707107:0 0 -1.4:0 0.4 -1:0 0 -0.6:0 -0.4 -1:0.989949 0 -0.989949:0.707107 0.4 -0.707107:0.424264 0 -0.424264:0.707107 -0.4 -0.707107
/dll vertigon.dll loadfce 1:0:6579450:1 6 5
/dll vertigon.dll loadfce 2:0:6579450:1 2 6
/dll vertigon.dll loadfce 3:0:6579450:2 7 6
/dll vertigon.dll loadfce 4:0:6579450:2 3 7
/dll vertigon.dll loadfce 5:0:6579450:3 8 7
/dll vertigon.dll loadfce 6:0:6579450:3 4 8
/dll vertigon.dll loadfce 7:0:6579450:4 5 8
/dll vertigon.dll loadfce 8:0:6579450:4 1 5
/dll vertigon.dll loadfce 9:0:6608122:5 10 9
/dll vertigon.dll loadfce 10:0:6608122:5 6 10
/dll vertigon.dll loadfce 11:0:6608122:6 11 10
/dll vertigon.dll loadfce 12:0:6608122:6 7 11
/dll vertigon.dll loadfce 13:0:6608122:7 12 11
/dll vertigon.dll loadfce 14:0:6608122:7 8 12
/dll vertigon.dll loadfce 15:0:6608122:8 9 12
/dll vertigon.dll loadfce 16:0:6608122:8 5 9
/dll vertigon.dll loadfce 17:0:6617775:9 14 13
/dll vertigon.dll loadfce 18:0:6617775:9 10 14
/dll vertigon.dll loadfce 19:0:6617775:10 15 14
/dll vertigon.dll loadfce 20:0:6617775:10 11 15
/dll vertigon.dll loadfce 21:0:6617775:11 16 15
/dll vertigon.dll loadfce 22:0:6617775:11 12 16
/dll vertigon.dll loadfce 23:0:6617775:12 13 16
/dll vertigon.dll loadfce 24:0:6617775:12 9 13
/dll vertigon.dll loadfce 25:0:9108068:13 18 17
/dll vertigon.dll loadfce 26:0:9108068:13 14 18
/dll vertigon.dll loadfce 27:0:9108068:14 19 18
/dll vertigon.dll loadfce 28:0:9108068:14 15 19
/dll vertigon.dll loadfce 29:0:9108068:15 20 19
/dll vertigon.dll loadfce 30:0:9108068:15 16 20
/dll vertigon.dll loadfce 31:0:9108068:16 17 20
/dll vertigon.dll loadfce 32:0:9108068:16 13 17
/dll vertigon.dll loadfce 33:0:16448100:17 22 21
/dll vertigon.dll loadfce 34:0:16448100:17 18 22
/dll vertigon.dll loadfce 35:0:16448100:18 23 22
/dll vertigon.dll loadfce 36:0:16448100:18 19 23
/dll vertigon.dll loadfce 37:0:16448100:19 24 23
/dll vertigon.dll loadfce 38:0:16448100:19 20 24
/dll vertigon.dll loadfce 39:0:16448100:20 21 24
/dll vertigon.dll loadfce 40:0:16448100:20 17 21
/dll vertigon.dll loadfce 41:0:16419428:21 26 25
/dll vertigon.dll loadfce 42:0:16419428:21 22 26
/dll vertigon.dll loadfce 43:0:16419428:22 27 26
/dll vertigon.dll loadfce 44:0:16419428:22 23 27
/dll vertigon.dll loadfce 45:0:16419428:23 28 27
/dll vertigon.dll loadfce 46:0:16419428:23 24 28
/dll vertigon.dll loadfce 47:0:16419428:24 25 28
/dll vertigon.dll loadfce 48:0:16419428:24 21 25
/dll vertigon.dll loadfce 49:0:16409775:25 30 29
/dll vertigon.dll loadfce 50:0:16409775:25 26 30
/dll vertigon.dll loadfce 51:0:16409775:26 31 30
/dll vertigon.dll loadfce 52:0:16409775:26 27 31
/dll vertigon.dll loadfce 53:0:16409775:27 32 31
/dll vertigon.dll loadfce 54:0:16409775:27 28 32
/dll vertigon.dll loadfce 55:0:16409775:28 29 32
/dll vertigon.dll loadfce 56:0:16409775:28 25 29
/dll vertigon.dll loadfce 57:0:13919482:29 2 1
/dll vertigon.dll loadfce 58:0:13919482:29 30 2
/dll vertigon.dll loadfce 59:0:13919482:30 3 2
/dll vertigon.dll loadfce 60:0:13919482:30 31 3
/dll vertigon.dll loadfce 61:0:13919482:31 4 3
/dll vertigon.dll loadfce 62:0:13919482:31 32 4
/dll vertigon.dll loadfce 63:0:13919482:32 1 4
/dll vertigon.dll loadfce 64:0:13919482:32 29 1
/clear @view
/drawrect -nrf @view 0 1 0 0 400 300
/clear @buf
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 3 0 2 265 0.939693 -0.196175 0.280166 0 -0.819152 -0.573576 0.34202 0.538986 -0.769751 0 0 0 0 0 -4.5 -0.4 -0.6 -1 40 20
/clear @view
/drawrect -nrf @view 0 1 0 0 400 300
/clear @buf
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 1 0 0 265 0.939693 -0.196175 0.280166 0 -0.819152 -0.573576 0.34202 0.538986 -0.769751 0 0 0 0 0 -4.5 -0.4 -0.6 -1 40 20
/clear @view
/drawrect -nrf @view 0 1 0 0 400 300
/clear @buf
/dll vertigon.dll dobjbuf @buf @view 8421504 1 200 150 0 2 0 3 265 0.939693 -0.196175 0.280166 0 -0.819152 -0.573576 0.34202 0.538986 -0.769751 0 0 0 0 0 -4.5 -0.4 -0.6 -1 40 20
