; So must the mutex.
/dll chanlib.dll leaklock
/echo -s not reached
