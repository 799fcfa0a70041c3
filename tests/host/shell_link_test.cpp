/*
 * Checks how actions are exported as batch-file lines and desktop shortcuts against the simulated
 * OS. BatchLine formats one command line, AppendBatchLine adds it to a file, AskFileName and
 * FileDialogFilter shape the save and open dialogs, and CreateActionBatchFile and ActionShortcut
 * tie these to the context. The shutdown form's tray menu and Browse button are driven at the end
 * to show they reach the same writers. Each test first queues dialog answers, files and expected
 * message boxes, then calls in, then reads back file contents, recorded dialogs and the call log.
 */
#include "shell/shell_link.h"

#include "actions/catalogue.h"
#include "fixture.h"
#include "mainwindow/frm_shutdown.h"

namespace nf::test {
namespace {

using namespace std::string_literals;

// Every test starts on the NT family with a desktop special folder and an existing C:\Tools
// folder, so dialogs that answer paths there succeed unless a test removes something.
class ShellLinkTest : public SimTest {
protected:
    ShellLinkTest() {
        ctx.state.IsNT = true;
        os.specialFolders[kCsidlDesktop] = "C:\\Documents and Settings\\jsmith\\Desktop";
        os.AddFolder("C:\\Tools");
    }
    // Fails any test that leaves a simulated file open before the base teardown runs, so the
    // writers must close their files on error paths as well.
    void TearDown() override {
        EXPECT_EQ(os.openFileCount(), 0u) << "a file was left open";
        SimTest::TearDown();
    }
    // Absent files read as the text "(missing)", so a failed comparison shows that the file is
    // absent instead of looking like an empty file.
    std::string Content(const std::string& path) const {
        const sim::SimFile* f = os.FindItem(path);
        return f ? f->content : "(missing)";
    }
};

// Quotes are added only when the path has a space, every line ends in CRLF, and the action index
// picks the switch, e.g. kForceLogOff gives /flogoff and kRestart gives /restart.
TEST(BatchLine, PathQuotedOnlyWhenItHoldsABlank) {
    EXPECT_EQ(BatchLine("C:\\Tools\\nightfall.exe", kForceLogOff),
              "C:\\Tools\\nightfall.exe /flogoff\r\n");
    EXPECT_EQ(BatchLine("C:\\Program Files\\Nightfall\\nightfall.exe", kRestart),
              "\"C:\\Program Files\\Nightfall\\nightfall.exe\" /restart\r\n");
}

// The dialog is shown again on each call and both calls answer the same file, so the second call
// appends and the file ends with two identical lines.
TEST_F(ShellLinkTest, BatchFileAsksWhereAndAppendsOneLineEachTime) {
    os.moduleFileName = "C:\\Tools\\nightfall.exe";
    os.fileDialogAnswers = {"C:\\Tools\\off.cmd", "C:\\Tools\\off.cmd"};
    CreateActionBatchFile(ctx, kForceLogOff);
    CreateActionBatchFile(ctx, kForceLogOff);
    EXPECT_EQ(Content("C:\\Tools\\off.cmd"),
              "C:\\Tools\\nightfall.exe /flogoff\r\nC:\\Tools\\nightfall.exe /flogoff\r\n");

    // The first recorded dialog is a save dialog opened at the drive root with the .cmd entry
    // first, as this is the NT family.
    const sim::ShownFileDialog& d = os.fileDialogs.at(0);
    EXPECT_FALSE(d.open);
    EXPECT_EQ(d.title, "Create Batch File");
    EXPECT_EQ(d.initialDir, "C:\\");
    EXPECT_EQ(d.defaultExtension, "cmd");
    EXPECT_EQ(d.filter,
              "Windows NT Command Script (*.cmd)\0*.cmd\0"
              "MS-DOS Batch File (*.bat)\0*.bat\0All Files (*.*)\0*.*\0\0"s);
    // Only path-must-exist is set, so the user may name a file that does not exist yet; the append
    // then creates it.
    EXPECT_EQ(d.flags, kOfnPathMustExist);  // a new file is allowed
    // The pattern is padded with blanks to fill the name buffer: "*.cmd" is 5 characters, plus 250
    // blanks makes 255, leaving one place of the 256 for the terminator.
    EXPECT_EQ(d.initialFile, "*.cmd" + std::string(250, ' '));
    EXPECT_EQ(d.fileSize, 256u);
    EXPECT_EQ(d.fileTitleSize, 256u);
}

// On the 9x family the .bat entry comes first and bat is the default extension. An empty answer
// stands for a cancelled dialog and yields an empty name.
TEST_F(ShellLinkTest, FileDialogsByModeAndFamily) {
    ctx.state.Is9x = true;
    ctx.state.IsNT = false;
    os.fileDialogAnswers = {"", ""};
    // The last argument picks the dialog kind: false records a save dialog, true an open dialog
    // titled Select File that also requires the file to exist and defaults to exe.
    EXPECT_EQ(AskFileName(ctx, 0x77, "C:\\", false), "");
    EXPECT_EQ(AskFileName(ctx, 0x77, "C:\\", true), "");
    const sim::ShownFileDialog& save = os.fileDialogs.at(0);
    EXPECT_EQ(save.defaultExtension, "bat");
    EXPECT_EQ(save.filter,
              "MS-DOS Batch File (*.bat)\0*.bat\0"
              "Windows NT Command Script (*.cmd)\0*.cmd\0All Files (*.*)\0*.*\0\0"s);
    const sim::ShownFileDialog& open = os.fileDialogs.at(1);
    EXPECT_TRUE(open.open);
    EXPECT_EQ(open.owner, 0x77u);
    EXPECT_EQ(open.title, "Select File");
    EXPECT_EQ(open.defaultExtension, "exe");
    EXPECT_EQ(open.flags, kOfnPathMustExist | kOfnFileMustExist);
    // rfind at position 0 is a prefix test. The open filter starts with the Application entry and
    // then keeps the family's order, as the NT call on the next line shows.
    EXPECT_EQ(open.filter.rfind("Application\0*.exe\0MS-DOS Batch File (*.bat)\0"s, 0), 0u);
    EXPECT_EQ(FileDialogFilter(true, false).rfind("Application\0*.exe\0Windows NT"s, 0), 0u);
}

// The new line always starts on a line of its own: text that does not end in CRLF gets one first.
// Read-only and hidden bits are lifted for the write and restored after it.
TEST_F(ShellLinkTest, BatchLineStartsANewLineAndAttributesAreRestored) {
    const std::string line = "C:\\Tools\\nightfall.exe /restart\r\n";
    struct Case {
        std::string before;
        std::uint32_t attributes;
        std::string after;
    };
    const Case cases[] = {
        {"", 0, line},
        {"@echo off", 0, "@echo off\r\n" + line},
        {"@echo off\r\n", 0, "@echo off\r\n" + line},
        {"@echo off", kFileAttributeReadOnly | kFileAttributeHidden, "@echo off\r\n" + line},
        {"x", kFileAttributeReadOnly, "x\r\n" + line},
    };
    for (const Case& c : cases) {
        // AddFile replaces the file each round, and clearing the call log leaves only this
        // append's calls for the check below.
        os.AddFile("C:\\Tools\\b.bat", c.before, c.attributes);
        os.calls.clear();
        EXPECT_TRUE(AppendBatchLine(os, "C:\\Tools\\b.bat", line));
        EXPECT_EQ(Content("C:\\Tools\\b.bat"), c.after) << c.before;
        EXPECT_EQ(os.GetFileAttributes("C:\\Tools\\b.bat"), c.attributes) << c.attributes;
        // In the cases without the read-only bit, which here are the ones with no attributes at
        // all, the file is written without any SetFileAttributes call.
        if (!(c.attributes & kFileAttributeReadOnly)) {
            EXPECT_TRUE(CallsStartingWith("SetFileAttributes").empty());
        }
    }
}

// A file that is in use and a path in a missing folder both fail. Each failure shows one error box
// with the path on its second line, checked in order with the style and title given to Expect. The
// third, cancelled dialog writes nothing and shows no box.
TEST_F(ShellLinkTest, BatchFileThatCannotBeWrittenIsNamedInAnErrorBox) {
    os.AddFile("C:\\Tools\\held.cmd", "keep");
    // The disk map is keyed by the upper-cased path, so the in-use flag is set through that form
    // of the name.
    os.disk["C:\\TOOLS\\HELD.CMD"].inUse = true;
    os.fileDialogAnswers = {"C:\\Tools\\held.cmd", "C:\\Missing\\new.cmd", ""};
    os.Expect("The batch file could not be written:\r\nC:\\Tools\\held.cmd", 0x10,
              "Nightfall for Windows");
    os.Expect("The batch file could not be written:\r\nC:\\Missing\\new.cmd", 0x10,
              "Nightfall for Windows");
    CreateActionBatchFile(ctx, kShutDown);
    CreateActionBatchFile(ctx, kShutDown);
    CreateActionBatchFile(ctx, kShutDown);  // cancelled: nothing, no box
    EXPECT_EQ(Content("C:\\Tools\\held.cmd"), "keep");
    EXPECT_FALSE(os.Exists("C:\\Missing\\new.cmd"));
}

// ActionShortcut only builds the link description. The .LNK file goes in the desktop folder under
// the action's name, the target is the module path, and the working directory is that path's
// folder. The icon file and index depend on the action and on the Windows version's system folder.
TEST_F(ShellLinkTest, ShortcutFieldsByActionAndFamily) {
    auto link = ActionShortcut(ctx, kRestart);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->linkFile, "C:\\Documents and Settings\\jsmith\\Desktop\\Restart.LNK");
    EXPECT_EQ(link->target, "C:\\Program Files\\Nightfall\\nightfall.exe");
    EXPECT_EQ(link->workingDirectory, "C:\\Program Files\\Nightfall");
    EXPECT_EQ(link->arguments, "/restart");
    EXPECT_EQ(link->description, "Restart Windows");
    EXPECT_EQ(link->showCommand, 5);
    EXPECT_EQ(link->iconFile, "C:\\WINDOWS\\system32\\shell32.dll");
    EXPECT_EQ(link->iconIndex, 27);

    struct Case {
        sim::WinVersion version;
        int index;
        std::string iconFile;
        int iconIndex;
    };
    const Case cases[] = {
        {sim::WinVersion::WinXP, kLockWorkstation, "C:\\WINDOWS\\system32\\shell32.dll", 47},
        {sim::WinVersion::Win98, kLockWorkstation, "C:\\WINDOWS\\SYSTEM\\shdocvw.dll", 22},
        {sim::WinVersion::Win98, kForcePowerOff, "C:\\WINDOWS\\SYSTEM\\shell32.dll", 27},
        {sim::WinVersion::WinXP, kForceLogOff, "C:\\WINDOWS\\system32\\shell32.dll", 44},
        {sim::WinVersion::Win95, kStandby, "C:\\WINDOWS\\SYSTEM\\shell32.dll", 25},
        {sim::WinVersion::Win2000, kForceHibernate, "C:\\WINDOWS\\system32\\shell32.dll", 25},
    };
    for (const Case& c : cases) {
        os.SetVersion(c.version);
        // Is9x is derived from the simulated version so that the family flag matches the system
        // folder. On the 9x family, lock uses shdocvw.dll rather than shell32.dll.
        ctx.state.Is9x = os.Is9xFamily();
        link = ActionShortcut(ctx, c.index);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->iconFile, c.iconFile) << c.index;
        EXPECT_EQ(link->iconIndex, c.iconIndex) << c.index;
    }

    os.moduleFileName = "C:\\nightfall.exe";
    EXPECT_EQ(ActionShortcut(ctx, kShutDown)->workingDirectory, "C:\\");
}

// Without a desktop special folder there is nowhere to put the link, so SaveShellLink is never
// called.
TEST_F(ShellLinkTest, NoShortcutWithoutADesktopFolder) {
    os.specialFolders.erase(kCsidlDesktop);
    CreateActionShortcut(ctx, kShutDown);
    EXPECT_TRUE(CallsStartingWith("SaveShellLink").empty());
}

// Menu command ids are a base plus the action index: kCmdShell + kForceRestart saves one link with
// /frestart, and kCmdCreateBatch + kRestart writes a quoted batch line. MenuBusy must be clear
// again after the handler returns.
TEST_F(ShellLinkTest, TrayMenusAndBrowseReachTheWriters) {
    frmShutDown form{ctx};
    form.OnMenuCommand(kCmdShell + kForceRestart);
    ASSERT_EQ(os.shellLinks.size(), 1u);
    EXPECT_EQ(os.shellLinks.begin()->second.arguments, "/frestart");

    os.fileDialogAnswers = {"C:\\Tools\\r.cmd"};
    form.OnMenuCommand(kCmdCreateBatch + kRestart);
    EXPECT_EQ(Content("C:\\Tools\\r.cmd"),
              "\"C:\\Program Files\\Nightfall\\nightfall.exe\" /restart\r\n");
    EXPECT_FALSE(ctx.state.MenuBusy);

    // The run-command box is ticked before browsing. Two answers are queued: a file for the first
    // click and a cancel for the second.
    form.pages.chkRunCmd.SetValue(true);
    os.fileDialogAnswers = {"C:\\Tools\\backup.exe", ""};
    form.pages.cmdBrowse.Click();
    EXPECT_EQ(form.pages.txtCommand.text, "C:\\Tools\\backup.exe");
    form.focus.clear();
    form.pages.cmdBrowse.Click();  // cancelled: the text stays, the focus still returns
    EXPECT_EQ(form.pages.txtCommand.text, "C:\\Tools\\backup.exe");
    EXPECT_EQ(form.focus, "txtCommand");
    EXPECT_EQ(os.fileDialogs.back().title, "Select File");
}

}  // namespace
}  // namespace nf::test
