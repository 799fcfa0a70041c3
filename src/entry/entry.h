// Program entry: the resident start with its single-instance guard, or one switch and the end.
#pragma once

#include <string>

#include "app/context.h"

namespace nf {

constexpr std::string_view kMutexName = "Nightfall for Windows..._APPLICATION_MUTEX";

enum class EntryResult {
    Exit,         // a switch was carried out, or another copy is resident
    RunResident,  // load the main window and run its message loop
};

// The arguments after the program name, as Windows passes the whole command line: the program
// name (quoted or not) and the one blank after it are dropped, everything else is kept.
std::string ArgumentsOf(const std::string& commandLine);

EntryResult ProgramEntry(Context& ctx, const std::string& arguments);
bool IsFirstInstance(ProcessApi& process, const std::string& name);
void DispatchSwitch(Context& ctx, const std::string& text);
void ShowUsage(Context& ctx, const std::string& text);
// The usage text for an executable name (without extension); text non-empty adds the
// unrecognised-flag line.
std::string UsageText(const std::string& exeName, const std::string& text);

}  // namespace nf
