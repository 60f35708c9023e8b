// Between the cases of a test program. CTest runs each case in a process of
// its own; run directly, a program runs all its cases in one process, so
// after every case the process is put back as a fresh one finds it: the
// client's state (client_reset.cpp, in the programs that link the client),
// then the platform layer (platReset), the environment and the working
// folder. The program's main (test_main.cpp) runs these resets.
#pragma once

// Adds a reset: atStart runs once before the first case (it may note what a
// fresh process holds; null for nothing), afterCase after every case,
// before the platform layer's reset. Resets run in the order added. Returns
// 1, so that a file can add its reset from a static initialiser.
int addCaseReset(void (*atStart)(void), void (*afterCase)(void));
