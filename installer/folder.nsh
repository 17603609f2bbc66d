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

; GetFullPathNameW's and GetLongPathNameW's room, in characters.
!define PATH_ROOM ${NSIS_MAX_STRLEN}
; CreateFileW's access, sharing, disposition and flag for a folder's identity.
!define FILE_READ_ATTRIBUTES 0x80
!define FILE_SHARE_ALL 7
!define OPEN_EXISTING 3
!define FILE_FLAG_BACKUP_SEMANTICS 0x02000000
!define INVALID_HANDLE -1
; BY_HANDLE_FILE_INFORMATION's size.
!define FILE_INFORMATION_SIZE 52
; SHGetKnownFolderPath's flag for a folder that need not exist, and Windows' place for
; the programs of each user (FOLDERID_UserProgramFiles).
!define KF_FLAG_DONT_VERIFY 0x4000
!define FOLDERID_USER_PROGRAM_FILES "{5CD7AEE2-2219-4A67-B85D-6C9CE15660CB}"

Var PathResult
Var PathLength
Var FolderA             ; CompareFolders' two folders, and its answer
Var FolderB
Var SameFolder
Var FolderHandle
Var FolderInfo
Var FolderVolume
Var FolderIndexHigh
Var FolderIndexLow
Var FolderFirst         ; the first folder's identity
Var FolderKnown         ; IsKnownFolder's answer
Var KnownPath

; $INSTDIR as Windows resolves it: a full path without "." or ".." or doubled
; backslashes, with the long names of its folders that exist, so that the log, the
; entry and every comparison hold one spelling of it.
Function NormaliseFolder
    System::Call 'kernel32::GetFullPathNameW(w "$INSTDIR", i ${PATH_ROOM}, w .s, p 0) i .s'
    Pop $PathLength
    Pop $PathResult
    ${If} $PathLength > 0
    ${AndIf} $PathLength < ${PATH_ROOM}
        StrCpy $INSTDIR $PathResult
    ${EndIf}
    System::Call 'kernel32::GetLongPathNameW(w "$INSTDIR", w .s, i ${PATH_ROOM}) i .s'
    Pop $PathLength
    Pop $PathResult
    ${If} $PathLength > 0
    ${AndIf} $PathLength < ${PATH_ROOM}
        StrCpy $INSTDIR $PathResult
    ${EndIf}
    ${Do}
        StrLen $PathLength $INSTDIR
        StrCpy $PathResult $INSTDIR 1 -1
        ${If} $PathLength <= 3
        ${OrIf} $PathResult != "\"
            ${ExitDo}
        ${EndIf}
        StrCpy $INSTDIR $INSTDIR -1
    ${Loop}
FunctionEnd

; The volume and the file index of the folder $FolderA into $FolderVolume,
; $FolderIndexHigh and $FolderIndexLow; all three empty when it cannot be opened.
Function FolderIdentity
    StrCpy $FolderVolume ""
    StrCpy $FolderIndexHigh ""
    StrCpy $FolderIndexLow ""
    System::Call 'kernel32::CreateFileW(w "$FolderA", i ${FILE_READ_ATTRIBUTES}, i ${FILE_SHARE_ALL}, p 0, i ${OPEN_EXISTING}, i ${FILE_FLAG_BACKUP_SEMANTICS}, p 0) p .s'
    Pop $FolderHandle
    ${If} $FolderHandle = ${INVALID_HANDLE}
    ${OrIf} $FolderHandle = 0
        Return
    ${EndIf}
    System::Alloc ${FILE_INFORMATION_SIZE}
    Pop $FolderInfo
    System::Call 'kernel32::GetFileInformationByHandle(p $FolderHandle, p $FolderInfo) i .s'
    Pop $PathResult
    ${If} $PathResult <> 0
        ; Attributes, three times, the volume's serial number, the size, the links, the index.
        System::Call '*$FolderInfo(i, i, i, i, i, i, i, i .s, i, i, i, i .s, i .s)'
        Pop $FolderIndexLow
        Pop $FolderIndexHigh
        Pop $FolderVolume
    ${EndIf}
    System::Free $FolderInfo
    System::Call 'kernel32::CloseHandle(p $FolderHandle)'
FunctionEnd

; Whether $FolderA and $FolderB are one folder however each is spelled (a short name, "..",
; a doubled backslash, another drive letter for it): the same text, or the same volume
; and file index. $SameFolder 1 or 0.
Function CompareFolders
    StrCpy $SameFolder 0
    ${If} $FolderA == $FolderB
        StrCpy $SameFolder 1
        Return
    ${EndIf}
    Push $FolderA
    Call FolderIdentity
    StrCpy $FolderFirst "$FolderVolume:$FolderIndexHigh:$FolderIndexLow"
    ${If} $FolderVolume != ""
        StrCpy $FolderA $FolderB
        Call FolderIdentity
        ${If} $FolderVolume != ""
        ${AndIf} $FolderFirst == "$FolderVolume:$FolderIndexHigh:$FolderIndexLow"
            StrCpy $SameFolder 1
        ${EndIf}
    ${EndIf}
    Pop $FolderA
FunctionEnd

; Whether $FolderA is one of Windows' own folders, which every program shares and no
; setup makes its own: the place for each user's programs, the profile and its AppData
; folders, the folder of the profiles, Program Files, Windows. $FolderKnown 1 or 0.
Function IsKnownFolder
    StrCpy $FolderKnown 1
    System::Call 'shell32::SHGetKnownFolderPath(g "${FOLDERID_USER_PROGRAM_FILES}", i ${KF_FLAG_DONT_VERIFY}, p 0, *p .s) i .s'
    Pop $PathResult
    Pop $KnownPath
    ${If} $PathResult = 0
        System::Call '*$KnownPath(&w${NSIS_MAX_STRLEN} .s)'
        System::Call 'ole32::CoTaskMemFree(p $KnownPath)'
        Pop $KnownPath
        ${If} $FolderA == $KnownPath
            Return
        ${EndIf}
    ${EndIf}
    ${GetParent} $PROFILE $KnownPath
    ${If} $FolderA == "$LOCALAPPDATA\Programs"
    ${OrIf} $FolderA == $LOCALAPPDATA
    ${OrIf} $FolderA == $APPDATA
    ${OrIf} $FolderA == $PROFILE
    ${OrIf} $FolderA == $KnownPath
    ${OrIf} $FolderA == $PROGRAMFILES
    ${OrIf} $FolderA == $PROGRAMFILES64
    ${OrIf} $FolderA == $WINDIR
        Return
    ${EndIf}
    ${GetParent} $LOCALAPPDATA $KnownPath
    ${If} $FolderA == $KnownPath
        Return
    ${EndIf}
    StrCpy $FolderKnown 0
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
    ReadRegStr $FolderA HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKCU "${UNINSTALL_KEY}" "CreatedFolders"
    StrCpy $FolderB $INSTDIR
    Call CompareFolders
    ${If} $FolderA != ""
    ${AndIf} $SameFolder = 1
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
        ; Windows' own folders stay, and so do their parents, whoever made them.
        StrCpy $FolderA $2
        Call IsKnownFolder
        ${If} $FolderKnown = 1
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
