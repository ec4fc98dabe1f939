; The Windows installer, one script for the 64-bit and the 32-bit program.
; scripts/package-windows.sh runs makensis with
;   -DSETTINGS=FILE   version, publisher, copyright and web address (CMake)
;   -DARCH=x64|x86    which program, and whether the installer is 64-bit itself
;   -DPROGRAM=FILE    the Quotientling.exe to install
;   -DICON=FILE       the program's icon, also shown by installer and uninstaller
;   -DOUTFILE=FILE    the installer to write
;   -DSIGN=COMMAND    optional: signs a file given as its last argument
; Everything it puts in place is listed once below and removed by the
; uninstaller: the program folder, the Start-menu entry and the entry under
; installed programs.
;
; For administrators (README, Install):
;   /S            no questions; /D=FOLDER (last) another folder
;   /CurrentUser  for the current user only, without administrator rights:
;                 under %LOCALAPPDATA%\Programs, entry in HKCU
;   /AllUsers     for everybody (the default): Program Files, entry in HKLM
; Exit codes of installer and uninstaller:
;   0 done, 1 cancelled by the user, 2 failed (a file could not be written or
;   removed, or no administrator rights for all users), 3 Quotientling is
;   still running and did not close. Nothing is changed in the cases 1 to 3
;   unless a file fails midway, which aborts at once.

!include "${SETTINGS}"

!if "${ARCH}" == "x64"
  Target amd64-unicode
  ; The key under installed programs that this architecture owns; the
  ; 64-bit one keeps the name earlier releases used.
  !define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quotientling"
  !define DISPLAY_NAME "Quotientling"
!else if "${ARCH}" == "x86"
  Target x86-unicode
  !define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quotientling-x86"
  !define DISPLAY_NAME "Quotientling (32 Bit)"
!else
  !error "ARCH must be x64 or x86"
!endif

; The uninstaller is told apart from the installer in its version
; information, then signed like the installer, each once written.
!uninstfinalize 'python3 "${__FILEDIR__}/uninstaller_name.py" "%1"' = 0
!ifdef SIGN
  !finalize '${SIGN} "%1"' = 0
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

!define PROGRAM_FILE "Quotientling.exe"
!define UNINSTALLER "uninstall.exe"
!define QUIET_UNINSTALL "quiet-uninstall.cmd"
!define SHORTCUT "$SMPROGRAMS\${DISPLAY_NAME}.lnk"
; Made by the running program (win32/main.cpp), its main window's class.
!define RUNNING_MUTEX "Global\QuotientlingRunning"
!define WINDOW_CLASS "TForm1"
!define EXIT_FAILED 2
!define EXIT_RUNNING 3

Name "Quotientling ${VERSION}"
BrandingText "Quotientling ${VERSION} · ${PUBLISHER}"
OutFile "${OUTFILE}"
; Administrators are asked to elevate, everybody else runs as they are and
; may install for themselves.
RequestExecutionLevel highest
ManifestDPIAware true
SetCompressor /SOLID lzma
; A file that cannot be written aborts (Abort/Retry; /S aborts) rather than
; being skipped with success reported.
AllowSkipFiles off

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1031 "ProductName" "Quotientling"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
; uninstaller_name.py rewrites this in the uninstaller; keep them in step.
VIAddVersionKey /LANG=1031 "FileDescription" "Installationsprogramm für Quotientling"
VIAddVersionKey /LANG=1031 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${COPYRIGHT}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_FILE}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; 1: for all users (Program Files, HKLM), 0: for the current user (HKCU).
Var AllUsers

; Quits with CODE after telling an interactive user MESSAGE.
!macro FAIL CODE MESSAGE
  MessageBox MB_OK|MB_ICONSTOP "${MESSAGE}" /SD IDOK
  SetErrorLevel ${CODE}
  Quit
!macroend

; CloseRunningProgram: asks every running Quotientling to close, as its close
; box would, and waits up to five seconds. Still running: the interactive run
; offers to retry, /S quits with EXIT_RUNNING. VERB: "installiert" or "entfernt".
!macro CLOSE_RUNNING_PROGRAM UN VERB
Function ${UN}CloseRunningProgram
  retry:
  StrCpy $R2 0
  wait:
    ; Once a second: each main window found is asked to close. A closed one
    ; ends the search, so a second program is reached in the next round.
    IntOp $R3 $R2 % 10
    ${If} $R3 == 0
      StrCpy $R0 0
      close:
        FindWindow $R0 "${WINDOW_CLASS}" "" 0 $R0
        ${If} $R0 != 0
          SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
          Goto close
        ${EndIf}
    ${EndIf}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .R1'
    ${If} $R1 != 0
      System::Call 'kernel32::CloseHandle(p R1)'
      ${If} $R2 < 50
        Sleep 100
        IntOp $R2 $R2 + 1
        Goto wait
      ${EndIf}
      IfSilent 0 +3
        SetErrorLevel ${EXIT_RUNNING}
        Quit
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Quotientling läuft noch und kann deshalb nicht ${VERB} werden.$\r$\n$\r$\nBitte beenden Sie Quotientling und klicken Sie dann auf „Wiederholen“." IDRETRY retry
      SetErrorLevel ${EXIT_RUNNING}
      Quit
    ${EndIf}
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM "" "installiert"
!insertmacro CLOSE_RUNNING_PROGRAM "un." "entfernt"

Function .onInit
  StrCpy $AllUsers 1
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ${If} $AllUsers == 1
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
      !insertmacro FAIL ${EXIT_FAILED} "Für die Installation für alle Benutzer sind Administratorrechte nötig.$\r$\n$\r$\nMit /CurrentUser wird Quotientling nur für Sie installiert."
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ; /D= wins; otherwise where it was installed before, or the default.
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
    ${If} $AllUsers == 0
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Quotientling"
    !if "${ARCH}" == "x64"
    ${Else}
      StrCpy $INSTDIR "$PROGRAMFILES64\Quotientling"
    !else
    ${Else}
      StrCpy $INSTDIR "$PROGRAMFILES\Quotientling"
    !endif
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Quotientling"
  Call CloseRunningProgram
  ; Whether the program's file can be written, before anything is changed.
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $R0 "$INSTDIR\${PROGRAM_FILE}" a
  ${If} ${Errors}
    !insertmacro FAIL ${EXIT_FAILED} "Quotientling kann nicht installiert werden: $INSTDIR\${PROGRAM_FILE} lässt sich nicht schreiben."
  ${EndIf}
  FileClose $R0

  SetOutPath "$INSTDIR"
  File "/oname=${PROGRAM_FILE}" "${PROGRAM}"
  ClearErrors
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The quiet uninstall that returns only when all is gone, with the
  ; uninstaller's exit code: the uninstaller runs in place (_?=, last and
  ; unquoted), so it ends before this script goes on, which then removes
  ; what a running program cannot remove: the uninstaller and itself (on
  ; one line, read before the file goes); the recorded command then removes
  ; the folder if it is empty.
  FileOpen $R0 "$INSTDIR\${QUIET_UNINSTALL}" w
  FileWrite $R0 '@echo off$\r$\n'
  FileWrite $R0 '"%~dp0${UNINSTALLER}" /S _?=%~dp0$\r$\n'
  FileWrite $R0 'if errorlevel 1 exit /b %errorlevel%$\r$\n'
  FileWrite $R0 'del "%~dp0${UNINSTALLER}"$\r$\n'
  FileWrite $R0 'cd /d "%TEMP%"$\r$\n'
  FileWrite $R0 'del "%~f0" & exit /b 0$\r$\n'
  FileClose $R0
  ${If} ${Errors}
    !insertmacro FAIL ${EXIT_FAILED} "Quotientling kann nicht installiert werden: $INSTDIR\${UNINSTALLER} lässt sich nicht schreiben."
  ${EndIf}

  CreateShortCut "${SHORTCUT}" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "http://${WEB}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "HelpLink" "http://${WEB}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$SYSDIR\cmd.exe" /v:on /c ""$INSTDIR\${QUIET_UNINSTALL}" & if errorlevel 1 (exit !errorlevel!) else (rmdir "$INSTDIR" 2>nul & exit 0)"'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; _?= may name the folder with a closing backslash.
  StrCpy $R0 $INSTDIR 1 -1
  ${If} $R0 == "\"
    StrCpy $INSTDIR $INSTDIR -1
  ${EndIf}
  ; The installation this uninstaller belongs to: all users when the
  ; machine's entry names its folder.
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    StrCpy $AllUsers 1
    SetShellVarContext all
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${EndIf}

FunctionEnd

Section "Uninstall"
  Call un.CloseRunningProgram
  ; The program first: the one file that may be in use, removed before
  ; anything else goes.
  ClearErrors
  Delete "$INSTDIR\${PROGRAM_FILE}"
  ${If} ${Errors}
    !insertmacro FAIL ${EXIT_FAILED} "Quotientling kann nicht entfernt werden: $INSTDIR\${PROGRAM_FILE} lässt sich nicht löschen."
  ${EndIf}
  Delete "${SHORTCUT}"
  ; Run in place (not from the copy NSIS makes in the temporary folder),
  ; this file is in use, and the quiet uninstall script that started it goes
  ; on to remove it, itself and the folder.
  Delete "$INSTDIR\${UNINSTALLER}"
  ${If} $EXEDIR != $INSTDIR
    Delete "$INSTDIR\${QUIET_UNINSTALL}"
  ${EndIf}
  ; Only when empty: files the user put there stay.
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
