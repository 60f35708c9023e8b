// The client's entry: the start sequence up to the main loop.
#pragma once

// Runs the client with the command line given (the arguments after the
// program name, joined with single blanks); returns the exit code, 0.
int WinMain(const char* commandLine);
