; The town: where the user fasts. The tables are computed for it on this PC, by the
; dayglass-schedule.exe that the setup installs, before anything is installed or changed:
; a place that cannot be computed leaves an installation as it was.
;
; The town is given as /PLACE=NAME (a listed place, Latin or Cyrillic, any letter case),
; /PLACE=LAT,LON or /PLACE=LAT,LON,UTC, or chosen on the town page. It is recorded in the
; Apps & features entry (Place), together with the name that the tables' diff.tbl gave it
; (PlaceTableName, its bytes in hexadecimal), so that an upgrade knows its tables apart
; from tables that the user made. A first install starts on the town of the PC's country
; and clock (GuessPlace).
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
; The list's line that keeps the installation's tables, which the user made.
!define OWN_TABLES -2
; The Back button of the setup's window.
!define BACK_BUTTON 3
; The generator's exit code for an option that it cannot take.
!define GENERATOR_BAD_INPUT 2
; The Next button of the setup's window.
!define NEXT_BUTTON 1
; GetUserGeoID's class of countries, and GetGeoInfoW's two-letter code and its buffer.
!define GEOCLASS_NATION 16
!define GEO_ISO2 4
!define ISO2_BUFFER 8
; The size of DYNAMIC_TIME_ZONE_INFORMATION, and GetDynamicTimeZoneInformation's failure.
!define DYNAMIC_ZONE_SIZE 432
!define TIME_ZONE_ID_INVALID 0xFFFFFFFF

Var PlaceParam          ; /PLACE= as given, or empty
Var PlaceGiven          ; 1 for /PLACE= (switches.nsh)
Var PlaceArg            ; the town as recorded: a place's Latin name or LAT,LON,UTC; empty: keep the tables
Var PlaceMessage        ; why the town cannot be computed, for the page
Var TablesMade          ; 1 once $PLUGINSDIR\tables holds the tables of $PlaceArg
Var PlaceTableName      ; diff.tbl's name line of the new tables, in hexadecimal
Var OwnTables           ; 1 when the installation's tables are the user's own: the page offers to keep them

; Set by PlaceAt for the place $PlaceIndex.
Var PlaceIndex
Var PlaceLatin
Var PlaceRussian
Var PlaceKyrgyz
Var PlaceCountry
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
Var Char
Var Search              ; what Contains looks for: the search box's text, or a message's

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
        StrCpy $Char $Text 1 $Scan
        ${If} $Char == ""
            ${ExitDo}
        ${EndIf}
        IntOp $Scan $Scan + 1
        ${If} $Char == ","
            IntOp $FieldCount $FieldCount + 1
        ${ElseIf} $FieldCount = 1
            StrCpy $Field1 "$Field1$Char"
        ${ElseIf} $FieldCount = 2
            StrCpy $Field2 "$Field2$Char"
        ${ElseIf} $FieldCount = 3
            StrCpy $Field3 "$Field3$Char"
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
        StrCpy $Char $Text 1 $Scan
        ${If} $Char == ""
            ${ExitDo}
        ${EndIf}
        ${If} $Char S== $Part
            StrCpy $Found 1
            ${ExitDo}
        ${EndIf}
        IntOp $Scan $Scan + 1
    ${Loop}
FunctionEnd

; Whether $Text can go between quotes on the generator's command line: $Found 0 when it
; holds a quote, or a backslash, which before the closing quote would end the argument
; and start another option. No place and no number has either.
Function HasQuoting
    StrCpy $Part '"'
    Call HasCharacter
    ${If} $Found = 0
        StrCpy $Part "\"
        Call HasCharacter
    ${EndIf}
FunctionEnd

; A box's number as the generator reads it, in $Text: the blanks around it gone, and a
; decimal comma, as many keyboards type it, a point.
Function BoxNumber
    StrCpy $Part ""
    StrCpy $Scan 0
    ${Do}
        StrCpy $Char $Text 1 $Scan
        ${If} $Char == ""
            ${ExitDo}
        ${EndIf}
        IntOp $Scan $Scan + 1
        ${If} $Char == ","
            StrCpy $Char "."
        ${EndIf}
        StrCpy $Part "$Part$Char"
    ${Loop}
    StrCpy $Text $Part
    ${Do}
        StrCpy $Char $Text 1
        ${If} $Char != " "
        ${AndIf} $Char != "$\t"
            ${ExitDo}
        ${EndIf}
        StrCpy $Text $Text "" 1
    ${Loop}
    ${Do}
        StrCpy $Char $Text 1 -1
        ${If} $Char != " "
        ${AndIf} $Char != "$\t"
            ${ExitDo}
        ${EndIf}
        StrCpy $Text $Text -1
    ${Loop}
FunctionEnd

Var Options
Var CoordLatitude       ; another place: the numbers as the generator reads them
Var CoordLongitude
Var CoordUtc            ; empty: the generator's default, UTC+6
Var CoordFault          ; the box that the message is about: 1, 2, 3, or 0

; The generator's options for the coordinates $CoordLatitude, $CoordLongitude and
; $CoordUtc, each its own argument, in $Options, and the town as recorded, LAT,LON or
; LAT,LON,UTC, in $PlaceArg; $Found 0 and $PlaceMessage set when a number is missing or
; cannot be quoted. Whether each is a number in range the generator says (RunGenerator).
Function CoordinateOptions
    StrCpy $Found 0
    ${If} $CoordLatitude == ""
        StrCpy $CoordFault 1
        StrCpy $PlaceMessage "$(TownLatitudeMissing)"
        Return
    ${EndIf}
    ${If} $CoordLongitude == ""
        StrCpy $CoordFault 2
        StrCpy $PlaceMessage "$(TownLongitudeMissing)"
        Return
    ${EndIf}
    !macro CoordinateQuotable Variable Box Message
        StrCpy $Text ${Variable}
        Call HasQuoting
        ${If} $Found = 1
            StrCpy $Found 0
            StrCpy $CoordFault ${Box}
            StrCpy $PlaceMessage "$(${Message})"
            Return
        ${EndIf}
    !macroend
    !insertmacro CoordinateQuotable $CoordLatitude 1 TownLatitudeBad
    !insertmacro CoordinateQuotable $CoordLongitude 2 TownLongitudeBad
    !insertmacro CoordinateQuotable $CoordUtc 3 TownUtcBad
    StrCpy $PlaceArg "$CoordLatitude,$CoordLongitude"
    StrCpy $Options '--lat "$CoordLatitude" --lon "$CoordLongitude"'
    ${If} $CoordUtc != ""
        StrCpy $PlaceArg "$PlaceArg,$CoordUtc"
        StrCpy $Options '$Options --utc-offset "$CoordUtc"'
    ${EndIf}
    StrCpy $Found 1
FunctionEnd

; The generator's options for the town $PlaceArg, a place's name or LAT,LON[,UTC] with
; decimal points (/PLACE= and the recorded town), in $Options; $Found 0 and
; $PlaceMessage set when it is no town. A listed place's name goes as it is: the
; generator knows every spelling of it.
Function PlaceOptions
    StrCpy $Found 0
    StrCpy $CoordFault 0
    ${If} $PlaceArg == ""
        StrCpy $PlaceMessage "$(TownNone)"
        Return
    ${EndIf}
    StrCpy $Text $PlaceArg
    Call HasQuoting
    ${If} $Found = 1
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
    Call SplitFields
    ${If} $FieldCount > 3
        StrCpy $Found 0
        StrCpy $PlaceMessage "$(TownUnknown)"
        Return
    ${EndIf}
    ; Blanks around each number are no part of it: /PLACE= 42.87 , 74.59 .
    StrCpy $Text $Field1
    Call BoxNumber
    StrCpy $CoordLatitude $Text
    StrCpy $Text $Field2
    Call BoxNumber
    StrCpy $CoordLongitude $Text
    StrCpy $Text $Field3
    Call BoxNumber
    StrCpy $CoordUtc $Text
    Call CoordinateOptions
FunctionEnd

; Whether the generator's output $Text has a line that begins with its name and the
; option $Part: $Found 1 or 0.
Function GeneratorNames
    StrCpy $Search "dayglass-schedule: $Part"
    Call Contains
FunctionEnd

; Computes the tables for $Options into $PLUGINSDIR\tables: $TablesMade 1, or 0 with
; $PlaceMessage saying why, and $CoordFault the box that the generator refused. A listed
; place is recorded by its Latin name: the one whose Russian name the new diff.tbl holds,
; so that a name is matched as the generator matches it (any letter case, hyphens and
; blanks aside, its other names).
Function RunGenerator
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
        Call FindPlaceByTableName
        ${If} $Found >= 0
            StrCpy $PlaceArg $PlaceLatin
        ${EndIf}
        Return
    ${EndIf}
    ${If} $Scan == ${GENERATOR_BAD_INPUT}
        ; The generator names the option that it could not take.
        StrCpy $Part "--lat"
        Call GeneratorNames
        ${If} $Found = 1
            StrCpy $CoordFault 1
            StrCpy $PlaceMessage "$(TownLatitudeBad)"
            Return
        ${EndIf}
        StrCpy $Part "--lon"
        Call GeneratorNames
        ${If} $Found = 1
            StrCpy $CoordFault 2
            StrCpy $PlaceMessage "$(TownLongitudeBad)"
            Return
        ${EndIf}
        StrCpy $Part "--utc-offset"
        Call GeneratorNames
        ${If} $Found = 1
            StrCpy $CoordFault 3
            StrCpy $PlaceMessage "$(TownUtcBad)"
            Return
        ${EndIf}
        ; A place's name that is none of the list's.
        StrCpy $Char $Options 7
        ${If} $Char S== "--place"
            StrCpy $PlaceMessage "$(TownUnknown)"
            Return
        ${EndIf}
    ${EndIf}
    ; The generator's own words say why.
    StrCpy $Part $Text
    StrCpy $PlaceMessage "$(TablesFailed)"
FunctionEnd

; Computes the tables of $PlaceArg into $PLUGINSDIR\tables: $TablesMade 1, or 0 with
; $PlaceMessage saying why.
Function MakeTables
    StrCpy $TablesMade 0
    Call PlaceOptions
    ${If} $Found = 1
        Call RunGenerator
    ${EndIf}
FunctionEnd

; ---- the town that the setup starts with ------------------------------------------

; The places that Windows' time zones are named after, by each zone's key name and its
; English standard name where that differs; in the order preferred when the PC's own zone
; names none of the places of its country at its offset (Wine calls Moscow's clock "Arab
; Standard Time", and Tashkent's "Ekaterinburg Standard Time"): the clock of Russia at
; UTC+3 is Moscow time whatever its zone is called.
!macro TimeZonePlaces Entry
    !insertmacro ${Entry} "Moscow" "Russian Standard Time" "Russia TZ 2 Standard Time"
    !insertmacro ${Entry} "Yekaterinburg" "Ekaterinburg Standard Time" "Russia TZ 4 Standard Time"
    !insertmacro ${Entry} "Novosibirsk" "N. Central Asia Standard Time" "Novosibirsk Standard Time"
    !insertmacro ${Entry} "Krasnoyarsk" "North Asia Standard Time" "Russia TZ 6 Standard Time"
    !insertmacro ${Entry} "Barnaul" "Altai Standard Time" ""
    !insertmacro ${Entry} "Tomsk" "Tomsk Standard Time" ""
    !insertmacro ${Entry} "Omsk" "Omsk Standard Time" "Russia TZ 5 Standard Time"
    !insertmacro ${Entry} "Samara" "Russia Time Zone 3" "Russia TZ 3 Standard Time"
    !insertmacro ${Entry} "Irkutsk" "North Asia East Standard Time" "Russia TZ 7 Standard Time"
    !insertmacro ${Entry} "Yakutsk" "Yakutsk Standard Time" "Russia TZ 8 Standard Time"
    !insertmacro ${Entry} "Vladivostok" "Vladivostok Standard Time" "Russia TZ 9 Standard Time"
    !insertmacro ${Entry} "Bishkek" "Central Asia Standard Time" ""
    !insertmacro ${Entry} "Tashkent" "West Asia Standard Time" ""
    !insertmacro ${Entry} "Istanbul" "Turkey Standard Time" ""
    !insertmacro ${Entry} "Riyadh" "Arab Standard Time" ""
    !insertmacro ${Entry} "Abu Dhabi" "Arabian Standard Time" ""
    !insertmacro ${Entry} "Seoul" "Korea Standard Time" ""
    !insertmacro ${Entry} "Tokyo" "Tokyo Standard Time" ""
!macroend
; A rank above every zone's.
!define UNRANKED 999

Var ZoneName            ; the PC's time zone: its key name
Var ZoneStandardName    ; and its standard name
Var ZonePlace           ; the place that the PC's zone is named after, or empty
Var Rank                ; ZoneRank's answer
Var BestRank
Var Nation              ; the PC's country, ISO 3166-1 alpha-2, or empty
Var ClockMinutes        ; the PC's standard offset from UTC, in minutes east

; $ZonePlace: the place that the zone $ZoneName or $ZoneStandardName is named after.
Function ZonePlaceOf
    StrCpy $ZonePlace ""
    !macro ZoneNameCase Place Key Standard
        ${If} $ZoneName == "${Key}"
        ${OrIf} $ZoneStandardName == "${Key}"
            StrCpy $ZonePlace "${Place}"
            Return
        ${EndIf}
        !if "${Standard}" != ""
            ${If} $ZoneStandardName == "${Standard}"
                StrCpy $ZonePlace "${Place}"
                Return
            ${EndIf}
        !endif
    !macroend
    !insertmacro TimeZonePlaces ZoneNameCase
FunctionEnd

; $Rank: the place $PlaceLatin's order among the places that zones are named after;
; ${UNRANKED} for one that no zone is.
Function ZoneRank
    StrCpy $Rank 0
    !macro ZoneRankCase Place Key Standard
        ${If} $PlaceLatin == "${Place}"
            Return
        ${EndIf}
        IntOp $Rank $Rank + 1
    !macroend
    !insertmacro TimeZonePlaces ZoneRankCase
    StrCpy $Rank ${UNRANKED}
FunctionEnd

; The town that this PC most likely is in, in $PlaceArg; empty when no place fits. Among
; the listed places of the PC's country (the user's nation, GetUserGeoID) whose clock is
; the PC's (its time zone's standard bias), the one that the PC's time zone is named
; after, else the one that the first zone of the list above is named after, else the
; first of them in the list.
Function GuessPlace
    StrCpy $PlaceArg ""
    StrCpy $Nation ""
    System::Call 'kernel32::GetUserGeoID(i ${GEOCLASS_NATION}) i .r0'
    System::Call 'kernel32::GetGeoInfoW(i r0, i ${GEO_ISO2}, w .r1, i ${ISO2_BUFFER}, i 0) i .r2'
    ${If} $2 > 0
        StrCpy $Nation $1
    ${EndIf}
    ; DYNAMIC_TIME_ZONE_INFORMATION: Bias, StandardName, StandardDate, StandardBias,
    ; DaylightName, DaylightDate, DaylightBias, TimeZoneKeyName, and a BOOLEAN.
    System::Call '*(&i${DYNAMIC_ZONE_SIZE} 0) p .r0'
    System::Call 'kernel32::GetDynamicTimeZoneInformation(p r0) i .r1'
    System::Call '*$0(i .r2, &w32 .r3, &i16, i, &w32, &i16, i, &w128 .r4)'
    System::Free $0
    ${If} $1 = ${TIME_ZONE_ID_INVALID}
    ${OrIf} $Nation == ""
        Return
    ${EndIf}
    IntOp $ClockMinutes 0 - $2          ; the bias is UTC minus local time
    StrCpy $ZoneStandardName $3
    StrCpy $ZoneName $4
    Call ZonePlaceOf
    StrCpy $BestRank ${UNRANKED}
    IntOp $BestRank $BestRank + 1
    StrCpy $PlaceIndex 0
    ${DoWhile} $PlaceIndex < ${PLACE_COUNT}
        Call PlaceAt
        ${If} $PlaceCountry == $Nation
        ${AndIf} $PlaceUtcMinutes = $ClockMinutes
            ${If} $PlaceLatin == $ZonePlace
                StrCpy $PlaceArg $PlaceLatin
                Return
            ${EndIf}
            Call ZoneRank
            ${If} $Rank < $BestRank
                StrCpy $BestRank $Rank
                StrCpy $PlaceArg $PlaceLatin
            ${EndIf}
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
; are the user's own, empty, which keeps them ($OwnTables 1); for a first install the place that the PC's country and clock suggest
; (GuessPlace), and when none does Bishkek for a silent run and no place for the page.
Function ChooseStartingPlace
    StrCpy $OwnTables 0
    ${If} $PlaceGiven = 1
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
        ; The user's own tables: a silent run keeps them, and the page offers to, first.
        StrCpy $PlaceArg ""
        StrCpy $OwnTables 1
        Return
    ${EndIf}
    Call GuessPlace
    ${If} ${Silent}
    ${AndIf} $PlaceArg == ""
        StrCpy $PlaceArg "${PLACE_DEFAULT}"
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

; Whether $Search occurs in $Text, letter case aside: $Found 1 or 0.
Function Contains
    StrCpy $Found 0
    StrLen $Stop $Search
    StrLen $Scan $Text
    IntOp $Scan $Scan - $Stop
    ${DoWhile} $Scan >= 0
        StrCpy $Char $Text $Stop $Scan
        ${If} $Char == $Search
            StrCpy $Found 1
            Return
        ${EndIf}
        IntOp $Scan $Scan - 1
    ${Loop}
FunctionEnd

; Fills the list with the places that match the search box, and another place last,
; and selects the place $PlaceArg names when it is listed, else the first line of a
; search; with no search and no such place, none: the user chooses.
Function TownFilter
    ${NSD_GetText} $TownSearch $Search
    SendMessage $TownList ${LB_RESETCONTENT} 0 0
    StrCpy $Byte -1         ; the line to select
    ${If} $OwnTables = 1
    ${AndIf} $Search == ""
        SendMessage $TownList ${LB_ADDSTRING} 0 "STR:$(TownOwn)" $Handle
        SendMessage $TownList ${LB_SETITEMDATA} $Handle ${OWN_TABLES}
        ${If} $PlaceArg == ""
            StrCpy $Byte $Handle
        ${EndIf}
    ${EndIf}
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
    ${AndIf} $Search != ""
        StrCpy $Byte 0
    ${EndIf}
    SendMessage $TownList ${LB_SETCURSEL} $Byte 0
    Call TownSelected
FunctionEnd

; The coordinates' boxes serve another place alone; Next goes on with a line chosen.
Function TownSelected
    SendMessage $TownList ${LB_GETCURSEL} 0 0 $Handle
    StrCpy $Found 0
    StrCpy $Byte 0
    ${If} $Handle >= 0
        StrCpy $Byte 1
        SendMessage $TownList ${LB_GETITEMDATA} $Handle 0 $Scan
        ${If} $Scan = ${OTHER_PLACE}
            StrCpy $Found 1
        ${EndIf}
    ${EndIf}
    GetDlgItem $Handle $HWNDPARENT ${NEXT_BUTTON}
    EnableWindow $Handle $Byte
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

; Another place's three numbers, each from its own box, into $CoordLatitude,
; $CoordLongitude and $CoordUtc; the clock too must be given here.
!macro BoxInto Box Variable
    ${NSD_GetText} ${Box} $Text
    Call BoxNumber
    StrCpy ${Variable} $Text
!macroend

Function ReadOtherPlace
    !insertmacro BoxInto $TownLatitude $CoordLatitude
    !insertmacro BoxInto $TownLongitude $CoordLongitude
    !insertmacro BoxInto $TownUtc $CoordUtc
FunctionEnd

; The box $CoordFault, which the message is about, takes the keyboard.
Function FocusFaultyBox
    ${If} $CoordFault = 1
        ${NSD_SetFocus} $TownLatitude
    ${ElseIf} $CoordFault = 2
        ${NSD_SetFocus} $TownLongitude
    ${ElseIf} $CoordFault = 3
        ${NSD_SetFocus} $TownUtc
    ${EndIf}
FunctionEnd

Function TownPage
    !insertmacro MUI_HEADER_TEXT "$(TownTitle)" "$(TownSubtitle)"
    nsDialogs::Create 1018
    Pop $Handle
    ${If} $Handle == error
        Abort
    ${EndIf}
    ${NSD_CreateLabel} 0 0 100% 22u "$(TownIntro)"
    Pop $Handle
    ${NSD_CreateLabel} 0 25u 22% 10u "$(TownSearchLabel)"
    Pop $Handle
    ${NSD_CreateText} 23% 23u 40% 12u ""
    Pop $TownSearch
    ${NSD_OnChange} $TownSearch TownSearchChanged
    ${NSD_CreateListBox} 0 38u 63% 82u ""
    Pop $TownList
    ${NSD_OnChange} $TownList TownListChanged

    ${NSD_CreateLabel} 66% 38u 34% 10u "$(TownLatitudeLabel)"
    Pop $Handle
    ${NSD_CreateText} 66% 49u 30% 12u ""
    Pop $TownLatitude
    ${NSD_CreateLabel} 66% 64u 34% 10u "$(TownLongitudeLabel)"
    Pop $Handle
    ${NSD_CreateText} 66% 75u 30% 12u ""
    Pop $TownLongitude
    ${NSD_CreateLabel} 66% 90u 34% 10u "$(TownUtcLabel)"
    Pop $Handle
    ${NSD_CreateText} 66% 101u 30% 12u "6"
    Pop $TownUtc

    ${NSD_CreateLabel} 0 122u 100% 18u ""
    Pop $TownNote
    ${If} $PlaceMessage != ""
        ${NSD_SetText} $TownNote $PlaceMessage
    ${EndIf}

    ; A /PLACE= name that the generator did not know stays in the search box, as typed.
    ${If} $PlaceGiven = 1
    ${AndIf} $TablesMade <> 1
        StrCpy $Text $PlaceParam
        StrCpy $Part ","
        Call HasCharacter
        ${If} $Found = 0
            ${NSD_SetText} $TownSearch $PlaceParam
        ${EndIf}
    ${EndIf}
    ; A change has no page before this one.
    ${If} $ChangeMode = 1
        GetDlgItem $Handle $HWNDPARENT ${BACK_BUTTON}
        ShowWindow $Handle ${SW_HIDE}
    ${EndIf}
    Call FillOtherPlace
    Call TownFilter
    ; No town guessed: the note says what to do.
    SendMessage $TownList ${LB_GETCURSEL} 0 0 $Handle
    ${If} $Handle < 0
    ${AndIf} $PlaceMessage == ""
        ${NSD_SetText} $TownNote "$(TownNone)"
    ${EndIf}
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
    StrCpy $TablesMade 0
    StrCpy $CoordFault 0
    ${If} $PlaceIndex = ${OWN_TABLES}
        StrCpy $PlaceArg ""
        ${NSD_SetText} $TownNote ""
        Return
    ${EndIf}
    ${If} $PlaceIndex = ${OTHER_PLACE}
        Call ReadOtherPlace
        StrCpy $Found 1
        ${If} $CoordUtc == ""
            StrCpy $Found 0
            StrCpy $CoordFault 3
            StrCpy $PlaceMessage "$(TownUtcMissing)"
        ${EndIf}
        ${If} $Found = 1
            Call CoordinateOptions
        ${EndIf}
    ${Else}
        Call PlaceAt
        StrCpy $PlaceArg $PlaceLatin
        Call PlaceOptions
    ${EndIf}
    ${If} $Found = 1
        ${NSD_SetText} $TownNote "$(TownComputing)"
        Call RunGenerator
    ${EndIf}
    ${If} $TablesMade <> 1
        ${NSD_SetText} $TownNote $PlaceMessage
        Call FocusFaultyBox
        Abort
    ${EndIf}
    ${NSD_SetText} $TownNote ""
FunctionEnd
