/*
 * Writes launchers for a single action. It either appends a command line to a batch file chosen in
 * a save dialog, or fills a shortcut record for the desktop and hands it to the shell. Both build
 * on the executable's path and the action's switch text from kActions. Both do nothing when the
 * index is not an action. AskFileName also serves as the program chooser in open mode, picking its
 * filter and default extension by mode and by system family.
 */
#include "shell/shell_link.h"

#include "actions/catalogue.h"
#include "app/texts.h"
#include "platform/probes.h"

namespace nf {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::uint32_t kDialogBufferLength = 255;

// The file dialog's filter expects each pair as the description, a NUL, the pattern and another
// NUL.
std::string Pair(std::string_view description, std::string_view pattern) {
    std::string out(description);
    out += '\0';
    out += pattern;
    out += '\0';
    return out;
}

// The executable's folder without its trailing "\", except at a drive root.
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('\\');
    if (slash == std::string::npos) return {};
    std::string folder = path.substr(0, slash);
    // "C:\Tools\nf.exe" gives "C:\Tools", but "C:\nf.exe" gives "C:\", because a bare "C:" would
    // mean the drive's current folder. A path with no backslash gives empty text.
    if (folder.size() == 2 && folder[1] == ':') folder += '\\';
    return folder;
}

}  // namespace

std::string BatchLine(const std::string& exePath, int index) {
    std::string program = exePath.find(' ') == std::string::npos ? exePath : '"' + exePath + '"';
    return program + " " + std::string(kActions[index].switchText) + std::string(kCrLf);
}

bool AppendBatchLine(FilesApi& files, const std::string& path, const std::string& line) {
    std::uint32_t attributes = files.GetFileAttributes(path);
    bool lifted = attributes != kInvalidFileAttributes && (attributes & kFileAttributeReadOnly);
    if (lifted) {
        std::uint32_t writable = attributes & ~kFileAttributeReadOnly;
        // Removing read-only from an attribute set that held only read-only leaves 0, so the
        // normal attribute is set instead.
        files.SetFileAttributes(path, writable ? writable : kFileAttributeNormal);
    }
    bool written = false;
    Handle file = files.OpenFileForAppend(path);
    if (file != kInvalidHandleValue) {
        std::string text = line;
        std::uint32_t end = files.SetFilePointer(file, 0, kFileEnd);
        // An empty file gets no leading CR LF. Otherwise the last byte is read, and anything other
        // than a line feed means the last line is still open.
        if (end != kInvalidSetFilePointer && end > 0 &&
            files.SetFilePointer(file, -1, kFileEnd) != kInvalidSetFilePointer) {
            char last = 0;
            std::uint32_t read = 0;
            if (files.ReadFile(file, &last, 1, read) && read == 1 && last != '\n')
                text = std::string(kCrLf) + text;
            end = files.SetFilePointer(file, 0, kFileEnd);
        }
        std::uint32_t count = 0;
        // A short write counts as a failure. The attributes are restored whether or not the write
        // succeeded.
        written =
            end != kInvalidSetFilePointer &&
            files.WriteFile(file, text.data(), static_cast<std::uint32_t>(text.size()), count) &&
            count == text.size();
        files.CloseFile(file);
    }
    if (lifted) files.SetFileAttributes(path, attributes);
    return written;
}

void CreateActionBatchFile(Context& ctx, int index) {
    if (!IsAction(index)) return;
    // Opens in save mode, starting in the root of drive C. An empty path means the dialog was
    // cancelled or failed.
    std::string path = AskFileName(ctx, ctx.state.mainWindow, "C:\\", false);
    if (path.empty()) return;
    if (!AppendBatchLine(ctx.files, path, BatchLine(GetExePath(ctx.process), index)))
        ctx.windows.MessageBox("The batch file could not be written:" + std::string(kCrLf) + path,
                               kMbIconError, kAppTitle);
}

std::optional<ShellLinkFields> ActionShortcut(Context& ctx, int index) {
    if (!IsAction(index)) return std::nullopt;
    std::string desktop = GetSpecialFolderPath(ctx.shell, kCsidlDesktop);
    if (desktop.empty()) return std::nullopt;
    if (desktop.back() == '\\') desktop.pop_back();
    const ActionInfo& action = kActions[index];
    // On the 9x family, the lock action's shortcut takes its icon from a different system file and
    // index.
    bool lock9x = index == kLockWorkstation && ctx.state.Is9x;
    std::string exe = GetExePath(ctx.process);
    ShellLinkFields f;
    f.linkFile = desktop + std::string(action.shortcutFile) + ".LNK";
    f.iconFile = GetSystemFolder(ctx.files) +
                 std::string(lock9x ? kLockIconFile9x : action.shortcutIconFile);
    f.iconIndex = lock9x ? kLockIconIndex9x : action.shortcutIconIndex;
    f.target = exe;
    f.workingDirectory = FolderOf(exe);
    f.arguments = std::string(action.switchText);
    f.description = std::string(action.shortcutDescription);
    f.showCommand = kSwShow;
    return f;
}

void CreateActionShortcut(Context& ctx, int index) {
    if (auto fields = ActionShortcut(ctx, index)) ctx.shell.SaveShellLink(*fields);
}

std::string FileDialogFilter(bool openMode, bool is9x) {
    std::string filter;
    if (openMode) filter += Pair("Application", "*.exe");
    std::string bat = Pair("MS-DOS Batch File (*.bat)", "*.bat");
    std::string cmd = Pair("Windows NT Command Script (*.cmd)", "*.cmd");
    // The family's own script type comes first, matching the default extension that save mode
    // picks in AskFileName: bat on 9x, cmd elsewhere.
    filter += is9x ? bat + cmd : cmd + bat;
    filter += Pair("All Files (*.*)", "*.*");
    // This extra NUL ends the list with the double NUL the dialog needs.
    filter += '\0';
    return filter;
}

std::string AskFileName(Context& ctx, Handle owner, const std::string& firstFolder, bool openMode) {
    bool is9x = ctx.state.Is9x;
    std::string filter = FileDialogFilter(openMode, is9x);
    std::string extension = openMode ? "exe" : is9x ? "bat" : "cmd";
    // Both buffers hold 255 characters and their terminator.
    std::string file = "*." + extension;
    file.resize(kDialogBufferLength, ' ');
    file.push_back('\0');
    std::string title(kDialogBufferLength + 1, '\0');

    FileDialogRecord record;
    record.owner = owner;
    record.filter = filter.c_str();
    record.defaultExtension = extension.c_str();
    record.file = file.data();
    record.fileSize = static_cast<std::uint32_t>(file.size());
    record.fileTitle = title.data();
    record.fileTitleSize = static_cast<std::uint32_t>(title.size());
    record.initialDir = firstFolder.c_str();
    record.title = openMode ? "Select File" : "Create Batch File";
    // A batch file may be new: only its folder has to exist.
    record.flags = openMode ? kOfnPathMustExist | kOfnFileMustExist : kOfnPathMustExist;
    // A result below 1 means the dialog was cancelled or failed, and both give empty text.
    if (ctx.dialogs.GetFileName(openMode, record) < 1) return {};
    return CutAtNul(file);
}

std::string GetSystemFolder(FilesApi& files) {
    std::string buffer(kDialogBufferLength, '\0');
    std::uint32_t length = files.GetSystemDirectory(buffer.data(), kDialogBufferLength);
    // 0 means the call failed. A length of 255 or more means the buffer was too small for the
    // path.
    if (length == 0 || length >= kDialogBufferLength) return {};
    return CutAtNul(buffer);
}

}  // namespace nf
