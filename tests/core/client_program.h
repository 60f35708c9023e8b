// The built client program started by the tests, without a shell, in the
// current folder, with this process's environment.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1;    // -1 when it did not end by itself
    int signal = 0;       // the signal that ended it, if one did
    std::string errors;   // its standard error
};

struct RunningProgram {
    pid_t pid = -1;
    int errorsFd = -1;   // the reading end of its standard error
};

// Starts the client with the arguments; SIGINT and SIGTERM have their default
// actions in it, as in a program started from a terminal. pid is -1 when it
// could not be started.
RunningProgram startClientProgram(const std::vector<std::string>& args);
// Collects its standard error until it ends, and how it ended. A program
// still running after the time given is killed (exitCode -1, signal SIGKILL).
ProgramRun finishClientProgram(RunningProgram* program, int seconds = 120);
// Both: the whole run.
ProgramRun runClientProgram(const std::vector<std::string>& args);
