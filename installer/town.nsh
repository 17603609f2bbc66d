; The town: where the user fasts. The tables are computed for it on this PC, by the
; dayglass-schedule.exe that the setup installs, before anything is installed or changed:
; a place that cannot be computed leaves an installation as it was.
;
; The town is given as /PLACE=NAME (a listed place, Latin or Cyrillic, any letter case),
; /PLACE=LAT,LON or /PLACE=LAT,LON,UTC, or chosen on the town page. It is recorded in the
; Apps & features entry (Place), together with the name that the tables' diff.tbl gave it
; (PlaceTableName, its bytes in hexadecimal), so that an upgrade knows its tables apart
; from tables that the user made.
;
; Needs the stage's places.nsh (PLACE_COUNT and Function PlaceAt, made by scripts/release
; from dayglass-schedule --list-places), LogicLib, FileFunc, MUI2 and the texts of
; strings.nsh.

!include "nsDialogs.nsh"
!include "WinMessages.nsh"

; Every fasting month from February 2027 to autumn 2036, and the nearby places that one
; offset of whole minutes serves within a minute on every one of those days.
!define TABLE_OPTIONS "--ramadan 1448-1458 --regions near --encoding utf8"
!define PLACE_DEFAULT "Bishkek"
!define OTHER_PLACE -1

Var PlaceParam          ; /PLACE= as given, or empty
Var PlaceArg            ; the town as recorded: a place's Latin name or LAT,LON,UTC; empty: keep the tables
Var PlaceMessage        ; why the town cannot be computed, for the page
Var TablesMade          ; 1 once $PLUGINSDIR\tables holds the tables of $PlaceArg
Var PlaceTableName      ; diff.tbl's name line of the new tables, in hexadecimal

; Set by PlaceAt for the place $PlaceIndex.
Var PlaceIndex
Var PlaceLatin
Var PlaceRussian
Var PlaceKyrgyz
Var PlaceCountry
Var PlaceLatitude
Var PlaceLongitude
Var PlaceUtcMinutes
Var PlaceHex1251        ; the Russian name in code page 1251, hexadecimal
Var PlaceHexUtf8        ; the Russian name in UTF-8, hexadecimal

; The town page's controls.
Var TownSearch
Var TownList
Var TownLatitude
Var TownLongitude
Var TownUtc
Var TownNote

; Scratch values of the functions below.
Var Scan
Var Stop
Var Found
Var Text
Var Part
Var Handle
Var Byte
Var Hex

!include "${STAGE}\places.nsh"

; ---- the places --------------------------------------------------------------------

; $Part: the country of the code in $Part, as the page's language names it; the code
; itself for a country without a name here.
Function CountryName
    !macro CountryCase Code
        ${Case} "${Code}"
            StrCpy $Part "$(Country${Code})"
            ${Break}
    !macroend
    ${Switch} $Part
        !insertmacro CountryCase RU
        !insertmacro CountryCase KZ
        !insertmacro CountryCase UZ
        !insertmacro CountryCase TJ
        !insertmacro CountryCase TR
        !insertmacro CountryCase KR
        !insertmacro CountryCase JP
        !insertmacro CountryCase CN
        !insertmacro CountryCase AE
        !insertmacro CountryCase SA
        !insertmacro CountryCase QA
        !insertmacro CountryCase KW
        !insertmacro CountryCase BH
        !insertmacro CountryCase OM
        !insertmacro CountryCase BY
        !insertmacro CountryCase AZ
        !insertmacro CountryCase AM
        !insertmacro CountryCase TM
        !insertmacro CountryCase AF
        !insertmacro CountryCase PK
        !insertmacro CountryCase IN
        !insertmacro CountryCase MY
        !insertmacro CountryCase SG
        !insertmacro CountryCase ID
        !insertmacro CountryCase EG
        !insertmacro CountryCase JO
        !insertmacro CountryCase IR
        !insertmacro CountryCase MN
    ${EndSwitch}
FunctionEnd


; The index of the listed place whose Latin, Russian or Kyrgyz name is $Text, letter case
; aside; -1 when none is.
Function FindPlaceNamed
    StrCpy $Found -1
    StrCpy $PlaceIndex 0
    ${DoWhile} $PlaceIndex < ${PLACE_COUNT}
        Call PlaceAt
        ${If} $Text == $PlaceLatin
        ${OrIf} $Text == $PlaceRussian
        ${OrIf} $Text == $PlaceKyrgyz
            StrCpy $Found $PlaceIndex
            ${ExitDo}
        ${EndIf}
        IntOp $PlaceIndex $PlaceIndex + 1
    ${Loop}
FunctionEnd

; The index of the listed place whose Russian name in the tables' bytes is $Hex, in
; either encoding; -1 when none is.
Function FindPlaceByTableName
    StrCpy $Found -1
    ${If} $Hex == ""
        Return
    ${EndIf}
    StrCpy $PlaceIndex 0
    ${DoWhile} $PlaceIndex < ${PLACE_COUNT}
        Call PlaceAt
        ${If} $Hex == $PlaceHexUtf8
        ${OrIf} $Hex == $PlaceHex1251
            StrCpy $Found $PlaceIndex
            ${ExitDo}
        ${EndIf}
        IntOp $PlaceIndex $PlaceIndex + 1
    ${Loop}
FunctionEnd

; The second line of the table $Text (diff.tbl: the region's name) as hexadecimal bytes,
; after a UTF-8 byte order mark, in $Hex; empty when the file or the line is missing.
Function TableNameHex
    StrCpy $Hex ""
    ClearErrors
    FileOpen $Handle $Text r
    ${If} ${Errors}
        Return
    ${EndIf}
    StrCpy $Scan 0          ; 0: the offset line, 1: the name line
    StrCpy $Stop 0       ; bytes read
    ${Do}
        ClearErrors
        FileReadByte $Handle $Byte
        ${If} ${Errors}
            ${ExitDo}
        ${EndIf}
        IntOp $Stop $Stop + 1
        ${If} $Byte = 10
            ${If} $Scan = 1
                ${ExitDo}
            ${EndIf}
            StrCpy $Scan 1
        ${ElseIf} $Scan = 1
        ${AndIf} $Byte <> 13
            IntFmt $Part "%02X" $Byte
            StrCpy $Hex "$Hex$Part"
        ${EndIf}
        ; A name of a hundred letters is already no place's.
        ${If} $Stop > 512
            ${ExitDo}
        ${EndIf}
    ${Loop}
    FileClose $Handle
FunctionEnd

; ---- the town as text --------------------------------------------------------------

Var NumText             ; in: the text; out: the number as the generator reads it
Var NumNegative         ; in: the largest magnitude of a negative number
Var NumPositive         ; in: the largest positive number
Var NumOk               ; out: 1 or 0
Var NumSign
Var NumWhole
Var NumFraction
Var NumOut
Var NumAt
Var NumChar
Var NumInFraction

; Whether $NumChar is one of the digits 0-9: $NumOk 1 or 0 (digits only, not Windows'
; notion of a digit).
Function IsDigit
    StrCpy $NumOk 0
    ${ForEach} $NumAt 0 9 + 1
        ${If} $NumChar == $NumAt
            StrCpy $NumOk 1
        ${EndIf}
    ${Next}
FunctionEnd

; Whether $NumText is a decimal number, a point or a comma before its fraction, within
; -$NumNegative..$NumPositive: $NumOk 1 or 0; $NumText then with a decimal point.
Function CheckNumber
    StrCpy $NumSign ""
    StrCpy $NumWhole ""
    StrCpy $NumFraction ""
    StrCpy $NumInFraction 0
    StrCpy $NumOut ""
    StrLen $NumAt $NumText
    ${If} $NumAt = 0
    ${OrIf} $NumAt > 12
        StrCpy $NumOk 0
        Return
    ${EndIf}
    StrCpy $Scan 0
    ${Do}
        StrCpy $NumChar $NumText 1 $Scan
        ${If} $NumChar == ""
            ${ExitDo}
        ${EndIf}
        IntOp $Scan $Scan + 1
        ${If} $Scan = 1
            ${If} $NumChar == "-"
            ${OrIf} $NumChar == "+"
                StrCpy $NumSign $NumChar
                ${Continue}
            ${EndIf}
        ${EndIf}
        ${If} $NumChar == "."
        ${OrIf} $NumChar == ","
            ${If} $NumInFraction = 1
                StrCpy $NumOk 0
                Return
            ${EndIf}
            StrCpy $NumInFraction 1
            ${Continue}
        ${EndIf}
        Call IsDigit
        ${If} $NumOk = 0
            Return
        ${EndIf}
        ${If} $NumInFraction = 1
            StrCpy $NumFraction "$NumFraction$NumChar"
        ${Else}
            StrCpy $NumWhole "$NumWhole$NumChar"
        ${EndIf}
    ${Loop}
    StrCpy $NumOk 0
    ${If} "$NumWhole$NumFraction" == ""
        Return
    ${EndIf}
    StrCpy $NumOut "$NumSign$NumWhole"
    ${If} $NumFraction != ""
        StrCpy $NumOut "$NumOut.$NumFraction"
    ${EndIf}
    ; Leading zeros would make the whole part octal to IntCmp.
    ${DoWhile} $NumWhole != ""
        StrCpy $NumChar $NumWhole 1
        ${If} $NumChar != "0"
            ${ExitDo}
        ${EndIf}
        StrCpy $NumWhole $NumWhole "" 1
    ${Loop}
    StrLen $NumAt $NumWhole
    ${If} $NumAt > 3
        Return
    ${EndIf}
    ${If} $NumWhole == ""
        StrCpy $NumWhole 0
    ${EndIf}
    ${If} $NumSign == "-"
        StrCpy $NumAt $NumNegative
    ${Else}
        StrCpy $NumAt $NumPositive
    ${EndIf}
    ${If} $NumWhole > $NumAt
        Return
    ${EndIf}
    ${If} $NumWhole = $NumAt
        ; At the bound only a fraction of zeros.
        ${DoWhile} $NumFraction != ""
            StrCpy $NumChar $NumFraction 1
            ${If} $NumChar != "0"
                Return
            ${EndIf}
            StrCpy $NumFraction $NumFraction "" 1
        ${Loop}
    ${EndIf}
    StrCpy $NumOk 1
    StrCpy $NumText $NumOut
FunctionEnd

!macro CheckNumberIn Text Negative Positive
    StrCpy $NumText "${Text}"
    StrCpy $NumNegative ${Negative}
    StrCpy $NumPositive ${Positive}
    Call CheckNumber
!macroend

; A UTC offset as the generator reads it: hours (6, 5.5, -3) or H:MM (5:45, -3:30),
; within -12..14: $NumOk 1 or 0, the offset in $NumText.
Function CheckUtcOffset
    StrCpy $Text $NumText
    StrCpy $Part ""
    StrLen $Scan $Text
    ${If} $Scan > 3
        IntOp $Scan $Scan - 3
        StrCpy $NumChar $Text 1 $Scan
        ${If} $NumChar == ":"
            IntOp $Stop $Scan + 1
            StrCpy $Part $Text "" $Stop
            StrCpy $Text $Text $Scan
        ${EndIf}
    ${EndIf}
    !insertmacro CheckNumberIn $Text 12 14
    ${If} $NumOk = 0
    ${OrIf} $Part == ""
        Return
    ${EndIf}
    ; H:MM: whole hours and minutes 00-59.
    StrCpy $Text $NumText
    StrCpy $NumOk 0
    ${If} $NumFraction != ""
        Return
    ${EndIf}
    StrCpy $NumChar $Part 1
    ${If} $NumChar == "6"
    ${OrIf} $NumChar == "7"
    ${OrIf} $NumChar == "8"
    ${OrIf} $NumChar == "9"
        Return
    ${EndIf}
    Call IsDigit
    ${If} $NumOk = 1
        StrCpy $NumChar $Part 1 1
        Call IsDigit
    ${EndIf}
    ${If} $NumOk = 1
        StrCpy $NumText "$Text:$Part"
    ${EndIf}
FunctionEnd

Var Field1
Var Field2
Var Field3
Var FieldCount

; $Text split at its commas into $Field1..$Field3 and their number, $FieldCount (4 for
; more than three).
Function SplitFields
    StrCpy $Field1 ""
    StrCpy $Field2 ""
    StrCpy $Field3 ""
    StrCpy $FieldCount 1
    StrCpy $Scan 0
    ${Do}
        StrCpy $NumChar $Text 1 $Scan
        ${If} $NumChar == ""
            ${ExitDo}
        ${EndIf}
        IntOp $Scan $Scan + 1
        ${If} $NumChar == ","
            IntOp $FieldCount $FieldCount + 1
        ${ElseIf} $FieldCount = 1
            StrCpy $Field1 "$Field1$NumChar"
        ${ElseIf} $FieldCount = 2
            StrCpy $Field2 "$Field2$NumChar"
        ${ElseIf} $FieldCount = 3
            StrCpy $Field3 "$Field3$NumChar"
        ${EndIf}
    ${Loop}
    ${If} $FieldCount > 4
        StrCpy $FieldCount 4
    ${EndIf}
FunctionEnd

; Whether $Text holds the character $Part: $Found 1 or 0.
Function HasCharacter
    StrCpy $Found 0
    StrCpy $Scan 0
    ${Do}
        StrCpy $NumChar $Text 1 $Scan
        ${If} $NumChar == ""
            ${ExitDo}
        ${EndIf}
        ${If} $NumChar S== $Part
            StrCpy $Found 1
            ${ExitDo}
        ${EndIf}
        IntOp $Scan $Scan + 1
    ${Loop}
FunctionEnd

Var Options

; The generator's options for the town $PlaceArg, in $Options; $Found 0 and $PlaceMessage
; set when it is no town. A listed place's name goes as it is: the generator knows every
; spelling of it. Coordinates are checked here, so that the message says which is wrong;
; $PlaceArg is then LAT,LON or LAT,LON,UTC with decimal points.
Function PlaceOptions
    StrCpy $Found 0
    ${If} $PlaceArg == ""
        StrCpy $PlaceMessage "$(TownNone)"
        Return
    ${EndIf}
    ; A quote, or a backslash before the closing quote, would end the argument and start
    ; another option: no place has either.
    StrCpy $Text $PlaceArg
    StrCpy $Part '"'
    Call HasCharacter
    StrCpy $Byte $Found
    StrCpy $Part "\"
    Call HasCharacter
    ${If} $Found = 1
    ${OrIf} $Byte = 1
        StrCpy $Found 0
        StrCpy $PlaceMessage "$(TownUnknown)"
        Return
    ${EndIf}
    StrCpy $Part ","
    Call HasCharacter
    ${If} $Found = 0
        StrCpy $Options '--place "$PlaceArg"'
        StrCpy $Found 1
        Return
    ${EndIf}
    StrCpy $Found 0
    Call SplitFields
    ${If} $FieldCount > 3
        StrCpy $PlaceMessage "$(TownUnknown)"
        Return
    ${EndIf}
    !insertmacro CheckNumberIn $Field1 90 90
    ${If} $NumOk = 0
        StrCpy $PlaceMessage "$(TownLatitudeBad)"
        Return
    ${EndIf}
    StrCpy $Field1 $NumText
    !insertmacro CheckNumberIn $Field2 180 180
    ${If} $NumOk = 0
        StrCpy $PlaceMessage "$(TownLongitudeBad)"
        Return
    ${EndIf}
    StrCpy $Field2 $NumText
    StrCpy $PlaceArg "$Field1,$Field2"
    StrCpy $Options "--lat $Field1 --lon $Field2"
    ${If} $FieldCount = 3
        StrCpy $NumText $Field3
        Call CheckUtcOffset
        ${If} $NumOk = 0
            StrCpy $PlaceMessage "$(TownUtcBad)"
            Return
        ${EndIf}
        StrCpy $PlaceArg "$PlaceArg,$NumText"
        StrCpy $Options "$Options --utc-offset $NumText"
    ${EndIf}
    StrCpy $Found 1
FunctionEnd

; Computes the tables of $PlaceArg into $PLUGINSDIR\tables: $TablesMade 1, or 0 with
; $PlaceMessage saying why. A listed place is recorded by its Latin name.
Function MakeTables
    StrCpy $TablesMade 0
    Call PlaceOptions
    ${If} $Found = 0
        Return
    ${EndIf}
    StrCpy $Text $PlaceArg
    Call FindPlaceNamed
    ${If} $Found >= 0
        StrCpy $PlaceArg $PlaceLatin
    ${EndIf}
    RMDir /r "$PLUGINSDIR\tables"
    CreateDirectory "$PLUGINSDIR\tables"
    ; A console program: nsExec runs it without a window.
    nsExec::ExecToStack '"$PLUGINSDIR\dayglass-schedule.exe" $Options ${TABLE_OPTIONS} --out-dir "$PLUGINSDIR\tables"'
    Pop $Scan
    Pop $Text
    ${If} $Scan == 0
    ${AndIf} ${FileExists} "$PLUGINSDIR\tables\new2010.tbl"
    ${AndIf} ${FileExists} "$PLUGINSDIR\tables\reagion.tbl"
    ${AndIf} ${FileExists} "$PLUGINSDIR\tables\diff.tbl"
        StrCpy $TablesMade 1
        StrCpy $Text "$PLUGINSDIR\tables\diff.tbl"
        Call TableNameHex
        StrCpy $PlaceTableName $Hex
    ${ElseIf} $Scan == 2
        ; Coordinates were checked above: only the clock can be wrong then.
        StrCpy $Text $PlaceArg
        StrCpy $Part ","
        Call HasCharacter
        ${If} $Found = 1
            StrCpy $PlaceMessage "$(TownUtcBad)"
        ${Else}
            StrCpy $PlaceMessage "$(TownUnknown)"
        ${EndIf}
    ${Else}
        ; The generator's own words say why.
        StrCpy $Part $Text
        StrCpy $PlaceMessage "$(TablesFailed)"
    ${EndIf}
FunctionEnd

; ---- the town that the setup starts with ------------------------------------------

; The place whose UTC offset is the PC's, the first of the list; Bishkek when none is.
Function PlaceOfTimeZone
    System::Call '*(&i4 0, &i172 0) p .r0'
    System::Call 'kernel32::GetTimeZoneInformation(p r0) i .r1'
    System::Call '*$0(i .r2)'
    System::Free $0
    IntOp $2 0 - $2         ; the bias is UTC minus local time
    StrCpy $PlaceArg "${PLACE_DEFAULT}"
    StrCpy $PlaceIndex 0
    ${DoWhile} $PlaceIndex < ${PLACE_COUNT}
        Call PlaceAt
        ${If} $PlaceUtcMinutes = $2
            StrCpy $PlaceArg $PlaceLatin
            ${ExitDo}
        ${EndIf}
        IntOp $PlaceIndex $PlaceIndex + 1
    ${Loop}
FunctionEnd

Var TablesFolder        ; the installation's folder whose tables tell the town, or empty

; The folder of the installation's tables: the folder chosen, or else the folder of the
; installation that an upgrade into another folder moves.
Function FindTablesFolder
    StrCpy $TablesFolder ""
    ${If} ${FileExists} "$INSTDIR\diff.tbl"
        StrCpy $TablesFolder $INSTDIR
        Return
    ${EndIf}
    ReadRegStr $Text HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $Text != ""
    ${AndIf} ${FileExists} "$Text\diff.tbl"
        StrCpy $TablesFolder $Text
    ${EndIf}
FunctionEnd

; The town that the setup starts with, in $PlaceArg: /PLACE= when given; for an
; installation the town of its tables (the listed place that diff.tbl names, else the
; recorded town when diff.tbl still names what the setup made it name); when the tables
; are the user's own, empty for a silent run, which keeps them, and the recorded town for
; the page; for a first install Bishkek, or with pages the place of the PC's time zone.
Function ChooseStartingPlace
    ${If} $PlaceParam != ""
        StrCpy $PlaceArg $PlaceParam
        Return
    ${EndIf}
    Call FindTablesFolder
    ${If} $TablesFolder != ""
        StrCpy $Text "$TablesFolder\diff.tbl"
        Call TableNameHex
        Call FindPlaceByTableName
        ${If} $Found >= 0
            StrCpy $PlaceArg $PlaceLatin
            Return
        ${EndIf}
        ReadRegStr $Text HKCU "${UNINSTALL_KEY}" "PlaceTableName"
        ReadRegStr $PlaceArg HKCU "${UNINSTALL_KEY}" "Place"
        ${If} $Hex != ""
        ${AndIf} $Hex == $Text
        ${AndIf} $PlaceArg != ""
            Return
        ${EndIf}
        ${If} ${Silent}
            StrCpy $PlaceArg ""
            Return
        ${EndIf}
        ${If} $PlaceArg != ""
            Return
        ${EndIf}
    ${EndIf}
    ${If} ${Silent}
        StrCpy $PlaceArg "${PLACE_DEFAULT}"
    ${Else}
        Call PlaceOfTimeZone
    ${EndIf}
FunctionEnd

; ---- the town page ----------------------------------------------------------------

; One line of the list: the Russian name, and for a place abroad its country; on an
; English page the Latin name after it.
Function PlaceCaption
    StrCpy $Text $PlaceRussian
    ${If} $PlaceKyrgyz != $PlaceRussian
        StrCpy $Text "$Text ($PlaceKyrgyz)"
    ${EndIf}
    ${If} $PlaceCountry != "KG"
        StrCpy $Part $PlaceCountry
        Call CountryName
        StrCpy $Text "$Text, $Part"
    ${EndIf}
    ${If} $LANGUAGE = ${LANG_ENGLISH}
        StrCpy $Text "$Text — $PlaceLatin"
    ${EndIf}
FunctionEnd

Var Search              ; the search box's text

; Whether $Search occurs in $Text, letter case aside: $Found 1 or 0.
Function Contains
    StrCpy $Found 0
    StrLen $Stop $Search
    StrLen $Scan $Text
    IntOp $Scan $Scan - $Stop
    ${DoWhile} $Scan >= 0
        StrCpy $NumChar $Text $Stop $Scan
        ${If} $NumChar == $Search
            StrCpy $Found 1
            Return
        ${EndIf}
        IntOp $Scan $Scan - 1
    ${Loop}
FunctionEnd

; Fills the list with the places that match the search box, and another place last,
; and selects the place $PlaceArg names when it is listed, else the first line.
Function TownFilter
    ${NSD_GetText} $TownSearch $Search
    SendMessage $TownList ${LB_RESETCONTENT} 0 0
    StrCpy $Byte -1         ; the line to select
    StrCpy $PlaceIndex 0
    ${DoWhile} $PlaceIndex < ${PLACE_COUNT}
        Call PlaceAt
        StrCpy $Found 1
        ${If} $Search != ""
            StrCpy $Text "$PlaceLatin|$PlaceRussian|$PlaceKyrgyz"
            Call Contains
        ${EndIf}
        ${If} $Found = 1
            Call PlaceCaption
            SendMessage $TownList ${LB_ADDSTRING} 0 "STR:$Text" $Handle
            SendMessage $TownList ${LB_SETITEMDATA} $Handle $PlaceIndex
            ${If} $PlaceLatin == $PlaceArg
                StrCpy $Byte $Handle
            ${EndIf}
        ${EndIf}
        IntOp $PlaceIndex $PlaceIndex + 1
    ${Loop}
    SendMessage $TownList ${LB_ADDSTRING} 0 "STR:$(TownOther)" $Handle
    SendMessage $TownList ${LB_SETITEMDATA} $Handle ${OTHER_PLACE}
    StrCpy $Text $PlaceArg
    StrCpy $Part ","
    Call HasCharacter
    ${If} $Found = 1
    ${AndIf} $Search == ""
        StrCpy $Byte $Handle
    ${EndIf}
    ${If} $Byte < 0
        StrCpy $Byte 0
    ${EndIf}
    SendMessage $TownList ${LB_SETCURSEL} $Byte 0
    Call TownSelected
FunctionEnd

; The coordinates' boxes serve another place alone.
Function TownSelected
    SendMessage $TownList ${LB_GETCURSEL} 0 0 $Handle
    SendMessage $TownList ${LB_GETITEMDATA} $Handle 0 $Scan
    ${If} $Scan = ${OTHER_PLACE}
        StrCpy $Found 1
    ${Else}
        StrCpy $Found 0
    ${EndIf}
    EnableWindow $TownLatitude $Found
    EnableWindow $TownLongitude $Found
    EnableWindow $TownUtc $Found
FunctionEnd

Function TownSearchChanged
    Pop $Handle
    Call TownFilter
FunctionEnd

Function TownListChanged
    Pop $Handle
    Call TownSelected
    ${NSD_SetText} $TownNote ""
FunctionEnd

; Another place's boxes, filled from coordinates given or chosen before.
Function FillOtherPlace
    StrCpy $Text $PlaceArg
    StrCpy $Part ","
    Call HasCharacter
    ${If} $Found = 0
        Return
    ${EndIf}
    Call SplitFields
    ${NSD_SetText} $TownLatitude $Field1
    ${NSD_SetText} $TownLongitude $Field2
    ${If} $FieldCount = 3
        ${NSD_SetText} $TownUtc $Field3
    ${EndIf}
FunctionEnd

Function TownPage
    !insertmacro MUI_HEADER_TEXT "$(TownTitle)" "$(TownSubtitle)"
    nsDialogs::Create 1018
    Pop $Handle
    ${If} $Handle == error
        Abort
    ${EndIf}
    ${NSD_CreateLabel} 0 0 100% 18u "$(TownIntro)"
    Pop $Handle
    ${NSD_CreateLabel} 0 21u 22% 10u "$(TownSearchLabel)"
    Pop $Handle
    ${NSD_CreateText} 23% 19u 40% 12u ""
    Pop $TownSearch
    ${NSD_OnChange} $TownSearch TownSearchChanged
    ${NSD_CreateListBox} 0 34u 63% 86u ""
    Pop $TownList
    ${NSD_OnChange} $TownList TownListChanged

    ${NSD_CreateLabel} 66% 34u 34% 10u "$(TownLatitudeLabel)"
    Pop $Handle
    ${NSD_CreateText} 66% 45u 30% 12u ""
    Pop $TownLatitude
    ${NSD_CreateLabel} 66% 60u 34% 10u "$(TownLongitudeLabel)"
    Pop $Handle
    ${NSD_CreateText} 66% 71u 30% 12u ""
    Pop $TownLongitude
    ${NSD_CreateLabel} 66% 86u 34% 10u "$(TownUtcLabel)"
    Pop $Handle
    ${NSD_CreateText} 66% 97u 30% 12u "6"
    Pop $TownUtc

    ${NSD_CreateLabel} 0 122u 100% 18u ""
    Pop $TownNote
    ${If} $PlaceMessage != ""
        ${NSD_SetText} $TownNote $PlaceMessage
    ${EndIf}

    ; A /PLACE= that names no listed place stays in the search box, as typed.
    ${If} $PlaceParam != ""
        StrCpy $Text $PlaceParam
        Call FindPlaceNamed
        ${If} $Found >= 0
            StrCpy $PlaceArg $PlaceLatin
        ${EndIf}
    ${EndIf}
    Call FillOtherPlace
    Call TownFilter
    ${NSD_SetFocus} $TownSearch
    nsDialogs::Show
FunctionEnd

Function TownPageLeave
    SendMessage $TownList ${LB_GETCURSEL} 0 0 $Handle
    ${If} $Handle < 0
        ${NSD_SetText} $TownNote "$(TownNone)"
        Abort
    ${EndIf}
    SendMessage $TownList ${LB_GETITEMDATA} $Handle 0 $PlaceIndex
    ${If} $PlaceIndex = ${OTHER_PLACE}
        ${NSD_GetText} $TownLatitude $PlaceLatitude
        ${NSD_GetText} $TownLongitude $PlaceLongitude
        ${NSD_GetText} $TownUtc $PlaceUtcMinutes
        StrCpy $PlaceArg "$PlaceLatitude,$PlaceLongitude"
        ${If} $PlaceUtcMinutes != ""
            StrCpy $PlaceArg "$PlaceArg,$PlaceUtcMinutes"
        ${EndIf}
    ${Else}
        Call PlaceAt
        StrCpy $PlaceArg $PlaceLatin
    ${EndIf}
    ${NSD_SetText} $TownNote "$(TownComputing)"
    Call MakeTables
    ${If} $TablesMade <> 1
        ${NSD_SetText} $TownNote $PlaceMessage
        Abort
    ${EndIf}
    ${NSD_SetText} $TownNote ""
FunctionEnd
