#include "generated_files.h"

#include "case_reset.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

// Files at least this large are linked into a case's folder, not copied:
// the graphic and animation data and the music, most of a set's bytes.
const uintmax_t LINK_FROM_BYTES = 64 * 1024;

struct LinkedFile {
    std::string set;
    std::string shared;
    off_t size;
    timespec modified;
};
// The files linked into the current case's folder, as they were.
std::vector<LinkedFile> CaseLinks;

bool copyInto(const fs::path& from, const fs::path& to, std::string* error)
{
    std::error_code ec;
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        fs::path target = to / it->path().lexically_relative(from);
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            continue;
        }
        struct stat st;
        if (stat(it->path().c_str(), &st) != 0) {
            ec = std::error_code(errno, std::generic_category());
            break;
        }
        fs::remove(target, ec);
        if ((uintmax_t)st.st_size >= LINK_FROM_BYTES) {
            fs::create_hard_link(it->path(), target, ec);
            if (!ec) {
                CaseLinks.push_back({from.string(), it->path().string(), st.st_size, st.st_mtim});
                continue;
            }
        }
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, ec);
        if (ec)
            break;
    }
    if (ec && error != nullptr)
        *error = "cannot copy " + from.string() + " into " + to.string() + ": " + ec.message();
    return !ec;
}

// A case that is no TempFolderTest is checked after it ends.
void checkAfterCase(void)
{
    std::string changed = changedSharedFile();
    if (!changed.empty())
        ADD_FAILURE() << "the case that just ended wrote into " << changed
                      << ", which its folder shares with other cases (a hard link to a generated set)";
}

const int added = addCaseReset(nullptr, checkAfterCase);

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

std::string changedSharedFile(void)
{
    std::string changed;
    for (const LinkedFile& f : CaseLinks) {
        struct stat st;
        if (stat(f.shared.c_str(), &st) != 0 || st.st_size != f.size || st.st_mtim.tv_sec != f.modified.tv_sec ||
            st.st_mtim.tv_nsec != f.modified.tv_nsec) {
            changed = f.shared;
            // The set is no longer what the generator wrote: the next case
            // that needs it has it written afresh.
            std::error_code ec;
            fs::remove_all(f.set, ec);
            break;
        }
    }
    CaseLinks.clear();
    return changed;
}

bool unshareFile(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    if (st.st_nlink < 2)
        return true;
    std::error_code ec;
    std::string copy = path + ".unshared";
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec || rename(copy.c_str(), path.c_str()) != 0) {
        fs::remove(copy, ec);
        return false;
    }
    return true;
}
