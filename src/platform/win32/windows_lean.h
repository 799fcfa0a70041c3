// <windows.h> for the Win32 layer. Its macros would turn the platform interface's method names
// (MessageBox, PostMessage, RegOpenKey...) into their ANSI or wide forms, so they are dropped
// here; the layer calls the ANSI forms by their full names.
#pragma once

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#undef GetVersionEx
#undef GetUserName
#undef GetModuleFileName
#undef RegOpenKey
#undef RegOpenKeyEx
#undef RegCreateKey
#undef RegQueryValueEx
#undef RegSetValueEx
#undef RegDeleteValue
#undef RegDeleteKey
#undef RegEnumValue
#undef LookupPrivilegeValue
#undef CreateMutex
#undef GetClassName
#undef PostMessage
#undef MessageBox
#undef ShellExecute
#undef CreateProcess
#undef FormatMessage
#undef GetLocaleInfo
#undef GetDateFormat
#undef InitiateSystemShutdown
#undef AbortSystemShutdown
#undef RegEnumKey
#undef GetTempPath
#undef GetSystemDirectory
#undef GetWindowsDirectory
#undef FindFirstFile
#undef FindNextFile
#undef GetFileAttributes
#undef SetFileAttributes
#undef RemoveDirectory
#undef DeleteFile
#undef SetDlgItemText
#undef SystemParametersInfo
