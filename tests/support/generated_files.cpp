#include "generated_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The program's own folder of sets: "<program folder>/generated/<name>-<size>-<time>".
// Older folders of the same program (from before a rebuild) are removed when
// a new one is made. Empty when the program cannot be found or the folder
// not made.
std::string programSetsFolder()
{
    static std::string folder;
    static bool looked = false;
    if (looked)
        return folder;
    looked = true;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    struct stat st;
    if (ec || stat(program.c_str(), &st) != 0)
        return folder;
    std::string name = program.filename().string();
    char stamp[96];
    snprintf(stamp, sizeof stamp, "-%lld-%lld.%09ld", (long long)st.st_size, (long long)st.st_mtim.tv_sec,
             (long)st.st_mtim.tv_nsec);
    fs::path sets = program.parent_path() / "generated";
    fs::path own = sets / (name + stamp);
    if (!fs::is_directory(own, ec)) {
        for (const fs::directory_entry& e : fs::directory_iterator(sets, ec)) {
            std::string other = e.path().filename().string();
            if (other.compare(0, name.size() + 1, name + "-") == 0)
                fs::remove_all(e.path(), ec);
        }
        fs::create_directories(own, ec);
        if (!fs::is_directory(own, ec))
            return folder;
    }
    folder = own.string();
    return folder;
}

bool copyInto(const fs::path& from, const fs::path& to, std::string* error)
{
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec && error != nullptr)
        *error = "cannot copy " + from.string() + " into " + to.string() + ": " + ec.message();
    return !ec;
}

} // namespace

bool copyGeneratedFiles(const std::string& key, const std::function<bool(const std::string& folder)>& write,
                        std::string* error)
{
    std::string sets = programSetsFolder();
    if (sets.empty())
        return write(".");
    fs::path done = fs::path(sets) / key;
    std::error_code ec;
    if (!fs::is_directory(done, ec)) {
        // Written under a name of this process's own, then renamed into
        // place: cases that start side by side never see half a set.
        fs::path making = fs::path(sets) / (key + ".making-" + std::to_string(getpid()));
        fs::remove_all(making, ec);
        fs::create_directories(making, ec);
        if (ec && error != nullptr)
            *error = "cannot make " + making.string() + ": " + ec.message();
        if (ec || !write(making.string())) {
            fs::remove_all(making, ec);
            return false;
        }
        if (rename(making.c_str(), done.c_str()) != 0)
            fs::remove_all(making, ec);   // another case was first: its set is the same
    }
    return copyInto(done, fs::current_path(ec), error);
}
