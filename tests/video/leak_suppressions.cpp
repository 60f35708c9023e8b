// The session bus library that SDL's video start-up loads keeps a buffer for
// the life of the process; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}
