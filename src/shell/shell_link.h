// mShellLink: batch files and desktop shortcuts that run one action through the program's
// command line, and the file dialog that the batch files share with the command's program
// chooser.
#pragma once

#include <optional>
#include <string>

#include "app/context.h"

namespace nf {

// The line that runs an action: the program's path (quoted when it holds a blank, or the
// command interpreter would split it), one blank, the switch, CR LF.
std::string BatchLine(const std::string& exePath, int index);
// Appends text to the file, after a CR LF when the file does not already end a line. Only the
// read-only attribute is lifted for the write; the file's attributes are put back after it.
// False when the file cannot be opened or written.
bool AppendBatchLine(FilesApi& files, const std::string& path, const std::string& line);
// Asks for the file, then appends the action's line to it; says so when it cannot.
void CreateActionBatchFile(Context& ctx, int index);

// What the shortcut for an action holds; nothing when the desktop folder is unknown (the file
// would land in the root of the current drive).
std::optional<ShellLinkFields> ActionShortcut(Context& ctx, int index);
// Writes the action's shortcut on the desktop; any failure ends it silently.
void CreateActionShortcut(Context& ctx, int index);

// The chosen path, or empty text when the user cancels. Open mode is the program chooser
// ("Select File"), otherwise the batch-file saver ("Create Batch File").
std::string AskFileName(Context& ctx, Handle owner, const std::string& firstFolder, bool openMode);
// The filter text of the dialog, by mode and family, with its NULs.
std::string FileDialogFilter(bool openMode, bool is9x);
// The system directory, or empty text.
std::string GetSystemFolder(FilesApi& files);

}  // namespace nf
