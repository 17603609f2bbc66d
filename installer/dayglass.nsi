; The Dayglass setup: puts the widget, its uninstaller, the schedule generator and the
; tables into a folder of the current user's, with shortcuts in the Start menu and the
; Startup folder and an entry in Apps & features, and writes the uninstall log that
; tidewipe undoes from its last line to its first.
;
; Built by scripts/release:
;   makensis -XTarget amd64-unicode|x86-unicode -DVERSION=1.2.3 -DARCH=x64|x86
;            -DSTAGE=<folder of the files to install> -DOUTFILE=<setup> dayglass.nsi
; The stage holds dayglass.exe, tidewipe.exe, dayglass-schedule.exe, new2010.tbl,
; reagion.tbl, diff.tbl and the artwork (dayglass.ico, welcome.bmp).

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
; Windows 7, 8, 8.1, and 10 and 11: the systems the programs run on.
ManifestSupportedOS {35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} \
    {1f676c76-80e1-4239-95bb-83d0f6d0da78} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "Dayglass"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define LOG_NAME "uninstall.log"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; Per user, never Program Files: the widget writes diff.tbl and remind.tbl into its
; own folder, which a standard user may not do there.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup (${ARCH})"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PRODUCT}"

Var Log                 ; the uninstall log, open while the setup works
Var WidgetRan           ; 1 when a running widget was closed for the upgrade
Var FinishText          ; the finish page's text: when the widget shows
Var LogFailed           ; 1 once a line of the log could not be written

!define MUI_ICON "${STAGE}\dayglass.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${STAGE}\welcome.bmp"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!define MUI_FINISHPAGE_TEXT "$FinishText"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartNow)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartWidget
!define MUI_FINISHPAGE_NOREBOOTSUPPORT

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

; English first: the language of every system that is neither Russian nor Kyrgyz.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

!include "strings.nsh"

; Russian for a Russian or Kyrgyz user interface, English for every other.
Function .onInit
    System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
    IntOp $0 $0 & 0x3FF
    ${If} $0 = 0x19
    ${OrIf} $0 = 0x40
        StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${Else}
        StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}
FunctionEnd

; One line of the log, in UTF-8, ended by CR LF.
Function WriteLogLine
    Exch $0
    Push $1
    Push $2
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p 0, i 0, p 0, p 0) i .r1'
    System::Alloc $1
    Pop $2
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p r2, i r1, p 0, p 0) i .r1'
    IntOp $1 $1 - 1
    System::Call 'kernel32::WriteFile(p $Log, p r2, i r1, *i 0, p 0) i .r0'
    System::Free $2
    ${If} $0 = 0
        StrCpy $LogFailed 1
    ${EndIf}
    ClearErrors
    FileWriteByte $Log 13
    FileWriteByte $Log 10
    ${If} ${Errors}
        StrCpy $LogFailed 1
    ${EndIf}
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

!macro Log Line
    Push `${Line}`
    Call WriteLogLine
!macroend

; Installs one file of the stage and names it in the log.
!macro InstallFile Name
    File "${STAGE}\${Name}"
    !insertmacro Log "CreateFile::$INSTDIR\${Name}"
!macroend

; The widget closes the way its menu's exit does; only this user's widget in this
; session. The new program does it, from the setup's own temporary folder, so that an
; installation that is not there yet needs nothing of its own.
Function CloseRunningWidget
    StrCpy $WidgetRan 0
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "${STAGE}\dayglass.exe"
    ClearErrors
    ExecWait '"$PLUGINSDIR\dayglass.exe" /close' $0
    ${IfNot} ${Errors}
    ${AndIf} $0 = 1
        StrCpy $WidgetRan 1
    ${EndIf}
    Delete "$PLUGINSDIR\dayglass.exe"
FunctionEnd

; dd.MM.yyyy as the number yyyyMMdd, which sorts as the dates do.
!macro DateKey Result Date
    StrCpy $R8 "${Date}" 2 0
    StrCpy $R9 "${Date}" 2 3
    StrCpy ${Result} "${Date}" 4 6
    StrCpy ${Result} "${Result}$R9$R8"
!macroend

; The widget shows only on the days that its schedule lists and ends at once on any
; other: the finish page says when it will first show.
Function DescribeFirstShow
    ${GetTime} "" "L" $0 $1 $2 $3 $4 $5 $6
    StrCpy $7 "$2$1$0"             ; today as yyyyMMdd
    StrCpy $8 ""                   ; the first listed day after today
    StrCpy $9 0                    ; 1 when today is listed
    ClearErrors
    FileOpen $3 "$INSTDIR\new2010.tbl" r
    ${IfNot} ${Errors}
        ${Do}
            ClearErrors
            FileRead $3 $4
            ${If} ${Errors}
                ${ExitDo}
            ${EndIf}
            StrCpy $4 $4 10
            !insertmacro DateKey $5 $4
            ${If} $5 == $7
                StrCpy $9 1
                ${ExitDo}
            ${EndIf}
            ${If} $8 == ""
            ${AndIf} $5 > $7
                StrCpy $8 $4
            ${EndIf}
        ${Loop}
        FileClose $3
    ${EndIf}
    ${If} $9 = 1
        StrCpy $FinishText "$(FinishToday)"
    ${ElseIf} $8 != ""
        StrCpy $FinishText "$(FinishLater)"
    ${Else}
        StrCpy $FinishText "$(FinishNoDays)"
    ${EndIf}
FunctionEnd

Function StartWidget
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\dayglass.exe"'
FunctionEnd

Section
    SetShellVarContext current
    Call CloseRunningWidget

    CreateDirectory "$INSTDIR"
    SetOutPath "$INSTDIR"
    ; The log is written anew on every run, so that an upgrade names each item once.
    ClearErrors
    FileOpen $Log "$INSTDIR\${LOG_NAME}" w
    ${If} ${Errors}
        Abort "$(CannotWriteLog)"
    ${EndIf}
    StrCpy $LogFailed 0
    FileWriteByte $Log 0xEF
    FileWriteByte $Log 0xBB
    FileWriteByte $Log 0xBF
    !insertmacro Log "CreateDir::$INSTDIR"
    !insertmacro Log "CreateFile::$INSTDIR\${LOG_NAME}"

    !insertmacro InstallFile "dayglass.exe"
    !insertmacro InstallFile "tidewipe.exe"
    !insertmacro InstallFile "dayglass-schedule.exe"
    !insertmacro InstallFile "new2010.tbl"
    !insertmacro InstallFile "reagion.tbl"
    ; The region and the reminder setting are the user's: an upgrade keeps them.
    SetOverwrite off
    !insertmacro InstallFile "diff.tbl"
    SetOverwrite on
    ; The widget writes remind.tbl when the reminder is first switched.
    !insertmacro Log "CreateFile::$INSTDIR\remind.tbl"

    ; Shortcuts start the widget in its folder, where it finds its tables. A shortcut
    ; that an earlier setup made in the other language goes first.
    Delete "$SMPROGRAMS\${PRODUCT}\$(UninstallShortcutOther).lnk"
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    !insertmacro Log "CreateDir::$SMPROGRAMS\${PRODUCT}"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\dayglass.exe" "" "$INSTDIR\dayglass.exe" 0
    !insertmacro Log "CreateFile::$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}\$(UninstallShortcut).lnk" "$INSTDIR\tidewipe.exe" \
        '"$INSTDIR\${LOG_NAME}"' "$INSTDIR\tidewipe.exe" 0
    !insertmacro Log "CreateFile::$SMPROGRAMS\${PRODUCT}\$(UninstallShortcut).lnk"
    CreateShortCut "$SMSTARTUP\${PRODUCT}.lnk" "$INSTDIR\dayglass.exe" "" "$INSTDIR\dayglass.exe" 0
    !insertmacro Log "CreateFile::$SMSTARTUP\${PRODUCT}.lnk"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dayglass.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\tidewipe.exe" "$INSTDIR\${LOG_NAME}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\tidewipe.exe" "$INSTDIR\${LOG_NAME}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    !insertmacro Log "CreateRegKey::HKEY_CURRENT_USER\${UNINSTALL_KEY}"

    ; Undone first: the widget must not hold its files while they are deleted.
    !insertmacro Log 'Exec::"$INSTDIR\dayglass.exe" /close'
    FileClose $Log
    ${If} $LogFailed = 1
        Abort "$(CannotWriteLog)"
    ${EndIf}

    Call DescribeFirstShow
    ${If} ${Silent}
    ${AndIf} $WidgetRan = 1
        Call StartWidget
    ${EndIf}
SectionEnd
