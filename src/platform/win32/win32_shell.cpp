/*
 * Reaches shell32's functions through Shell lookups by name, so a missing export gives an error
 * result rather than a load failure. Folder locations come back as item lists from the shell's
 * allocator, and FreeItemList gives them back to that allocator. Shortcuts need COM. SaveShellLink
 * builds a ComLibrary that loads and initializes ole32 only for that call. It then creates the
 * shell link object, takes its IPersistFile, and lets WriteLink fill the fields and save the file.
 */
#include <vector>

#include "platform/win32/lookup.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/windows_lean.h"

namespace nf {

HRESULT SpecialFolderLocation(int csidl, LPITEMIDLIST& list) {
    using LocationFn = HRESULT(WINAPI*)(HWND, int, LPITEMIDLIST*);
    auto locate = Shell<LocationFn>("SHGetSpecialFolderLocation");
    // E_FAIL stands in for a missing export, so callers test a single HRESULT.
    return locate ? locate(nullptr, csidl, &list) : E_FAIL;
}

void FreeItemList(LPITEMIDLIST list) {
    // The shell's own allocator made the list: on 95/98/ME it is not OLE's until ole32 is loaded,
    // and asking shell32 for it keeps ole32 out of the program.
    if (!list) return;
    using MallocFn = HRESULT(WINAPI*)(IMalloc**);
    auto getMalloc = Shell<MallocFn>("SHGetMalloc");
    IMalloc* shellMalloc = nullptr;
    if (getMalloc && getMalloc(&shellMalloc) == S_OK && shellMalloc) {
        shellMalloc->Free(list);
        shellMalloc->Release();
    }
}

// The result is ShellExecute's HINSTANCE as an integer, where values above 32 mean success. A
// missing export returns SE_ERR_DLLNOTFOUND, which lies in the same error range.
std::intptr_t Win32Platform::ShellExecute(Handle owner, const char* verb, const std::string& file,
                                          const std::string& parameters, const char* directory,
                                          int show) {
    using ExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
    auto execute = Shell<ExecuteFn>("ShellExecuteA");
    if (!execute) return SE_ERR_DLLNOTFOUND;
    return reinterpret_cast<std::intptr_t>(execute(
        reinterpret_cast<HWND>(owner), verb, file.c_str(), parameters.c_str(), directory, show));
}

int Win32Platform::GetSpecialFolder(int csidl, char* buffer, std::uint32_t bufferLength) {
    // SHGetPathFromIDListA has no length argument and may write up to MAX_PATH characters, so a
    // smaller buffer is refused with 0 before anything is called.
    if (bufferLength < MAX_PATH) return 0;
    LPITEMIDLIST list = nullptr;
    // -1 means the folder could not be located. 0 means it was located but no path came back.
    // Nonzero means buffer holds the path.
    if (SpecialFolderLocation(csidl, list) != S_OK || !list) return -1;
    using PathFn = BOOL(WINAPI*)(LPCITEMIDLIST, LPSTR);
    auto path = Shell<PathFn>("SHGetPathFromIDListA");
    int result = path ? path(list, buffer) : 0;
    // The list is freed on every path once it has been obtained, including when the path lookup
    // failed.
    FreeItemList(list);
    return result;
}

// pFrom must be a list of names ended by two NULs, as SHFileOperation requires. All other fields
// stay zero: no owner window and no destination.
int Win32Platform::ShellFileOperation(std::uint32_t function, const char* from,
                                      std::uint16_t flags) {
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = function;
    operation.pFrom = from;
    operation.fFlags = flags;
    using OperationFn = int(WINAPI*)(LPSHFILEOPSTRUCTA);
    auto operate = Shell<OperationFn>("SHFileOperationA");
    // ERROR_DLL_NOT_FOUND is returned for a missing export, alongside SHFileOperation's own
    // nonzero failure codes.
    return operate ? operate(&operation) : ERROR_DLL_NOT_FOUND;
}

bool Win32Platform::EmptyRecycleBin(Handle owner, const char* root, std::uint32_t flags) {
    // shell32 has it from 4.71 on (Windows 98, or 95 and NT 4 with the desktop update).
    using EmptyFn = HRESULT(WINAPI*)(HWND, LPCSTR, DWORD);
    auto empty = Shell<EmptyFn>("SHEmptyRecycleBinA");
    if (!empty) return false;
    // The HRESULT is not examined, so true means only that the call was made.
    empty(reinterpret_cast<HWND>(owner), root, flags);
    return true;
}

void Win32Platform::AddToRecentDocs(std::uint32_t flags, const char* path) {
    using AddFn = void(WINAPI*)(UINT, LPCVOID);
    if (auto add = Shell<AddFn>("SHAddToRecentDocs")) add(flags, path);
}

namespace {

const CLSID kClsidShellLink = {0x00021401, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIidShellLinkA = {0x000214EE, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIidPersistFile = {0x0000010B, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// ole32 is loaded for the one call that needs COM and let go after it: the resident program
// does not carry it.
class ComLibrary {
public:
    // initialized_ becomes true only when all three exports exist and CoInitialize succeeds;
    // S_FALSE counts as success. Only then does the destructor call CoUninitialize, keeping the
    // two balanced. The module is freed whenever it was loaded.
    ComLibrary() : module_(::LoadLibraryA("ole32.dll")) {
        if (!module_) return;
        using InitFn = HRESULT(WINAPI*)(LPVOID);
        auto init = Function<InitFn>("CoInitialize");
        uninit_ = Function<UninitFn>("CoUninitialize");
        create_ = Function<CreateFn>("CoCreateInstance");
        initialized_ = init && uninit_ && create_ && SUCCEEDED(init(nullptr));
    }
    ~ComLibrary() {
        if (initialized_) uninit_();
        if (module_) ::FreeLibrary(module_);
    }
    // Copying is deleted because two copies would each uninitialize COM and free the module.
    ComLibrary(const ComLibrary&) = delete;
    ComLibrary& operator=(const ComLibrary&) = delete;

    // Fails at once when COM was not initialized. Objects are created in-process only.
    bool Create(REFCLSID clsid, REFIID iid, void** object) {
        return initialized_ &&
               SUCCEEDED(create_(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object));
    }

private:
    using UninitFn = void(WINAPI*)();
    using CreateFn = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
    template <typename Fn>
    Fn Function(const char* name) {
        // GetProcAddress's generic pointer goes through void* to become the wanted function type.
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module_, name)));
    }
    HMODULE module_;
    UninitFn uninit_ = nullptr;
    CreateFn create_ = nullptr;
    bool initialized_ = false;
};

// Each setter is applied in turn, and the first failure abandons the link before anything is
// saved.
bool WriteLink(IShellLinkA& link, IPersistFile& file, const ShellLinkFields& f) {
    if (FAILED(link.SetIconLocation(f.iconFile.c_str(), f.iconIndex))) return false;
    if (FAILED(link.SetPath(f.target.c_str()))) return false;
    if (FAILED(link.SetWorkingDirectory(f.workingDirectory.c_str()))) return false;
    if (FAILED(link.SetArguments(f.arguments.c_str()))) return false;
    if (FAILED(link.SetDescription(f.description.c_str()))) return false;
    if (FAILED(link.SetShowCmd(f.showCommand))) return false;
    // Brings the link's stored facts up to date; the target is this program, which exists.
    link.Resolve(nullptr, SLR_UPDATE);
    // IPersistFile::Save takes a wide path. The first call measures it including the NUL, since -1
    // means the NUL is counted: "C:\a.lnk" gives 9. The second call converts into a buffer of
    // exactly that size.
    int length = ::MultiByteToWideChar(CP_ACP, 0, f.linkFile.c_str(), -1, nullptr, 0);
    if (length <= 0) return false;
    std::vector<wchar_t> wide(static_cast<std::size_t>(length));
    if (::MultiByteToWideChar(CP_ACP, 0, f.linkFile.c_str(), -1, wide.data(), length) <= 0)
        return false;
    // FALSE asks the object not to take the saved file as its current file.
    return SUCCEEDED(file.Save(wide.data(), FALSE));
}

}  // namespace

bool Win32Platform::SaveShellLink(const ShellLinkFields& fields) {
    // com is declared first, so it is destroyed last. Both interfaces are released before COM is
    // uninitialized and ole32 is freed.
    ComLibrary com;
    IShellLinkA* link = nullptr;
    if (!com.Create(kClsidShellLink, kIidShellLinkA, reinterpret_cast<void**>(&link)) || !link)
        return false;
    IPersistFile* file = nullptr;
    bool saved = false;
    if (SUCCEEDED(link->QueryInterface(kIidPersistFile, reinterpret_cast<void**>(&file))) && file) {
        saved = WriteLink(*link, *file, fields);
        file->Release();
    }
    link->Release();
    return saved;
}

}  // namespace nf
