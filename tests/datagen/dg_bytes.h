// Byte buffers and files for the test data generator: little-endian
// writers, patching a field in place, and writing a file below a folder given
// a Windows-style relative path (the form the client uses for its data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using DgBytes = std::vector<uint8_t>;

// Append one value, little-endian.
void dgPutU8(DgBytes& out, uint8_t v);
void dgPutU16(DgBytes& out, uint16_t v);
void dgPutU32(DgBytes& out, uint32_t v);
void dgPutI32(DgBytes& out, int32_t v);

// Overwrite the 4 bytes at offset with v, little-endian (for tests that
// damage a field on purpose). Throws std::out_of_range past the end.
void dgSetU32(DgBytes& bytes, size_t offset, uint32_t v);
// Read back a little-endian value. Throws std::out_of_range past the end.
uint32_t dgGetU32(const DgBytes& bytes, size_t offset);

// The host path of a Windows-style relative path below root: backslashes
// become slashes, the letter case is kept ("Bin\\ORB2\\x.bin" gives
// root/Bin/ORB2/x.bin).
std::string dgHostPath(const std::string& root, const std::string& windowsPath);

// Writes bytes to path, creating the missing parent folders. Returns true,
// or false with a reason in *error (when error is not null).
bool dgWriteFile(const std::string& path, const DgBytes& bytes, std::string* error);
bool dgWriteTextFile(const std::string& path, const std::string& text, std::string* error);
// Creates a folder and its missing parents; true when it exists afterwards.
bool dgMakeFolder(const std::string& path, std::string* error);
