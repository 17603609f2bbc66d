; The setup's own texts, in English and Russian (the Russian serves Kyrgyz users too).
; UTF-8.

LangString StartNow ${LANG_ENGLISH} "Start the widget now"
LangString StartNow ${LANG_RUSSIAN} "Запустить виджет сейчас"

LangString UninstallShortcut ${LANG_ENGLISH} "Uninstall Dayglass"
LangString UninstallShortcut ${LANG_RUSSIAN} "Удалить Dayglass"
; The same shortcut as a setup in the other language names it.
LangString UninstallShortcutOther ${LANG_ENGLISH} "Удалить Dayglass"
LangString UninstallShortcutOther ${LANG_RUSSIAN} "Uninstall Dayglass"

LangString CannotWriteLog ${LANG_ENGLISH} "The uninstall log could not be written in $INSTDIR. Choose a folder that you may write to."
LangString CannotWriteLog ${LANG_RUSSIAN} "Не удалось записать журнал удаления в папку $INSTDIR. Выберите папку, в которую у вас есть право записи."

LangString FinishToday ${LANG_ENGLISH} "Dayglass is installed. The widget shows today's suhoor and iftar times on your desktop and starts each time you sign in to Windows.$\r$\n$\r$\nRight-click its icon in the notification area to choose your region."
LangString FinishToday ${LANG_RUSSIAN} "Dayglass установлен. Виджет показывает на рабочем столе время сухура и ифтара на сегодня и запускается при каждом входе в Windows.$\r$\n$\r$\nЧтобы выбрать свой регион, щёлкните его значок в области уведомлений правой кнопкой мыши."

LangString FinishLater ${LANG_ENGLISH} "Dayglass is installed. Today is not a day of the fasting month, so the widget will not show yet: it first shows on $8, the first day of its schedule after today, and then each time you sign in to Windows."
LangString FinishLater ${LANG_RUSSIAN} "Dayglass установлен. Сегодня не день поста, поэтому виджет пока не появится: впервые он покажется $8, в первый день своего расписания после сегодняшнего, и затем будет запускаться при каждом входе в Windows."

LangString FinishNoDays ${LANG_ENGLISH} "Dayglass is installed, but its schedule lists no day after today, so the widget will not show. Make a new schedule with dayglass-schedule.exe in $INSTDIR."
LangString FinishNoDays ${LANG_RUSSIAN} "Dayglass установлен, но в его расписании нет дней после сегодняшнего, поэтому виджет не появится. Составьте новое расписание программой dayglass-schedule.exe в папке $INSTDIR."

LangString WelcomeText ${LANG_ENGLISH} "Dayglass is a small desktop widget for the days of the fasting month: the date in Kyrgyz and Russian, and today's times of suhoor and iftar for your region.$\r$\n$\r$\nIt is installed for you alone and needs no administrator rights.$\r$\n$\r$\n$_CLICK"
LangString WelcomeText ${LANG_RUSSIAN} "Dayglass — небольшой виджет рабочего стола для дней поста: дата на кыргызском и русском языках и время сухура и ифтара на сегодня для вашего региона.$\r$\n$\r$\nОн устанавливается только для вас и не требует прав администратора.$\r$\n$\r$\n$_CLICK"
