; The Windows installer: Calvendrio2-<version>-win64-setup.exe. Built by the
; windows preset (formats/windows/CMakeLists.txt), which passes the defines:
;   VERSION, COMPANY, PRODUCT, VST3_MODULE, VST2_DLL, RENDERER, LICENCE, OUTFILE
;
; It installs, for every user of the machine:
;   the VST3 bundle   %CommonProgramFiles%\VST3\Calvendrio 2.vst3
;   the VST2 DLL      a folder of the user's choice (default
;                     %ProgramFiles%\Steinberg\VSTPlugins; /VST2DIR=... when silent)
;   the renderer      %ProgramFiles%\Velderwerk\Calvendrio 2\calvendrio-render.exe
;   the uninstaller   beside the renderer, listed under the installed programs
; and creates the machine-wide user-preset folder, writable by every user.
; The uninstaller removes exactly these, and of the folders only those that
; setup made and that are empty again: the user's own presets stay.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvendrio2"
!define SETTINGS_KEY "Software\Velderwerk\Calvendrio 2"
!define PRESET_PARENTS "Velderwerk\Clv2\Presets"
!define VST3_FOLDER "$COMMONFILES64\VST3\${PRODUCT}.vst3"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Velderwerk\${PRODUCT}"
InstallDirRegKey HKLM "${SETTINGS_KEY}" "InstallLocation"
BrandingText "${COMPANY}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${COMPANY}"
VIAddVersionKey "FileDescription" "${PRODUCT} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${COMPANY}"

Var Vst2Folder

; Setup remembers the outermost folder it had to make for each destination
; (none: the folder was there), so that the uninstaller takes away those and
; nothing else. A later install over this one keeps the first answer.
!macro RememberMadeFolders NAME FOLDER
    Push "${FOLDER}"
    Call OutermostMissingFolder
    Pop $R1
    ReadRegStr $R2 HKLM "${SETTINGS_KEY}" "${NAME}"
    ${If} $R1 != ""
    ${AndIf} $R2 == ""
        WriteRegStr HKLM "${SETTINGS_KEY}" "${NAME}" $R1
    ${EndIf}
!macroend

!macro RemoveMadeFolders NAME FOLDER
    ReadRegStr $R1 HKLM "${SETTINGS_KEY}" "${NAME}"
    ${If} $R1 != ""
        Push "${FOLDER}"
        Push $R1
        Call un.RemoveEmptyFoldersUpTo
    ${EndIf}
!macroend

; FOLDER on the stack -> the outermost of it and its parents that does not exist yet, or "".
Function OutermostMissingFolder
    Exch $R0
    Push $R3
    StrCpy $R3 ""
    ${DoWhile} $R0 != ""
        ${If} ${FileExists} "$R0\*.*"
            ${Break}
        ${EndIf}
        StrCpy $R3 $R0
        ${GetParent} $R0 $R0
    ${Loop}
    StrCpy $R0 $R3
    Pop $R3
    Exch $R0
FunctionEnd

; FOLDER, ROOT on the stack: removes FOLDER and its parents up to ROOT, each if empty.
Function un.RemoveEmptyFoldersUpTo
    Exch $R0 ; root
    Exch
    Exch $R3 ; folder
    ${DoWhile} $R3 != ""
        RMDir $R3
        ${If} $R3 == $R0
            ${Break}
        ${EndIf}
        ${GetParent} $R3 $R3
    ${Loop}
    Pop $R3
    Pop $R0
FunctionEnd

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!define MUI_DIRECTORYPAGE_TEXT_TOP "The command-line renderer and the uninstaller go into this folder. The VST3 plug-in always goes into the common VST3 folder, $COMMONFILES64\VST3."
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "VST2 plug-in folder"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder your host scans for VST2 plug-ins."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Setup will put the VST2 plug-in, ${PRODUCT}.dll, into this folder."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "VST2 plug-in folder"
!define MUI_DIRECTORYPAGE_VARIABLE $Vst2Folder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
    ; An earlier install's VST2 folder, else the common one; /VST2DIR= overrides both.
    ReadRegStr $Vst2Folder HKLM "${SETTINGS_KEY}" "Vst2Folder"
    ${If} $Vst2Folder == ""
        StrCpy $Vst2Folder "$PROGRAMFILES64\Steinberg\VSTPlugins"
    ${EndIf}
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/VST2DIR=" $R1
    ${IfNot} ${Errors}
        StrCpy $Vst2Folder $R1
    ${EndIf}
FunctionEnd

Section "Calvendrio 2"
    !insertmacro RememberMadeFolders "MadeVst3Folder" "$COMMONFILES64\VST3"
    !insertmacro RememberMadeFolders "MadeVst2Folder" "$Vst2Folder"
    !insertmacro RememberMadeFolders "MadeInstallFolder" "$INSTDIR"
    !insertmacro RememberMadeFolders "MadePresetFolder" "$APPDATA\${PRESET_PARENTS}\User"

    SetOutPath "${VST3_FOLDER}\Contents\x86_64-win"
    File "/oname=${PRODUCT}.vst3" "${VST3_MODULE}"

    SetOutPath "$Vst2Folder"
    File "/oname=${PRODUCT}.dll" "${VST2_DLL}"

    SetOutPath "$INSTDIR"
    File "${RENDERER}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; Every user saves presets into one folder of the machine; a folder made here
    ; would otherwise be writable by administrators only. Users (S-1-5-32-545)
    ; may change what is in it and in every folder made below it.
    CreateDirectory "$APPDATA\${PRESET_PARENTS}\User"
    nsExec::ExecToLog '"$SYSDIR\icacls.exe" "$APPDATA\${PRESET_PARENTS}\User" /grant *S-1-5-32-545:(OI)(CI)M'
    Pop $0

    WriteRegStr HKLM "${SETTINGS_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${SETTINGS_KEY}" "Vst2Folder" "$Vst2Folder"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    ${GetSize} "${VST3_FOLDER}" "/S=0K" $1 $2 $3
    IntOp $0 $0 + $1
    ${GetSize} "$Vst2Folder" "/M=${PRODUCT}.dll /S=0K" $1 $2 $3
    IntOp $0 $0 + $1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    ReadRegStr $Vst2Folder HKLM "${SETTINGS_KEY}" "Vst2Folder"
FunctionEnd

Section "Uninstall"
    Delete "${VST3_FOLDER}\Contents\x86_64-win\${PRODUCT}.vst3"
    RMDir "${VST3_FOLDER}\Contents\x86_64-win"
    RMDir "${VST3_FOLDER}\Contents"
    RMDir "${VST3_FOLDER}"
    !insertmacro RemoveMadeFolders "MadeVst3Folder" "$COMMONFILES64\VST3"

    ${If} $Vst2Folder != ""
        Delete "$Vst2Folder\${PRODUCT}.dll"
        !insertmacro RemoveMadeFolders "MadeVst2Folder" "$Vst2Folder"
    ${EndIf}

    Delete "$INSTDIR\calvendrio-render.exe"
    Delete "$INSTDIR\Uninstall.exe"
    !insertmacro RemoveMadeFolders "MadeInstallFolder" "$INSTDIR"

    ; The user's presets stay: the folders go only when they are empty.
    !insertmacro RemoveMadeFolders "MadePresetFolder" "$APPDATA\${PRESET_PARENTS}\User"

    DeleteRegKey HKLM "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKLM "Software\Velderwerk"
    ; Last: off the list of installed programs once everything else is gone.
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
