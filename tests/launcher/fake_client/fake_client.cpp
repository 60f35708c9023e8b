// A stand-in for the client: writes its arguments, one a line, then its
// working folder after a "cwd=" line, to the file named by FAKE_CLIENT_OUTPUT
// (written aside and renamed, so a reader never sees half of it).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    const char* output = getenv("FAKE_CLIENT_OUTPUT");
    if (output == nullptr)
        return 2;
    std::string partial = std::string(output) + ".part";
    FILE* f = fopen(partial.c_str(), "wb");
    if (f == nullptr)
        return 3;
    for (int i = 0; i < argc; ++i)
        fprintf(f, "%s\n", argv[i]);
    char cwd[4096];
    fprintf(f, "cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
    fclose(f);
    return rename(partial.c_str(), output) == 0 ? 0 : 4;
}
