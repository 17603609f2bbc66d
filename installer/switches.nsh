; The setup's command line, read as deployment scripts write it: a switch may stand in
; quotes as a whole ("/PLACE=Kara-Suu"), its value may stand in quotes (/PLACE="Kara
; Balta"), and blanks around a value are no part of it. /D= takes the rest of the line, as
; NSIS reads it. Anything that is none of the switches below ends the run with 2, having
; changed nothing, instead of being passed over.
;
; Needs LogicLib and the texts of strings.nsh.

Var CommandLine
Var SwitchesBad         ; 1 when the line holds something that the setup does not take
Var SwitchSilent        ; 1 for /S, wherever NSIS itself saw it
Var SwitchAt
Var SwitchLength
Var SwitchQuote         ; the quote that the switch or its value opened, or empty
Var SwitchChar
Var SwitchWord
Var SwitchValue

; $SwitchValue without the blanks around it.
Function TrimSwitchValue
    ${Do}
        StrCpy $SwitchChar $SwitchValue 1
        ${If} $SwitchChar != " "
        ${AndIf} $SwitchChar != "$\t"
            ${ExitDo}
        ${EndIf}
        StrCpy $SwitchValue $SwitchValue "" 1
    ${Loop}
    ${Do}
        StrCpy $SwitchChar $SwitchValue 1 -1
        ${If} $SwitchChar != " "
        ${AndIf} $SwitchChar != "$\t"
            ${ExitDo}
        ${EndIf}
        StrCpy $SwitchValue $SwitchValue -1
    ${Loop}
FunctionEnd

; From $SwitchAt up to the closing $SwitchQuote (past it), or up to the next blank when no
; quote is open, into $SwitchWord; $SwitchesBad 1 for a quote that is never closed.
Function ReadSwitchWord
    StrCpy $SwitchWord ""
    ${Do}
        StrCpy $SwitchChar $CommandLine 1 $SwitchAt
        ${If} $SwitchChar == ""
            ${If} $SwitchQuote != ""
                StrCpy $SwitchesBad 1
            ${EndIf}
            ${ExitDo}
        ${EndIf}
        IntOp $SwitchAt $SwitchAt + 1
        ${If} $SwitchQuote != ""
            ${If} $SwitchChar S== $SwitchQuote
                ; Something glued to the closing quote is no switch's.
                StrCpy $SwitchChar $CommandLine 1 $SwitchAt
                ${If} $SwitchChar != ""
                ${AndIf} $SwitchChar != " "
                ${AndIf} $SwitchChar != "$\t"
                    StrCpy $SwitchesBad 1
                ${EndIf}
                ${ExitDo}
            ${EndIf}
        ${ElseIf} $SwitchChar == " "
        ${OrIf} $SwitchChar == "$\t"
            ${ExitDo}
        ${EndIf}
        StrCpy $SwitchWord "$SwitchWord$SwitchChar"
    ${Loop}
FunctionEnd

; /D='s value: the rest of the line, without the quote that opened the switch or the
; quotes around the folder, without the blanks around it and the backslashes after it
; (C:\Apps\Dayglass\ is C:\Apps\Dayglass, as NSIS takes it).
Function ReadFolderSwitch
    StrCpy $SwitchValue $CommandLine "" $SwitchAt
    Call TrimSwitchValue
    ${If} $SwitchQuote != ""
        StrCpy $SwitchChar $SwitchValue 1 -1
        ${If} $SwitchChar S!= $SwitchQuote
            StrCpy $SwitchesBad 1
            Return
        ${EndIf}
        StrCpy $SwitchValue $SwitchValue -1
        Call TrimSwitchValue
    ${EndIf}
    StrCpy $SwitchChar $SwitchValue 1
    ${If} $SwitchChar == '"'
    ${OrIf} $SwitchChar == "'"
        StrCpy $SwitchQuote $SwitchChar
        StrCpy $SwitchChar $SwitchValue 1 -1
        StrLen $SwitchLength $SwitchValue
        ${If} $SwitchChar S!= $SwitchQuote
        ${OrIf} $SwitchLength < 2
            StrCpy $SwitchesBad 1
            Return
        ${EndIf}
        StrCpy $SwitchValue $SwitchValue -1 1
        Call TrimSwitchValue
    ${EndIf}
    ${Do}
        StrLen $SwitchLength $SwitchValue
        StrCpy $SwitchChar $SwitchValue 1 -1
        ${If} $SwitchLength <= 3
        ${OrIf} $SwitchChar != "\"
            ${ExitDo}
        ${EndIf}
        StrCpy $SwitchValue $SwitchValue -1
    ${Loop}
    ${If} $SwitchValue == ""
        StrCpy $SwitchesBad 1
    ${EndIf}
    StrCpy $FolderGiven $SwitchValue
FunctionEnd

; Reads the switches into $SwitchSilent, $ChangeMode, $PlaceGiven and $PlaceParam, and
; $FolderGiven; $SwitchesBad 1 when something else is there.
Function ReadSwitches
    StrCpy $SwitchesBad 0
    StrCpy $SwitchSilent 0
    StrCpy $ChangeMode 0
    StrCpy $PlaceGiven 0
    StrCpy $PlaceParam ""
    StrCpy $FolderGiven ""
    System::Call 'kernel32::GetCommandLineW() w .s'
    Pop $CommandLine
    ; The program's own path first, in quotes or up to a blank.
    StrCpy $SwitchAt 0
    StrCpy $SwitchQuote ""
    StrCpy $SwitchChar $CommandLine 1
    ${If} $SwitchChar == '"'
        StrCpy $SwitchQuote '"'
        StrCpy $SwitchAt 1
    ${EndIf}
    Call ReadSwitchWord
    StrCpy $SwitchesBad 0
    ${Do}
        StrCpy $SwitchChar $CommandLine 1 $SwitchAt
        ${If} $SwitchChar == " "
        ${OrIf} $SwitchChar == "$\t"
            IntOp $SwitchAt $SwitchAt + 1
            ${Continue}
        ${EndIf}
        ${If} $SwitchChar == ""
            ${ExitDo}
        ${EndIf}
        StrCpy $SwitchQuote ""
        ${If} $SwitchChar == '"'
        ${OrIf} $SwitchChar == "'"
            StrCpy $SwitchQuote $SwitchChar
            IntOp $SwitchAt $SwitchAt + 1
        ${EndIf}
        StrCpy $SwitchWord $CommandLine 3 $SwitchAt
        ${If} $SwitchWord == "/D="
            IntOp $SwitchAt $SwitchAt + 3
            Call ReadFolderSwitch
            ${ExitDo}
        ${EndIf}
        StrCpy $SwitchWord $CommandLine 7 $SwitchAt
        ${If} $SwitchWord == "/PLACE="
            IntOp $SwitchAt $SwitchAt + 7
            ; The value in quotes of its own: /PLACE="Kara Balta".
            StrCpy $SwitchChar $CommandLine 1 $SwitchAt
            ${If} $SwitchQuote == ""
                ${If} $SwitchChar == '"'
                ${OrIf} $SwitchChar == "'"
                    StrCpy $SwitchQuote $SwitchChar
                    IntOp $SwitchAt $SwitchAt + 1
                ${EndIf}
            ${EndIf}
            Call ReadSwitchWord
            StrCpy $SwitchValue $SwitchWord
            Call TrimSwitchValue
            ${If} $SwitchValue == ""
            ${OrIf} $PlaceGiven = 1
                StrCpy $SwitchesBad 1
            ${EndIf}
            StrCpy $PlaceParam $SwitchValue
            StrCpy $PlaceGiven 1
            ${Continue}
        ${EndIf}
        Call ReadSwitchWord
        ${If} $SwitchWord == "/S"
            StrCpy $SwitchSilent 1
        ${ElseIf} $SwitchWord == "/CHANGE"
            StrCpy $ChangeMode 1
        ${ElseIf} $SwitchWord != "/NCRC"
            StrCpy $SwitchesBad 1
        ${EndIf}
    ${Loop}
FunctionEnd
