// Leaks inside the desktop's message bus library, which SDL starts and never
// shuts down, are not ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
