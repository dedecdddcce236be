; Window names begin with @: a bare name is no window.
/window -p @view 0 0 10 10
/drawline -nr view 0 1 0 0 5 5
/echo -s not reached
