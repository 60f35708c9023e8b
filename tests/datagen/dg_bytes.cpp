/*
 * Builds and reads little-endian byte buffers and writes buffers or texts to disk. The put
 * functions grow a buffer at its end, while the set and get functions work on four bytes that must
 * already exist. Both file writers go through writeBytes, which makes the parent folder first and
 * reports failure by returning false with an optional reason.
 */
#include "datagen/dg_bytes.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

void dgPutU8(DgBytes& out, uint8_t v)
{
    out.push_back(v);
}

void dgPutU16(DgBytes& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void dgPutU32(DgBytes& out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void dgPutI32(DgBytes& out, int32_t v)
{
    dgPutU32(out, static_cast<uint32_t>(v));
}

void dgSetU32(DgBytes& bytes, size_t offset, uint32_t v)
{
    // The subtraction cannot wrap once the first test has passed, whereas offset + 4 could for a
    // huge offset. With 10 bytes, offset 6 passes and 7 throws.
    if (offset > bytes.size() || bytes.size() - offset < 4)
        throw std::out_of_range("dgSetU32: offset past the end");
    for (int i = 0; i < 4; i++)
        bytes[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t dgGetU32(const DgBytes& bytes, size_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 4)
        throw std::out_of_range("dgGetU32: offset past the end");
    uint32_t v = 0;
    for (int i = 0; i < 4; i++)
        v |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return v;
}

std::string dgHostPath(const std::string& root, const std::string& windowsPath)
{
    std::string rel = windowsPath;
    for (char& c : rel)
        if (c == '\\')
            c = '/';
    if (root.empty())
        return rel;
    if (root.back() == '/')
        return root + rel;
    return root + "/" + rel;
}

bool dgMakeFolder(const std::string& path, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The folder's existence decides the result, so one that was already there counts as success;
    // ec only adds detail to the message.
    if (std::filesystem::is_directory(path))
        return true;
    if (error)
        *error = "cannot create folder " + path + (ec ? ": " + ec.message() : std::string());
    return false;
}

static bool writeBytes(const std::string& path, const char* data, size_t size, std::string* error)
{
    // A bare file name has an empty parent, and then no folder is made.
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !dgMakeFolder(parent.string(), error))
        return false;
    // A new file, not the old one rewritten: a file of the same name may be
    // a hard link to another folder's (tests link their sample sets).
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f)
        f.write(data, static_cast<std::streamsize>(size));
    // Closing flushes what is still buffered, so a write that fails only at that point is caught
    // by the test below.
    if (f)
        f.close();
    if (!f) {
        if (error)
            *error = "cannot write " + path;
        return false;
    }
    return true;
}

bool dgWriteFile(const std::string& path, const DgBytes& bytes, std::string* error)
{
    return writeBytes(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

bool dgWriteTextFile(const std::string& path, const std::string& text, std::string* error)
{
    return writeBytes(path, text.data(), text.size(), error);
}
