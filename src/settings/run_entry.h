// The text of the Run entry that starts the program at logon, and whether a stored one is right.
#pragma once

#include <string>

namespace nf {

// The executable's path, quoted when it holds a blank (or Windows tries "C:\Program.exe" first,
// which any user may have planted), then " /hide" in Silent Mode.
std::string RunEntryText(const std::string& exePath, bool hide);

// Whether a stored entry starts this executable, with or without " /hide" as wanted, in a form
// safe to keep. Quoted or not it names the same path, in any letter case; an unquoted path with
// a blank, as earlier builds wrote it, is recognised but not safe, so it is written again.
bool RunEntryCurrent(const std::string& stored, const std::string& exePath, bool hide);

}  // namespace nf
