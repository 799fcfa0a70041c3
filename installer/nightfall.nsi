; The Nightfall installer and uninstaller. Built by scripts/package.sh:
;   makensis /DVERSION=2.03 /DPROGRAM=build/win32/nightfall.exe /DOUTFILE=... installer/nightfall.nsi
; An ANSI installer, so that it also runs on Windows 95, 98 and ME. It installs the 32-bit program,
; which runs on every Windows family; on a 64-bit Windows it goes to the 32-bit Program Files and
; the 32-bit registry view, where the 32-bit program keeps its settings.
;
; The installer writes no setting of the program and not its install marker ("Contact" under the
; Uninstall key): the program writes its first-run defaults and the marker at its first start.

!ifndef VERSION
  !error "VERSION is not defined (makensis /DVERSION=x.yy)"
!endif
!ifndef PROGRAM
  !error "PROGRAM is not defined (makensis /DPROGRAM=path/to/nightfall.exe)"
!endif
!ifndef OUTFILE
  !define OUTFILE "nightfall-setup-${VERSION}.exe"
!endif
!ifndef PROGRAM_ICON
  !define PROGRAM_ICON "../res/nightfall.ico"  ; makensis works from this folder
!endif
!ifndef FILEVERSION
  !define FILEVERSION "0.0.0.0"
!endif

Unicode false
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestSupportedOS all

!define PRODUCT "Nightfall for Windows"
!define PUBLISHER "Korvane"
!define WEBSITE "https://www.korvane.example/nightfall/"
!define EXE "nightfall.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Nightfall.lnk"
; The program's own keys, as it uses them (all under HKEY_LOCAL_MACHINE).
!define UNINSTALL_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Nightfall"
!define RUN_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Korvane\Nightfall"
!define OPTIONS_KEY "Software\Korvane\Nightfall\Options"
!define WINLOGON_KEY "SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon"
!define RESIDENT_CLASS "NightfallResidentWindow"
; How long a running copy gets to close, in steps of 100 ms.
!define CLOSE_STEPS 100

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Nightfall"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${FILEVERSION}"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${PUBLISHER}"

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!define MUI_ICON "${PROGRAM_ICON}"
!define MUI_UNICON "${PROGRAM_ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_NOAUTOCLOSE
!define MUI_UNFINISHPAGE_NOAUTOCLOSE

!define MUI_WELCOMEPAGE_TEXT "Setup will install ${PRODUCT} ${VERSION} on this computer.$\r$\n$\r$\n\
If Nightfall is running, Setup closes it and starts it again when the files are in place. \
Your settings are kept.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "Start Nightfall"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; Set when a copy was running before the files were replaced: it is started again after.
Var WasRunning
; The arguments to start it again with: "/hide" when it ran without a tray icon.
Var RestartArgs

; Asks the resident copy of the program, found by its window class, to close, and waits until its
; window is gone and its file can be written. Leaves 1 on the stack when it closed (or none ran),
; 0 when it is still running. Uses $0 to $2.
!macro CLOSE_RUNNING_COPY UN
Function ${UN}CloseRunningCopy
  FindWindow $0 "${RESIDENT_CLASS}"
  ${If} $0 <> 0
    ; A copy without a tray icon keeps its window handle as "hWnd"; it is started again the same way.
    ReadRegDWORD $1 HKLM "${OPTIONS_KEY}" "hWnd"
    ${If} $1 = $0
      StrCpy $RestartArgs "/hide"
    ${EndIf}
    StrCpy $WasRunning 1
    DetailPrint "Closing the running Nightfall..."
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=5000
  ${EndIf}
  StrCpy $2 0
  ${Do}
    FindWindow $0 "${RESIDENT_CLASS}"
    ${If} $0 = 0
      ; The window closes a moment before the process ends and lets go of its file.
      ${IfNot} ${FileExists} "$INSTDIR\${EXE}"
        Push 1
        Return
      ${EndIf}
      ClearErrors
      FileOpen $1 "$INSTDIR\${EXE}" a
      ${IfNot} ${Errors}
        FileClose $1
        Push 1
        Return
      ${EndIf}
    ${EndIf}
    IntOp $2 $2 + 1
    ${If} $2 >= ${CLOSE_STEPS}
      Push 0
      Return
    ${EndIf}
    Sleep 100
  ${Loop}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_COPY ""
!insertmacro CLOSE_RUNNING_COPY "un."

; Closes a running copy, asking the user to retry while it does not close; a silent run gives up.
!macro CLOSE_OR_ABORT UN
  ${Do}
    Call ${UN}CloseRunningCopy
    Pop $0
    ${If} $0 = 1
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Nightfall is still running and could not be closed.$\r$\nClose it, then click Retry." \
      /SD IDCANCEL IDRETRY +2
    Abort "Nightfall is still running."
  ${Loop}
!macroend

Function .onInit
  StrCpy $WasRunning 0
  StrCpy $RestartArgs ""
FunctionEnd

Section "Nightfall" SecProgram
  SectionIn RO
  SetShellVarContext all
  !insertmacro CLOSE_OR_ABORT ""

  SetOutPath "$INSTDIR"
  SetOverwrite on
  ClearErrors
  File "/oname=${EXE}" "${PROGRAM}"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Could not write $INSTDIR\${EXE}." /SD IDOK
    Abort "Could not write $INSTDIR\${EXE}."
  ${EndIf}
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; Next to the program's own "Contact" value, which is left as it is.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; A copy that ran before the upgrade runs again after it, silent install or not.
  ${If} $WasRunning = 1
    DetailPrint "Starting Nightfall again..."
    Exec '"$INSTDIR\${EXE}" $RestartArgs'
  ${EndIf}
SectionEnd

; The program was started again already: the finish page says so and does not offer to start it.
Function FinishPageShow
  ${If} $WasRunning = 1
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
    SendMessage $mui.FinishPage.Text ${WM_SETTEXT} 0 \
      "STR:${PRODUCT} has been installed on your computer, and Nightfall runs again.$\r$\n$\r$\nClick Finish to close Setup."
  ${EndIf}
FunctionEnd

Function un.onInit
  StrCpy $WasRunning 0
  StrCpy $RestartArgs ""
FunctionEnd

; An automatic logon armed by the program ("Restarted" = 1) left its user's password in the
; system's logon values. Put back what was there before, as the program's next start would; a
; value with nothing saved is deleted, so that no password of the program stays behind.
!macro RESTORE_WINLOGON_VALUE NAME
  ClearErrors
  ReadRegStr $1 HKLM "${OPTIONS_KEY}" "Orig${NAME}"
  ${If} ${Errors}
    DeleteRegValue HKLM "${WINLOGON_KEY}" "${NAME}"
  ${Else}
    WriteRegStr HKLM "${WINLOGON_KEY}" "${NAME}" $1
  ${EndIf}
!macroend

Function un.RestoreWinlogon
  ClearErrors
  ReadRegDWORD $0 HKLM "${OPTIONS_KEY}" "Restarted"
  ${If} ${Errors}
  ${OrIf} $0 <> 1
    Return
  ${EndIf}
  DetailPrint "Restoring the automatic logon settings..."
  !insertmacro RESTORE_WINLOGON_VALUE "DefaultUserName"
  !insertmacro RESTORE_WINLOGON_VALUE "DefaultPassword"
  !insertmacro RESTORE_WINLOGON_VALUE "AutoAdminLogon"
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  !insertmacro CLOSE_OR_ABORT "un."

  Call un.RestoreWinlogon

  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"

  DeleteRegValue HKLM "${RUN_KEY}" "Nightfall"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKLM "Software\Korvane"
SectionEnd
