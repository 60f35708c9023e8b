/*
 * Makes a file unreadable for the object's lifetime. The constructor clears the mode first and
 * touches the thread's capabilities only if the file still opens; the destructor undoes just the
 * steps that succeeded. Construction reports no failure, so callers ask unreadable() before
 * relying on it.
 */
#include "unreadable_file.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace {

struct Caps {
    __user_cap_header_struct header;
    // Version 3 splits the 64 capability bits over two 32-bit words.
    __user_cap_data_struct data[2];
};

bool readCaps(Caps* caps)
{
    caps->header.version = _LINUX_CAPABILITY_VERSION_3;
    caps->header.pid = 0;
    return syscall(SYS_capget, &caps->header, caps->data) == 0;
}

bool writeCaps(Caps* caps)
{
    caps->header.version = _LINUX_CAPABILITY_VERSION_3;
    caps->header.pid = 0;
    return syscall(SYS_capset, &caps->header, caps->data) == 0;
}

bool canOpen(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

} // namespace

UnreadableFile::UnreadableFile(const std::string& path) : path_(path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return;
    mode_ = st.st_mode & 07777;
    changedMode_ = chmod(path.c_str(), 0) == 0;
    if (!changedMode_ || !canOpen(path))
        return;
    Caps caps;
    if (!readCaps(&caps))
        return;
    savedEffective_[0] = caps.data[0].effective;
    savedEffective_[1] = caps.data[1].effective;
    // Both bits lie below 32, so only word 0 changes. The permitted set stays whole, which lets
    // the destructor raise them again.
    caps.data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    loweredCaps_ = writeCaps(&caps);
}

UnreadableFile::~UnreadableFile()
{
    if (loweredCaps_) {
        Caps caps;
        if (readCaps(&caps)) {
            caps.data[0].effective = savedEffective_[0];
            caps.data[1].effective = savedEffective_[1];
            writeCaps(&caps);
        }
    }
    if (changedMode_)
        chmod(path_.c_str(), mode_);
}

bool UnreadableFile::unreadable() const
{
    struct stat st;
    // The stat keeps a missing file from counting as unreadable.
    return stat(path_.c_str(), &st) == 0 && !canOpen(path_);
}
