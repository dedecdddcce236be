; Drawing into a window that does not exist.
/drawline -nr @nowhere 0 1 0 0 1 1
/echo -s not reached
