// Generated files shared by the cases of one test program. The first case
// that needs a set has the generator write it once into a folder beside the
// program; every case then has the files in its own working folder: the
// small ones copied, the large ones (graphics, music) hard links to the
// set's, which the client only reads. A case may replace any file (remove
// it, or write a new one in its place), but must not write into a large one:
// that would change the set for every case (changedSharedFile finds it). The folder is keyed to the program's
// file (its size and time), so a rebuilt program, whose generator may have
// changed, writes its sets afresh.
#pragma once

#include <functional>
#include <string>

// Copies the set named key into the working folder, having write() make it
// first (into the folder it is given) when no program run has yet. Returns
// false when write() failed or the files could not be copied; a failed copy
// says why in *error (a full disk, say), when error is given.
bool copyGeneratedFiles(const std::string& key, const std::function<bool(const std::string& folder)>& write,
                        std::string* error = nullptr);

// The first file of the shared sets that a link in the current case's
// folder leads to and that has changed since it was linked (a case wrote
// into it), or "". A changed set is removed, so the next case that needs it
// has it written afresh. Forgets the current case's links.
std::string changedSharedFile(void);

// Makes the file at path one of the case's own (a copy in its place) when it
// is a link into a generated set, so that the case may change it in place
// (grow or cut it). False when it could not be copied.
bool unshareFile(const std::string& path);
