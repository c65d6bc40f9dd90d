; Installer of the Windows package. The program keeps MASTER, PROJECTS and
; Tessaro.xml beside its executable, so it installs per user into a folder the
; user can write, and the uninstaller leaves those three alone.
; Defines given by scripts/build-windows.sh: VERSION, SOURCE (the package folder),
; FILES (the generated list of the package's program files), OUTFILE.
; A 64-bit installer for the 64-bit program.
Target amd64-unicode
!include "${FILES}"

!define PRODUCT "Tessaro TX58213"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TessaroTX58213"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\TessaroTX58213"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
  SetOutPath "$INSTDIR"
  !insertmacro InstallProgramFiles
  ; The example project is the user's once installed: never overwrite it.
  SetOverwrite off
  SetOutPath "$INSTDIR\PROJECTS\Line3"
  File "${SOURCE}/PROJECTS/Line3/*.xml"
  SetOverwrite on
  SetOutPath "$INSTDIR"

  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\tessaro.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk" "$INSTDIR\Uninstall.exe"
  WriteRegStr HKCU "${KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
SectionEnd

; Removes only the files the installer put there; PROJECTS, MASTER and
; Tessaro.xml hold the user's work and stay, and so does the folder with them.
Section "Uninstall"
  !insertmacro UninstallProgramFiles
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall ${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKCU "${KEY}"
SectionEnd
