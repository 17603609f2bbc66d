; The Dayglass setup: puts the widget, its uninstaller, the schedule generator and the
; tables into a folder of the current user's, with shortcuts in the Start menu and the
; Startup folder and an entry in Apps & features, and writes the uninstall log that
; tidewipe undoes from its last line to its first.
;
; Built by scripts/release:
;   makensis -XTarget amd64-unicode|x86-unicode -DVERSION=1.2.3 -DARCH=x64|x86
;            -DSTAGE=<folder of the files to install> -DOUTFILE=<setup> dayglass.nsi
; The stage holds dayglass.exe, tidewipe.exe, dayglass-schedule.exe, the list of places
; (places.nsh) and the artwork (dayglass.ico, welcome.bmp). The tables are computed on
; the user's PC for the user's own town (town.nsh).
;
; Switches: /S (no pages), /PLACE=NAME or /PLACE=LAT,LON[,UTC] (the town), /CHANGE (the
; town page alone: the copy of the setup kept in the installation, for Apps & features'
; Change and the Start menu's "Change town"), /D=FOLDER (last, the folder). A switch may
; stand in quotes, and so may its value (switches.nsh); anything else ends the run with 2.

Unicode true
; A warning is a mistake in this script: an unknown variable reads as its own name.
!pragma warning error all
!ifndef VERSION | ARCH | STAGE | OUTFILE
    !error "makensis needs -DVERSION, -DARCH, -DSTAGE and -DOUTFILE (see above)"
!endif
SetCompressor /SOLID lzma
RequestExecutionLevel user
; Windows 7, 8, 8.1, and 10 and 11: the systems the programs run on.
ManifestSupportedOS {35138b9a-5d96-4fbd-8e2d-a2440225f93a} {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38} \
    {1f676c76-80e1-4239-95bb-83d0f6d0da78} {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define MOVEFILE_REPLACE_EXISTING 1
!define MOVEFILE_COPY_ALLOWED 2
!define FILE_ATTRIBUTE_NORMAL 0x80
; A schedule line's date and two times: dd.MM.yyyy H:MM HH:MM, columns 1-21.
!define TABLE_DAY_LENGTH 21

!define PRODUCT "Dayglass"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define LOG_NAME "uninstall.log"
; The copy of the setup that changes the town later.
!define SETUP_COPY "dayglass-setup.exe"
; A silent run that installs nothing: a town that is no place, or tables that cannot be made.
!define EXIT_NOTHING_DONE 2

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; Per user, never Program Files: the widget writes diff.tbl and remind.tbl into its
; own folder, which a standard user may not do there.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
; A file that cannot be replaced fails the run, silent or not, instead of being passed over.
AllowSkipFiles off

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup (${ARCH})"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PRODUCT}"

Var LogFile             ; the uninstall log, open while the setup works
Var WidgetRan           ; 1 when a running widget was closed for the upgrade
Var FinishText          ; the finish page's text: when the widget shows
Var LogFailed           ; 1 once a line of the log could not be written
Var ChangeMode          ; 1 for /CHANGE: the town page alone
Var ForeignRemind       ; 1 when a remind.tbl that this setup did not make is in the folder
Var ForeignDays         ; the same for days.tbl
Var FilesThere          ; NoteFilesThere's: the files that were in the folder before the run
Var OldFolder           ; the folder of an installation elsewhere that this one replaces, or empty
; DescribeFirstShow's: strings.nsh's FinishLater names FirstShowDay. NSIS reads a variable
; used before its Var, or one whose name begins with another's, as the shorter name and
; text: every Var is declared here, ahead of its use, and no name begins with another.
Var FirstShowDay        ; dd.MM.yyyy: the first day of the schedule after today
Var TodayKey            ; today as yyyyMMdd
Var TodayListed         ; 1 when the schedule lists today
Var TableHandle
Var TableLine
Var TableMark           ; what follows a line's times: a blank before a month's mark
Var TableByte1          ; the first three bytes: a UTF-8 table's byte order mark
Var TableByte2
Var TableByte3
Var LineKey             ; the line's date as yyyyMMdd
Var DateDay
Var DateMonth
Var DateYear
Var DateUnused

!define MUI_ICON "${STAGE}\dayglass.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${STAGE}\welcome.bmp"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!define MUI_FINISHPAGE_TEXT "$FinishText"
; Room for the longest text, a Russian one of six lines, above the check box.
!define MUI_FINISHPAGE_TEXT_LARGE
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartNow)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartWidget
!define MUI_FINISHPAGE_NOREBOOTSUPPORT

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInChangeMode
!insertmacro MUI_PAGE_WELCOME
Page custom TownPage TownPageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipInChangeMode
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE FolderPageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

; English first: the language of every system that is neither Russian nor Kyrgyz.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

; One line of the uninstall log (WriteLogLine).
!macro Log Line
    Push `${Line}`
    Call WriteLogLine
!macroend

!include "town.nsh"
!include "folder.nsh"
!include "pending.nsh"
!include "switches.nsh"
!include "strings.nsh"

; Russian for a Russian or Kyrgyz user interface, English for every other. A silent run
; computes the town's tables first and ends with 2, having changed nothing, when it
; cannot.
Function .onInit
    System::Call 'kernel32::GetUserDefaultUILanguage() i .r0'
    IntOp $0 $0 & 0x3FF
    ${If} $0 = 0x19
    ${OrIf} $0 = 0x40
        StrCpy $LANGUAGE ${LANG_RUSSIAN}
    ${Else}
        StrCpy $LANGUAGE ${LANG_ENGLISH}
    ${EndIf}

    Call ReadSwitches
    ${If} $SwitchSilent = 1
        SetSilent silent
    ${EndIf}
    ${If} $SwitchesBad = 1
        MessageBox MB_OK|MB_ICONSTOP "$(SwitchesBad)" /SD IDOK
        SetErrorLevel ${EXIT_NOTHING_DONE}
        Quit
    ${EndIf}
    ${If} $FolderGiven != ""
        StrCpy $INSTDIR $FolderGiven
    ${EndIf}
    ; A folder that the programs can work in, then spelled as Windows resolves it (which
    ; may make it longer); the page does the same when it is left.
    ${If} ${Silent}
        Call CheckFolder
        ${If} $FolderMessage == ""
            Call NormaliseFolder
            Call CheckFolder
        ${EndIf}
        ${If} $FolderMessage != ""
            SetErrorLevel ${EXIT_NOTHING_DONE}
            Quit
        ${EndIf}
    ${EndIf}

    InitPluginsDir
    File "/oname=$PLUGINSDIR\dayglass-schedule.exe" "${STAGE}\dayglass-schedule.exe"
    StrCpy $TablesMade 0
    Call ChooseStartingPlace
    ${If} ${Silent}
    ${AndIf} $PlaceArg != ""
        Call MakeTables
        ${If} $TablesMade <> 1
            SetErrorLevel ${EXIT_NOTHING_DONE}
            Quit
        ${EndIf}
    ${ElseIf} $PlaceGiven = 1
        ; The page starts on the place that the generator finds by that name, however
        ; it is spelled; a name that it does not know stays in the search box.
        Call MakeTables
    ${EndIf}
FunctionEnd

; The folder page takes only a folder that the programs can work in.
Function .onVerifyInstDir
    Call CheckFolder
    ${If} $FolderMessage != ""
        Abort
    ${EndIf}
FunctionEnd

Function FolderPageLeave
    Call CheckFolder
    ${If} $FolderMessage == ""
        Call NormaliseFolder
        Call CheckFolder
    ${EndIf}
    ${If} $FolderMessage != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION $FolderMessage
        Abort
    ${EndIf}
FunctionEnd

; Every file that a run may put into the folder, besides its log.
!define INSTALLED_FILES 9
!macro EachInstalledFile Index Name
    ${Select} ${Index}
    ${Case} 1
        StrCpy ${Name} "dayglass.exe"
    ${Case} 2
        StrCpy ${Name} "tidewipe.exe"
    ${Case} 3
        StrCpy ${Name} "dayglass-schedule.exe"
    ${Case} 4
        StrCpy ${Name} "new2010.tbl"
    ${Case} 5
        StrCpy ${Name} "reagion.tbl"
    ${Case} 6
        StrCpy ${Name} "diff.tbl"
    ${Case} 7
        StrCpy ${Name} "remind.tbl"
    ${Case} 8
        StrCpy ${Name} "days.tbl"
    ${CaseElse}
        StrCpy ${Name} "${SETUP_COPY}"
    ${EndSelect}
!macroend

; The files of that list that are in the folder before the run, as "|name|name|".
Function NoteFilesThere
    StrCpy $FilesThere "|"
    ${ForEach} $0 1 ${INSTALLED_FILES} + 1
        !insertmacro EachInstalledFile $0 $1
        ${If} ${FileExists} "$INSTDIR\$1"
            StrCpy $FilesThere "$FilesThere$1|"
        ${EndIf}
    ${Next}
FunctionEnd

; A failed run leaves the installation that was there, whole, or none: no half-written
; log, none of the files that it put into the folder where they were not, and none of
; the folders that it made there; and it starts the widget again that it closed. An
; installation in another folder is only removed once this one stands.
Function .onInstFailed
    ${If} $LogFile != ""
        FileClose $LogFile
        StrCpy $LogFile ""
    ${EndIf}
    Delete "$INSTDIR\${LOG_NAME}.new"
    ; Nothing was put into the folder before the run noted what was there.
    ${If} $FilesThere == ""
        Goto restart
    ${EndIf}
    ${ForEach} $0 1 ${INSTALLED_FILES} + 1
        !insertmacro EachInstalledFile $0 $1
        StrCpy $Search "|$1|"
        StrCpy $Text $FilesThere
        Call Contains
        ${If} $Found = 0
            System::Call 'kernel32::SetFileAttributesW(w "$INSTDIR\$1", i ${FILE_ATTRIBUTE_NORMAL})'
            Delete "$INSTDIR\$1"
        ${EndIf}
    ${Next}
    ; Innermost first, from the end of "|outer|inner|"; a folder that holds anything
    ; else stays.
    StrCpy $2 $CreatedFolders
    ${Do}
        StrCpy $2 $2 -1
        ${If} $2 == ""
            ${ExitDo}
        ${EndIf}
        StrLen $3 $2
        ${Do}
            IntOp $3 $3 - 1
            StrCpy $4 $2 1 $3
            ${If} $4 == "|"
            ${OrIf} $3 <= 0
                ${ExitDo}
            ${EndIf}
        ${Loop}
        IntOp $3 $3 + 1
        StrCpy $4 $2 "" $3
        RMDir $4
        StrCpy $2 $2 $3
    ${Loop}
restart:
    ${If} $WidgetRan = 1
        Call StartWidget
    ${EndIf}
FunctionEnd

; A change of the town shows the town page alone.
Function SkipInChangeMode
    ${If} $ChangeMode = 1
        Abort
    ${EndIf}
FunctionEnd

; One line of the log, in UTF-8, ended by CR LF, in one write.
Function WriteLogLine
    Exch $0
    Push $1
    Push $2
    StrCpy $0 "$0$\r$\n"
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p 0, i 0, p 0, p 0) i .r1'
    System::Alloc $1
    Pop $2
    System::Call 'kernel32::WideCharToMultiByte(i 65001, i 0, w r0, i -1, p r2, i r1, p 0, p 0) i .r1'
    ; The count includes the closing NUL, which the log does not.
    IntOp $1 $1 - 1
    ${If} $1 > 0
        System::Call 'kernel32::WriteFile(p $LogFile, p r2, i r1, *i 0, p 0) i .r0'
    ${Else}
        StrCpy $0 0
    ${EndIf}
    System::Free $2
    ; The error flag says whether this line was written, as FileWrite's would.
    ClearErrors
    ${If} $0 = 0
        StrCpy $LogFailed 1
        SetErrors
    ${EndIf}
    Pop $2
    Pop $1
    Pop $0
FunctionEnd


; A failure that ends the setup: the whole message in a box (with pages; the status line
; of the progress page would cut it off), exit code 2, and the widget started again when
; the setup had closed it.
!macro Fail Text
    MessageBox MB_OK|MB_ICONSTOP "${Text}" /SD IDOK
    DetailPrint "${Text}"
    SetErrorLevel ${EXIT_NOTHING_DONE}
    Abort "${Text}"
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
    StrCpy $DateDay "${Date}" 2 0
    StrCpy $DateMonth "${Date}" 2 3
    StrCpy $DateYear "${Date}" 4 6
    StrCpy ${Result} "$DateYear$DateMonth$DateDay"
!macroend

; The widget shows only on the days that its schedule lists and ends at once on any
; other: the finish page says when it will first show.
Function DescribeFirstShow
    ${GetTime} "" "L" $DateDay $DateMonth $DateYear $DateUnused $DateUnused $DateUnused $DateUnused
    StrCpy $TodayKey "$DateYear$DateMonth$DateDay"
    StrCpy $FirstShowDay ""
    StrCpy $TodayListed 0
    ClearErrors
    FileOpen $TableHandle "$INSTDIR\new2010.tbl" r
    ${IfNot} ${Errors}
        ; A table in UTF-8 begins with the byte order mark.
        FileReadByte $TableHandle $TableByte1
        FileReadByte $TableHandle $TableByte2
        FileReadByte $TableHandle $TableByte3
        ${If} "$TableByte1 $TableByte2 $TableByte3" != "239 187 191"
            FileSeek $TableHandle 0 SET
        ${EndIf}
        ${Do}
            ClearErrors
            FileRead $TableHandle $TableLine
            ${If} ${Errors}
                ${ExitDo}
            ${EndIf}
            ; A marked line, the day before or after a month, shows only when the
            ; user moved the month's first or last day to it.
            StrCpy $TableMark $TableLine 1 ${TABLE_DAY_LENGTH}
            ${If} $TableMark == " "
                ${Continue}
            ${EndIf}
            StrCpy $TableLine $TableLine 10
            !insertmacro DateKey $LineKey $TableLine
            ${If} $LineKey == $TodayKey
                StrCpy $TodayListed 1
                ${ExitDo}
            ${EndIf}
            ${If} $FirstShowDay == ""
            ${AndIf} $LineKey > $TodayKey
                StrCpy $FirstShowDay $TableLine
            ${EndIf}
        ${Loop}
        FileClose $TableHandle
    ${EndIf}
    ${If} $TodayListed = 1
        StrCpy $FinishText "$(FinishToday)"
    ${ElseIf} $FirstShowDay != ""
        StrCpy $FinishText "$(FinishLater)"
    ${Else}
        StrCpy $FinishText "$(FinishNoDays)"
    ${EndIf}
FunctionEnd

; The user's settings that the widget writes into its folder: the notices (remind.tbl)
; and the first and last days of the months as the user moved them (days.tbl).
!macro EachSetting Index Name
    ${If} ${Index} = 1
        StrCpy ${Name} "remind.tbl"
    ${Else}
        StrCpy ${Name} "days.tbl"
    ${EndIf}
!macroend

; An installation in another folder moves here: its settings come along, and its own
; uninstall removes it quietly once this one's log is in place, before this one makes its
; shortcuts and its entry, so that no second installation is left whose uninstall would
; take this one's. The folder is another only when it is not this one however spelled:
; the old uninstall must never run over the folder being installed.
Function FindOldInstallation
    StrCpy $OldFolder ""
    ReadRegStr $FolderA HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $FolderA == ""
    ${OrIfNot} ${FileExists} "$FolderA\${LOG_NAME}"
    ${OrIfNot} ${FileExists} "$FolderA\tidewipe.exe"
        Return
    ${EndIf}
    StrCpy $FolderB $INSTDIR
    Call CompareFolders
    ${If} $SameFolder = 0
        StrCpy $OldFolder $FolderA
    ${EndIf}
FunctionEnd

; Copies, not moves: the old installation stays whole until this one stands.
Function CopyOldSettings
    ${If} $OldFolder == ""
        Return
    ${EndIf}
    ${ForEach} $2 1 2 + 1
        !insertmacro EachSetting $2 $1
        ${If} ${FileExists} "$OldFolder\$1"
        ${AndIfNot} ${FileExists} "$INSTDIR\$1"
            CopyFiles /SILENT "$OldFolder\$1" "$INSTDIR\$1"
        ${EndIf}
    ${Next}
FunctionEnd

Function RemoveOldInstallation
    ${If} $OldFolder == ""
        Return
    ${EndIf}
    StrCpy $0 $OldFolder
    DetailPrint "$(MovingFrom)"
    ExecWait '"$OldFolder\tidewipe.exe" "$OldFolder\${LOG_NAME}" /S' $1
FunctionEnd

; The three tables in place of the installation's, all or none: the old ones are renamed
; aside first (which a read-only file allows), the new ones moved in, and the old ones
; deleted last; a step that fails puts back what was there.
!macro EachTable Index Name
    ${If} ${Index} = 1
        StrCpy ${Name} "new2010.tbl"
    ${ElseIf} ${Index} = 2
        StrCpy ${Name} "reagion.tbl"
    ${Else}
        StrCpy ${Name} "diff.tbl"
    ${EndIf}
!macroend

Function PutTables
    StrCpy $3 0             ; tables set aside
    StrCpy $4 0             ; tables moved in
    ${ForEach} $0 1 3 + 1
        !insertmacro EachTable $0 $1
        System::Call 'kernel32::SetFileAttributesW(w "$INSTDIR\$1.old", i ${FILE_ATTRIBUTE_NORMAL})'
        Delete "$INSTDIR\$1.old"
        ${If} ${FileExists} "$INSTDIR\$1"
            System::Call 'kernel32::MoveFileExW(w "$INSTDIR\$1", w "$INSTDIR\$1.old", i 0) i .r2'
            ${If} $2 = 0
                Goto putBack
            ${EndIf}
        ${EndIf}
        StrCpy $3 $0
    ${Next}
    ${ForEach} $0 1 3 + 1
        !insertmacro EachTable $0 $1
        System::Call 'kernel32::MoveFileExW(w "$PLUGINSDIR\tables\$1", w "$INSTDIR\$1", i ${MOVEFILE_COPY_ALLOWED}) i .r2'
        ${If} $2 = 0
            Goto putBack
        ${EndIf}
        StrCpy $4 $0
    ${Next}
    ${ForEach} $0 1 3 + 1
        !insertmacro EachTable $0 $1
        System::Call 'kernel32::SetFileAttributesW(w "$INSTDIR\$1.old", i ${FILE_ATTRIBUTE_NORMAL})'
        Delete "$INSTDIR\$1.old"
    ${Next}
    Return
putBack:
    ${ForEach} $0 1 3 + 1
        !insertmacro EachTable $0 $1
        ${If} $0 <= $4
            Delete "$INSTDIR\$1"
        ${EndIf}
        ${If} $0 <= $3
        ${AndIf} ${FileExists} "$INSTDIR\$1.old"
            System::Call 'kernel32::MoveFileExW(w "$INSTDIR\$1.old", w "$INSTDIR\$1", i ${MOVEFILE_REPLACE_EXISTING})'
        ${EndIf}
    ${Next}
    !insertmacro Fail "$(CannotWriteTables)"
FunctionEnd

Function StartWidget
    SetOutPath "$INSTDIR"
    Exec '"$INSTDIR\dayglass.exe"'
FunctionEnd

Section
    SetShellVarContext current
    Call NormaliseFolder
    Call CheckPendingDeletions
    Call CloseRunningWidget
    Call FindTablesFolder
    Call FindOldInstallation

    ; A file or folder that was there before this setup and is not its own stays out of
    ; the log: the uninstall takes only what the setup made.
    Call FoldersToMake
    Call IsOurLog
    Call NoteFilesThere
    StrCpy $ForeignRemind 0
    StrCpy $ForeignDays 0
    ${If} $OldLogOurs = 0
        ${If} ${FileExists} "$INSTDIR\remind.tbl"
            StrCpy $ForeignRemind 1
        ${EndIf}
        ${If} ${FileExists} "$INSTDIR\days.tbl"
            StrCpy $ForeignDays 1
        ${EndIf}
    ${EndIf}
    ClearErrors
    CreateDirectory "$INSTDIR"
    SetOutPath "$INSTDIR"
    ; The log is written anew on every run, so that an upgrade names each item once.
    ClearErrors
    ; Written beside the log and put in its place at the end: a run that fails half-way
    ; leaves the log of the installation that is there.
    FileOpen $LogFile "$INSTDIR\${LOG_NAME}.new" w
    ${If} ${Errors}
        !insertmacro Fail "$(CannotWriteLog)"
    ${EndIf}
    StrCpy $LogFailed 0
    FileWriteByte $LogFile 0xEF
    FileWriteByte $LogFile 0xBB
    FileWriteByte $LogFile 0xBF
    Call LogCreatedFolders
    !insertmacro Log "CreateFile::$INSTDIR\${LOG_NAME}"

    !insertmacro InstallFile "dayglass.exe"
    !insertmacro InstallFile "tidewipe.exe"
    !insertmacro InstallFile "dayglass-schedule.exe"
    ; The town's tables, made before anything was installed; kept as they are when
    ; they are the user's own (an upgrade without a town of the setup's).
    ${If} $TablesMade = 1
        Call PutTables
    ${ElseIf} $TablesFolder != $INSTDIR
    ${AndIf} $TablesFolder != ""
        CopyFiles /SILENT "$TablesFolder\new2010.tbl" "$INSTDIR\new2010.tbl"
        CopyFiles /SILENT "$TablesFolder\reagion.tbl" "$INSTDIR\reagion.tbl"
        CopyFiles /SILENT "$TablesFolder\diff.tbl" "$INSTDIR\diff.tbl"
    ${EndIf}
    Call CopyOldSettings
    !insertmacro Log "CreateFile::$INSTDIR\new2010.tbl"
    !insertmacro Log "CreateFile::$INSTDIR\reagion.tbl"
    !insertmacro Log "CreateFile::$INSTDIR\diff.tbl"
    ; The widget writes remind.tbl when the reminder is first switched, and days.tbl
    ; when a month's first or last day is moved: the user's settings, which every run
    ; keeps and the uninstall removes. One that another program left stays.
    ${If} $ForeignRemind = 0
        !insertmacro Log "CreateFile::$INSTDIR\remind.tbl"
    ${EndIf}
    ${If} $ForeignDays = 0
        !insertmacro Log "CreateFile::$INSTDIR\days.tbl"
    ${EndIf}
    ; The copy of the setup that changes the town; the copy itself when it runs.
    ${If} $EXEPATH != "$INSTDIR\${SETUP_COPY}"
        ClearErrors
        CopyFiles /SILENT "$EXEPATH" "$INSTDIR\${SETUP_COPY}"
        ${If} ${Errors}
            !insertmacro Fail "$(CannotCopySetup)"
        ${EndIf}
    ${EndIf}
    !insertmacro Log "CreateFile::$INSTDIR\${SETUP_COPY}"

    ; The shortcuts and the entry are named before they are made: they come after the
    ; log is in place and the installation elsewhere is gone, and nothing fails then.
    !insertmacro Log "CreateDir::$SMPROGRAMS\${PRODUCT}"
    !insertmacro Log "CreateFile::$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
    !insertmacro Log "CreateFile::$SMPROGRAMS\${PRODUCT}\$(UninstallShortcut).lnk"
    !insertmacro Log "CreateFile::$SMPROGRAMS\${PRODUCT}\$(ChangeTownShortcut).lnk"
    !insertmacro Log "CreateFile::$SMSTARTUP\${PRODUCT}.lnk"
    !insertmacro Log "CreateRegKey::HKEY_CURRENT_USER\${UNINSTALL_KEY}"
    ; Undone first: the widget must not hold its files while they are deleted.
    !insertmacro Log 'Exec::"$INSTDIR\dayglass.exe" /close'
    FileClose $LogFile
    StrCpy $LogFile ""
    ${If} $LogFailed = 1
        !insertmacro Fail "$(CannotWriteLog)"
    ${EndIf}
    System::Call 'kernel32::MoveFileExW(w "$INSTDIR\${LOG_NAME}.new", w "$INSTDIR\${LOG_NAME}", i ${MOVEFILE_REPLACE_EXISTING}) i .r0'
    ${If} $0 = 0
        !insertmacro Fail "$(CannotWriteLog)"
    ${EndIf}

    ; The installation stands: the one in another folder goes.
    Call RemoveOldInstallation

    ; Shortcuts start the widget in its folder, where it finds its tables. A shortcut
    ; that an earlier setup made in the other language goes first.
    Delete "$SMPROGRAMS\${PRODUCT}\$(UninstallShortcutOther).lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\$(ChangeTownShortcutOther).lnk"
    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\dayglass.exe" "" "$INSTDIR\dayglass.exe" 0
    CreateShortCut "$SMPROGRAMS\${PRODUCT}\$(UninstallShortcut).lnk" "$INSTDIR\tidewipe.exe" \
        '"$INSTDIR\${LOG_NAME}"' "$INSTDIR\tidewipe.exe" 0
    CreateShortCut "$SMPROGRAMS\${PRODUCT}\$(ChangeTownShortcut).lnk" "$INSTDIR\${SETUP_COPY}" "/CHANGE" \
        "$INSTDIR\dayglass.exe" 0
    CreateShortCut "$SMSTARTUP\${PRODUCT}.lnk" "$INSTDIR\dayglass.exe" "" "$INSTDIR\dayglass.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dayglass.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "CreatedFolders" "$CreatedFolders"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\tidewipe.exe" "$INSTDIR\${LOG_NAME}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\tidewipe.exe" "$INSTDIR\${LOG_NAME}" /S'
    ; Change: the town page of the kept copy of the setup.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "ModifyPath" '"$INSTDIR\${SETUP_COPY}" /CHANGE'
    DeleteRegValue HKCU "${UNINSTALL_KEY}" "NoModify"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; The town of the tables, for the next run; kept when the tables are the user's.
    ${If} $TablesMade = 1
        WriteRegStr HKCU "${UNINSTALL_KEY}" "Place" $PlaceArg
        WriteRegStr HKCU "${UNINSTALL_KEY}" "PlaceTableName" $PlaceTableName
    ${EndIf}
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

    Call DescribeFirstShow
    ${If} ${Silent}
    ${AndIf} $WidgetRan = 1
        Call StartWidget
    ${EndIf}
SectionEnd
