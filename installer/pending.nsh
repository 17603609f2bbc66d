; Deletions that Windows carries out at the next restart (PendingFileRenameOperations):
; an uninstall leaves a file in use to them. A setup run before that restart would see
; its new files deleted by it, so it takes back the requests that name its folder, or,
; where this user may not change them, asks for the restart first and changes nothing.
;
; Needs LogicLib and the texts of strings.nsh.

!define PENDING_KEY "SYSTEM\CurrentControlSet\Control\Session Manager"
!define PENDING_VALUE "PendingFileRenameOperations"
!define HKLM_HANDLE -2147483646     ; HKEY_LOCAL_MACHINE, sign-extended as a handle
!define KEY_QUERY_VALUE 1
!define KEY_SET_VALUE 2
!define REG_MULTI_SZ 7
; ERROR_FAIL_NOACTION_REBOOT: "No action was taken as a system reboot is required."
!define EXIT_RESTART_FIRST 350

Var PendingKey
Var PendingType
Var PendingSize
Var PendingOld          ; the value's strings: pairs of a file and its new name, empty to delete
Var PendingNew          ; the pairs that name no file of the installation
Var PendingRead         ; byte offsets into them
Var PendingWritten
Var PendingTaken        ; pairs taken out
Var PendingFile
Var PendingLength
Var PendingPairBytes
Var PendingResult

Function CheckPendingDeletions
    System::Call 'advapi32::RegOpenKeyExW(p ${HKLM_HANDLE}, w "${PENDING_KEY}", i 0, i ${KEY_QUERY_VALUE}, *p .s) i .s'
    Pop $PendingResult
    Pop $PendingKey
    ${If} $PendingResult <> 0
        Return
    ${EndIf}
    System::Call 'advapi32::RegQueryValueExW(p $PendingKey, w "${PENDING_VALUE}", p 0, *i .s, p 0, *i .s) i .s'
    Pop $PendingResult
    Pop $PendingType
    Pop $PendingSize
    ${If} $PendingResult <> 0
    ${OrIf} $PendingType <> ${REG_MULTI_SZ}
    ${OrIf} $PendingSize < 4
        System::Call 'advapi32::RegCloseKey(p $PendingKey)'
        Return
    ${EndIf}
    ; Room for two more NULs, so that a value without its last ones still ends.
    IntOp $PendingSize $PendingSize + 4
    System::Alloc $PendingSize
    Pop $PendingOld
    System::Alloc $PendingSize
    Pop $PendingNew
    IntOp $PendingLength $PendingSize - 4
    System::Call 'advapi32::RegQueryValueExW(p $PendingKey, w "${PENDING_VALUE}", p 0, p 0, p $PendingOld, *i $PendingLength) i .s'
    Pop $PendingResult
    System::Call 'advapi32::RegCloseKey(p $PendingKey)'
    ${If} $PendingResult <> 0
        Goto done
    ${EndIf}

    StrCpy $PendingRead 0
    StrCpy $PendingWritten 0
    StrCpy $PendingTaken 0
    ${Do}
        ; The file of the pair; an empty one ends the list.
        IntPtrOp $PendingFile $PendingOld + $PendingRead
        System::Call 'kernel32::lstrlenW(p $PendingFile) i .s'
        Pop $PendingLength
        ${If} $PendingLength = 0
            ${ExitDo}
        ${EndIf}
        System::Call 'kernel32::lstrcpynW(w .s, p $PendingFile, i ${NSIS_MAX_STRLEN})'
        Pop $PendingFile
        IntOp $PendingPairBytes $PendingLength + 1
        IntOp $PendingPairBytes $PendingPairBytes * 2
        ; And its new name, empty for a deletion.
        IntOp $PendingResult $PendingRead + $PendingPairBytes
        IntPtrOp $PendingLength $PendingOld + $PendingResult
        System::Call 'kernel32::lstrlenW(p $PendingLength) i .s'
        Pop $PendingLength
        IntOp $PendingLength $PendingLength + 1
        IntOp $PendingLength $PendingLength * 2
        IntOp $PendingPairBytes $PendingPairBytes + $PendingLength

        ; "\??\C:\folder" or a file below it.
        StrLen $PendingLength "\??\$INSTDIR\"
        StrCpy $PendingResult $PendingFile $PendingLength
        ${If} $PendingFile == "\??\$INSTDIR"
        ${OrIf} $PendingResult == "\??\$INSTDIR\"
            IntOp $PendingTaken $PendingTaken + 1
        ${Else}
            IntPtrOp $PendingFile $PendingNew + $PendingWritten
            IntPtrOp $PendingLength $PendingOld + $PendingRead
            System::Call 'kernel32::RtlMoveMemory(p $PendingFile, p $PendingLength, p $PendingPairBytes)'
            IntOp $PendingWritten $PendingWritten + $PendingPairBytes
        ${EndIf}
        IntOp $PendingRead $PendingRead + $PendingPairBytes
        IntOp $PendingResult $PendingSize - 4
        ${If} $PendingRead >= $PendingResult
            ${ExitDo}
        ${EndIf}
    ${Loop}
    ${If} $PendingTaken = 0
        Goto done
    ${EndIf}

    ; The list without them, or no list at all.
    System::Call 'advapi32::RegOpenKeyExW(p ${HKLM_HANDLE}, w "${PENDING_KEY}", i 0, i ${KEY_SET_VALUE}, *p .s) i .s'
    Pop $PendingResult
    Pop $PendingKey
    ${If} $PendingResult = 0
        ${If} $PendingWritten = 0
            System::Call 'advapi32::RegDeleteValueW(p $PendingKey, w "${PENDING_VALUE}") i .s'
        ${Else}
            IntOp $PendingWritten $PendingWritten + 2
            System::Call 'advapi32::RegSetValueExW(p $PendingKey, w "${PENDING_VALUE}", i 0, i ${REG_MULTI_SZ}, p $PendingNew, i $PendingWritten) i .s'
        ${EndIf}
        Pop $PendingResult
        System::Call 'advapi32::RegCloseKey(p $PendingKey)'
    ${EndIf}
    ${If} $PendingResult <> 0
        System::Free $PendingOld
        System::Free $PendingNew
        MessageBox MB_OK|MB_ICONEXCLAMATION "$(RestartFirst)" /SD IDOK
        SetErrorLevel ${EXIT_RESTART_FIRST}
        Quit
    ${EndIf}
done:
    System::Free $PendingOld
    System::Free $PendingNew
FunctionEnd
