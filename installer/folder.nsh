; The installation's folder: one the programs can work in, not another program's, and
; the folders that the setup makes for it named in the log so that the uninstall takes
; them too, and only those.
;
; Needs LogicLib, FileFunc and the texts of strings.nsh.

; The widget and the generator write temporary files of up to about 40 characters
; beside their tables; with the longest program name that keeps every path in MAX_PATH.
!define LONGEST_FOLDER 180
!define DRIVE_NO_ROOT_DIR 1

Var FolderMessage       ; why $INSTDIR cannot take the installation; empty when it can
Var FolderGiven         ; /D= as given on the command line, or empty
Var CreatedFolders      ; "|"-separated folders this installation made, outermost first
Var FolderAt
Var FolderChar
Var FolderLength
Var OldLogFile
Var OldLogLine
Var OldLogOurs          ; 1 when $INSTDIR\uninstall.log is this setup's

Var CommandLine

; /D= as the command line has it: NSIS takes it off $CMDLINE, and puts the default folder
; in $INSTDIR when the one given is no folder, which a silent run must refuse instead.
; The last " /D=" starts it, as NSIS reads it.
Function ReadFolderGiven
    StrCpy $FolderGiven ""
    System::Call 'kernel32::GetCommandLineW() w .s'
    Pop $CommandLine
    StrLen $FolderAt $CommandLine
    ${DoWhile} $FolderAt > 0
        IntOp $FolderAt $FolderAt - 1
        StrCpy $FolderChar $CommandLine 4 $FolderAt
        ${If} $FolderChar S== " /D="
            IntOp $FolderAt $FolderAt + 4
            StrCpy $FolderGiven $CommandLine "" $FolderAt
            ${ExitDo}
        ${EndIf}
    ${Loop}
    ; C:\Apps\Dayglass\ is C:\Apps\Dayglass, as NSIS takes it.
    ${Do}
        StrLen $FolderAt $FolderGiven
        StrCpy $FolderChar $FolderGiven 1 -1
        ${If} $FolderAt <= 3
        ${OrIf} $FolderChar != "\"
            ${ExitDo}
        ${EndIf}
        StrCpy $FolderGiven $FolderGiven -1
    ${Loop}
FunctionEnd

; Whether $INSTDIR is a folder that the programs can work in: an absolute path on a
; drive that exists, below its root, no longer than they can use, with no character
; that Windows refuses in a name, and not a file. $FolderMessage says why not.
Function CheckFolder
    StrCpy $FolderMessage ""
    StrLen $FolderLength $INSTDIR
    StrCpy $FolderChar $INSTDIR 2 1
    ${If} $FolderLength < 4
    ${OrIf} $FolderChar != ":\"
        StrCpy $FolderMessage "$(FolderNotAbsolute)"
        Return
    ${EndIf}
    ${If} $FolderLength > ${LONGEST_FOLDER}
        StrCpy $FolderMessage "$(FolderTooLong)"
        Return
    ${EndIf}
    StrCpy $FolderAt 3
    ${DoWhile} $FolderAt < $FolderLength
        StrCpy $FolderChar $INSTDIR 1 $FolderAt
        ${If} $FolderChar == "/"
        ${OrIf} $FolderChar == ":"
        ${OrIf} $FolderChar == "*"
        ${OrIf} $FolderChar == "?"
        ${OrIf} $FolderChar == "$\""
        ${OrIf} $FolderChar == "<"
        ${OrIf} $FolderChar == ">"
        ${OrIf} $FolderChar == "|"
            StrCpy $FolderMessage "$(FolderNotAbsolute)"
            Return
        ${EndIf}
        IntOp $FolderAt $FolderAt + 1
    ${Loop}
    StrCpy $FolderChar $INSTDIR 3
    System::Call 'kernel32::GetDriveTypeW(w "$FolderChar") i .s'
    Pop $FolderChar
    ${If} $FolderChar <= ${DRIVE_NO_ROOT_DIR}
        StrCpy $FolderMessage "$(FolderNoDrive)"
        Return
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR"
    ${AndIfNot} ${FileExists} "$INSTDIR\*.*"
        StrCpy $FolderMessage "$(FolderIsFile)"
        Return
    ${EndIf}
    ; Another program's uninstall log: its uninstall would take what this setup puts
    ; there, and this one's its files.
    ${If} ${FileExists} "$INSTDIR\${LOG_NAME}"
        Call IsOurLog
        ${If} $OldLogOurs = 0
            StrCpy $FolderMessage "$(FolderOfAnother)"
            Return
        ${EndIf}
    ${EndIf}
FunctionEnd

!define OUR_LAST_LINE '\dayglass.exe" /close$\r$\n'

; Whether $INSTDIR\uninstall.log is one that this setup wrote: one of its lines closes
; the widget of this folder. $OldLogOurs 1 or 0.
Function IsOurLog
    StrCpy $OldLogOurs 0
    ClearErrors
    FileOpen $OldLogFile "$INSTDIR\${LOG_NAME}" r
    ${If} ${Errors}
        Return
    ${EndIf}
    StrLen $FolderLength '${OUR_LAST_LINE}'
    ${Do}
        ClearErrors
        FileRead $OldLogFile $OldLogLine
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        ; The path may read otherwise in the ANSI code page; the end of the line is ASCII.
        StrCpy $OldLogLine $OldLogLine "" -$FolderLength
        ${If} $OldLogLine == '${OUR_LAST_LINE}'
            StrCpy $OldLogOurs 1
        ${EndIf}
    ${Loop}
    FileClose $OldLogFile
FunctionEnd

; The folders that make $INSTDIR: those that an earlier run of this setup made for it
; (recorded in its entry; an earlier release made the folder itself and recorded
; nothing), and those that are missing now, which this run makes. Outermost first, in
; $CreatedFolders.
Function FoldersToMake
    StrCpy $CreatedFolders ""
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "CreatedFolders"
    ${If} $0 == $INSTDIR
        ${If} $1 == ""
            ${If} ${FileExists} "$INSTDIR\${LOG_NAME}"
                StrCpy $1 "|$INSTDIR|"
            ${EndIf}
        ${EndIf}
    ${Else}
        StrCpy $1 ""
    ${EndIf}
    ; From $INSTDIR up to its drive's root: each folder that was made or is missing.
    StrCpy $2 $INSTDIR
    ${Do}
        StrLen $3 $2
        ${If} $3 <= 3
            ${ExitDo}
        ${EndIf}
        StrCpy $4 0
        ${IfNot} ${FileExists} "$2\*.*"
            StrCpy $4 1
        ${Else}
            ; Made by an earlier run: "|folder|" in the record.
            StrLen $5 "|$2|"
            StrLen $6 $1
            StrCpy $7 0
            ${DoWhile} $7 < $6
                StrCpy $8 $1 $5 $7
                ${If} $8 == "|$2|"
                    StrCpy $4 1
                    ${ExitDo}
                ${EndIf}
                IntOp $7 $7 + 1
            ${Loop}
        ${EndIf}
        ${If} $4 = 1
            StrCpy $CreatedFolders "|$2$CreatedFolders"
        ${Else}
            ; A folder that was there before the setup stays, and so do its parents.
            ${ExitDo}
        ${EndIf}
        ${GetParent} $2 $2
    ${Loop}
    ${If} $CreatedFolders != ""
        StrCpy $CreatedFolders "$CreatedFolders|"
    ${EndIf}
FunctionEnd

; Makes the folders and names each in the log, outermost first, so that the uninstall
; removes the innermost first.
Function LogCreatedFolders
    StrCpy $0 $CreatedFolders 1 1
    StrCpy $1 1             ; where the next folder starts
    StrLen $2 $CreatedFolders
    StrCpy $3 1
    ${DoWhile} $3 < $2
        StrCpy $4 $CreatedFolders 1 $3
        ${If} $4 == "|"
            IntOp $5 $3 - $1
            StrCpy $6 $CreatedFolders $5 $1
            !insertmacro Log "CreateDir::$6"
            IntOp $1 $3 + 1
        ${EndIf}
        IntOp $3 $3 + 1
    ${Loop}
FunctionEnd
