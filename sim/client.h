// A second client of the host's channel (Windows): a thread of vhost.exe
// that sends its own commands and evaluations through the mapping "mIRC" and
// the mutex "mIRC_SendMessage", as another program beside the library would.
#pragma once

#include <windows.h>

#include <string>

std::string clientstart(HWND host);                      // starts the thread; an error or ""
std::string clientstop(const std::string& file);         // stops it, checks what crossed, figures into file; an error or ""
bool clientmsg(UINT msg, LRESULT* r);                     // the host's side of one of its messages: false if it is none of the client's
void clientpause();                                       // the client holds nothing until clientresume (answering it meanwhile)
void clientresume();
void pumpwait(HANDLE h, DWORD ms);                        // waits for h, answering messages that other threads send meanwhile
std::string clientcommand(HWND host, const std::string& text); // one exchange: the host performs text while the client holds the mutex
std::string clienthold(HWND host, DWORD ms);              // the mutex taken and held ms (or until clientrelease), nothing sent
std::string clientnext(DWORD ms);                         // waits behind the next call's first exchange, at most ms for the mutex
void clientanswered();                                    // the host has answered an exchange of a call (for clientnext)
std::string clientrelease();                              // an error if the hold ran out first, or the waiting client got nothing
bool clientholds();                                       // a client of one exchange holds the channel
extern int calling;                                       // a procedure call is in progress
