#pragma once
// Hands a file or a web address to the desktop's default program, never through a shell.

// pszTarget is a path in the file system's bytes or an http(s) address.
void ShellOpen(const char* pszTarget);
