/*
 * Runs the client as a child process and collects what it writes to its standard error, within a
 * time limit. Starting hands back the process number and the read end of a pipe; finishing drains
 * that pipe, reaps the child and resets both to -1. Each successful start needs one finish, or the
 * descriptor stays open and the ended child stays a zombie.
 */
#include "client_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

RunningProgram startClientProgram(const std::vector<std::string>& args)
{
    RunningProgram program;
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of other programs started meanwhile; the copy made on
    // descriptor 2 does not carry the flag and survives.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return program;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigemptyset(&none);
    // Ignored and blocked signals are inherited across exec, so both are reset here; otherwise
    // SIGINT or SIGTERM might never reach the client.
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::vector<char*> argv;
    std::string path = TOVI_CLIENT_PROGRAM;
    argv.push_back(path.data());
    // The argument array points into these strings, so they must stay alive and unchanged in
    // number until the spawn returns.
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end, the reader would never see the end of the pipe.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return program;
    }
    program.pid = pid;
    program.errorsFd = pipeFds[0];
    return program;
}

ProgramRun finishClientProgram(RunningProgram* program, int seconds)
{
    ProgramRun run;
    if (program->pid < 0)
        return run;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long deadline = (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000 + (long long)seconds * 1000;
    bool killed = false;
    char buf[4096];
    // Reading comes before waiting, since a child that fills the pipe would block and never exit.
    for (;;) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        long long left = deadline - ((long long)now.tv_sec * 1000 + now.tv_nsec / 1000000);
        if (left <= 0) {
            kill(program->pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd p = {program->errorsFd, POLLIN, 0};
        // Waits at most a second at a time, then checks the deadline again.
        int ready = poll(&p, 1, (int)(left < 1000 ? left : 1000));
        if (ready < 0)
            break;
        if (ready == 0)
            continue;
        ssize_t n = read(program->errorsFd, buf, sizeof buf);
        if (n <= 0)
            break;   // the program and everything it started closed the pipe
        run.errors.append(buf, (size_t)n);
    }
    close(program->errorsFd);
    program->errorsFd = -1;
    int status = 0;
    waitpid(program->pid, &status, 0);
    program->pid = -1;
    // After a timeout the exit code keeps its default, even if the child exited just before the
    // kill; a kill that took effect shows as SIGKILL in the signal field.
    if (WIFEXITED(status) && !killed)
        run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

ProgramRun runClientProgram(const std::vector<std::string>& args)
{
    RunningProgram program = startClientProgram(args);
    return finishClientProgram(&program);
}
