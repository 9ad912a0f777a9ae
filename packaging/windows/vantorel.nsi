; The Windows installer of Vantorel: installs the saver, its audio module and
; its data for the current user alone (no administrator rights) into
; $LOCALAPPDATA\Programs\Vantorel, points the saver's settings at that folder,
; optionally makes it the current screensaver, and lists it under the
; installed apps with an uninstaller. "/S" installs (and uninstalls) silently;
; a silent install makes Vantorel the screensaver.
;
;   makensis -DVERSION=1.2.3 -DFILE_VERSION=1.2.3.0 -DSTAGE=DIR -DOUTFILE=FILE vantorel.nsi
;
; STAGE holds the installed files: vantorel.scr, bass.dll, data.sdd,
; README.txt and LICENSE.txt. scripts/package-windows fills it.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define SETTINGS_KEY "Software\Vantorel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantorel"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SETTINGS_LINK "$SMPROGRAMS\Vantorel settings.lnk"
!define PUBLISHER "The Vantorel developers"
; The saver reads the registry value Path, which names this folder, into a
; buffer of this many characters.
!define PATH_LIMIT 254
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATE_AND_SEND 3

Name "Vantorel"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Vantorel"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel user
BrandingText "Vantorel ${VERSION}"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey ProductName "Vantorel"
VIAddVersionKey ProductVersion "${VERSION}"
VIAddVersionKey FileVersion "${VERSION}"
VIAddVersionKey FileDescription "Vantorel screensaver setup"
VIAddVersionKey CompanyName "${PUBLISHER}"
VIAddVersionKey LegalCopyright "Copyright (C) 2026 the Vantorel developers (MIT licence)"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This installs Vantorel ${VERSION}, a real-time 3D screensaver: an endless journey through the solar system.$\r$\n$\r$\nVantorel is installed for you alone and needs no administrator rights.$\r$\n$\r$\nClick Next to continue."
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\vantorel.scr"
!define MUI_FINISHPAGE_RUN_PARAMETERS "/c"
!define MUI_FINISHPAGE_RUN_TEXT "Open Vantorel settings"
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Section "Vantorel" SecProgram
  SectionIn RO
  StrLen $0 "$INSTDIR"
  ${If} $0 > ${PATH_LIMIT}
    Abort "The folder name is longer than ${PATH_LIMIT} characters."
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${STAGE}/vantorel.scr"
  File "${STAGE}/bass.dll"
  File "${STAGE}/data.sdd"
  File "${STAGE}/README.txt"
  File "${STAGE}/LICENSE.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  WriteRegStr HKCU "${SETTINGS_KEY}" "Path" "$INSTDIR"
  CreateShortcut "${SETTINGS_LINK}" "$INSTDIR\vantorel.scr" "/c" \
    "$INSTDIR\vantorel.scr" 0 SW_SHOWNORMAL "" "Change Vantorel's settings"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vantorel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantorel.scr,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Make Vantorel my screensaver" SecScreensaver
  ; Windows' own dialog writes the short form of the path.
  GetFullPathName /SHORT $0 "$INSTDIR\vantorel.scr"
  ${If} $0 == ""
    StrCpy $0 "$INSTDIR\vantorel.scr"
  ${EndIf}
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" "$0"
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
  System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 1, p 0, i ${SPIF_UPDATE_AND_SEND})'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "The screensaver, its audio module and its data, a readme and the licences."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecScreensaver} "Windows starts Vantorel when the computer has been idle."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onVerifyInstDir
  StrLen $0 "$INSTDIR"
  ${If} $0 > ${PATH_LIMIT}
    Abort
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; The screensaver setting goes only while it still names this copy.
  ReadRegStr $0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
  ${If} $0 != ""
    GetFullPathName /SHORT $1 "$INSTDIR\vantorel.scr"
    ${If} $0 == "$INSTDIR\vantorel.scr"
    ${OrIf} $0 == $1
      DeleteRegValue HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
      System::Call 'user32::SystemParametersInfoW(i ${SPI_SETSCREENSAVEACTIVE}, i 0, p 0, i ${SPIF_UPDATE_AND_SEND})'
    ${EndIf}
  ${EndIf}

  Delete "$INSTDIR\vantorel.scr"
  Delete "$INSTDIR\bass.dll"
  Delete "$INSTDIR\data.sdd"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  ; This is a copy in the temporary folder, started by Uninstall.exe, which
  ; may still be closing: its file goes once it has.
  ${For} $2 1 40
    Delete "$INSTDIR\Uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\Uninstall.exe"
      ${Break}
    ${EndIf}
    Sleep 250
  ${Next}
  RMDir "$INSTDIR"
  Delete "${SETTINGS_LINK}"

  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
