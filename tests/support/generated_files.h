// Generated files shared by the cases of one test program. The first case
// that needs a set has the generator write it once into a folder beside the
// program; every case then copies the files into its own working folder,
// where it may change them freely. The folder is keyed to the program's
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
