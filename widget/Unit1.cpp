#include "Unit1.h"

#include <windows.h>

#include <functional>

#include "About.h"
#include "clock.h"
#include "files.h"
#include "names.h"
#include "rtl/convert.h"
#include "rtl/exceptions.h"
#include "table_files.h"
#include "time_shift.h"
#include "win/application.h"
#include "win/date_time.h"

namespace widget {

TForm1* Form1 = nullptr;

namespace {

constexpr int kWidgetSize = 300;  // the window and its picture, design pixels
constexpr COLORREF kTextColor = RGB(255, 255, 255);
// To the bottom, neither moved nor resized, and shown.
constexpr UINT kSendBackFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW;

win::FormParams WidgetParams()
{
    return {.caption = L"Form1",
            .clientWidth = kWidgetSize,
            .clientHeight = kWidgetSize,
            .border = win::FormBorder::None,
            // Not created stay-on-top: SendBack's HWND_BOTTOM clears that state on Windows
            // but not under Wine, where the widget would then float above every window.
            .stayOnTop = false,
            .font = {.face = L"Tahoma", .height = 11, .color = GetSysColor(COLOR_WINDOWTEXT)},
            .visible = true};
}

// Label n carries the child-window identifier n.
win::LabelParams Text(int n, win::Bounds bounds, const wchar_t* caption, int height, win::Alignment alignment,
                      const wchar_t* face = L"Arial", BYTE charset = DEFAULT_CHARSET)
{
    return {.bounds = bounds,
            .caption = caption,
            .font = {.face = face, .height = height, .charset = charset, .color = kTextColor},
            .alignment = alignment,
            .id = n};
}

constexpr auto kLeft = win::Alignment::Left;
constexpr auto kRight = win::Alignment::Right;

win::TMenuItem& MenuItem(win::TPopupMenu& menu, const wchar_t* caption)
{
    win::TMenuItem& item = win::TMenuItem::Create(menu.Items());
    item.SetCaption(caption);
    menu.Items().Add(item);
    return item;
}

win::TMenuItem& SubItem(win::TMenuItem& parent, std::function<void()> click)
{
    win::TMenuItem& item = win::TMenuItem::Create(parent);
    if (click) item.OnClick = [click = std::move(click)](win::TMenuItem&) { click(); };
    parent.Add(item);
    return item;
}

constexpr wchar_t kFirstDayCaption[] = L"Биринчи күн / Первый день: ";
constexpr wchar_t kLastDayCaption[] = L"Акыркы күн / Последний день: ";
// The tooltip's second line while the widget waits: the days of the month as corrected.
constexpr wchar_t kWaitingNote[] = L"Орозо / Пост: ";

}  // namespace

TForm1::TForm1()
    : TForm(WidgetParams()),
      Image1(*this, {.bounds = {0, 0, kWidgetSize, kWidgetSize}, .resource = L"BACKGROUND"}),
      Label1(*this, Text(1, {133, 199, 40, 41}, L"01", 36, kLeft)),
      Label2(*this, Text(2, {84, 205, 43, 17}, L"Label2", 15, kRight)),
      Label3(*this, Text(3, {176, 205, 43, 17}, L"Label3", 15, kLeft)),
      Label4(*this, Text(4, {84, 218, 43, 17}, L"Label4", 15, kRight)),
      Label5(*this, Text(5, {176, 218, 43, 17}, L"Label5", 15, kLeft)),
      Label6(*this, Text(6, {64, 248, 63, 24}, L"Label6", 21, kLeft)),
      Label7(*this, Text(7, {189, 248, 63, 24}, L"Label7", 21, kLeft)),
      Label8(*this, Text(8, {252, 8, 40, 18}, L"Label8", 15, kRight, L"Calibri", RUSSIAN_CHARSET)),
      N2(MenuItem(PopupMenu1, L"Выбрать регион")),
      N4(MenuItem(PopupMenu1, L"Орозо күндөрү / Дни поста")),
      CD1(MenuItem(PopupMenu1, L"О программе")),
      N3(MenuItem(PopupMenu1, L"Эскертүү / Напоминание")),
      N1(MenuItem(PopupMenu1, L"Выход")),
      TrayIcon1({.popupMenu = &PopupMenu1, .visible = true}),
      refreshedDate_(Now()),
      reminder_(TrayIcon1, N3)
{
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    Image1.OnMouseDown = [this](win::MouseButton b, win::Shift s, int x, int y) { Image1MouseDown(b, s, x, y); };
    Image1.OnMouseMove = [this](win::Shift s, int x, int y) { Image1MouseMove(s, x, y); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    TrayIcon1.OnDblClick = [this] { TrayIcon1DblClick(); };
    PopupMenu1.OnPopup = [this] { PopupMenu1Popup(); };
    CD1.OnClick = [this](win::TMenuItem&) { CD1Click(); };
    N1.OnClick = [this](win::TMenuItem&) { N1Click(); };
    N3.OnClick = [this](win::TMenuItem&) { N3Click(); };
    for (int shift = -kLargestDayShift; shift <= kLargestDayShift; ++shift) {
        const int index = shift + kLargestDayShift;
        const auto at = static_cast<size_t>(index);
        firstDayItems_[at] = &SubItem(N4, [this, shift] { setDays(true, shift); });
    }
    SubItem(N4, nullptr).SetCaption(win::TMenuItem::kSeparator);
    for (int shift = -kLargestDayShift; shift <= kLargestDayShift; ++shift) {
        const int index = shift + kLargestDayShift;
        const auto at = static_cast<size_t>(index);
        lastDayItems_[at] = &SubItem(N4, [this, shift] { setDays(false, shift); });
    }
    N4.SetVisible(false);
}

void TForm1::FormCreate()
{
    HWND application = win::TApplication::Instance().Handle();
    ShowWindow(application, SW_HIDE);
    SetWindowLongW(application, GWL_EXSTYLE, GetWindowLongW(application, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    SetWindowLongW(Handle(), GWL_EXSTYLE, GetWindowLongW(Handle(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    addRegions();
    setArrays();
    getProgramTime();
}

void TForm1::setArrays()
{
    for (size_t m = 0; m < names::kMonthsRu.size(); ++m) {
        monthNamesRu[m + 1] = names::kMonthsRu[m];
        monthNamesKy[m + 1] = names::kMonthsKy[m];
    }
    for (size_t d = 0; d < names::kDaysRu.size(); ++d) {
        dayNamesRu[d + 1] = names::kDaysRu[d];
        dayNamesKy[d + 1] = names::kDaysKy[d];
    }
}

void TForm1::getProgramTime()
{
    const rtl::LocalDateTime moment = Now();
    refreshedDate_ = moment;
    const auto month = static_cast<size_t>(moment.month);
    const auto weekday = static_cast<size_t>(rtl::DayOfWeek(moment.year, moment.month, moment.day));
    Label2.SetCaption(monthNamesKy[month]);
    Label3.SetCaption(monthNamesRu[month]);
    Label4.SetCaption(dayNamesKy[weekday]);
    Label5.SetCaption(dayNamesRu[weekday]);
    Label1.SetCaption(rtl::IntToStr(moment.day));

    // The tray tells what the labels show, after a refresh that failed part-way too:
    // its error goes on to the platform's box, and the tooltip and the reminders work
    // from the times and the name that the refresh left on the widget.
    const auto trayFollowsLabels = [&] {
        reminder_.Refreshed(moment, Label6.Caption(), Label7.Caption(), Label8.Caption());
    };
    try {
        const TodaysLine today(win::FormatShortDate(moment), moment);
        std::optional<ScheduleFields> line;
        std::optional<ScheduleMonth> around;
        ScanSchedule(
            today,
            [&](const ScheduleFields& fields, const std::optional<ScheduleMonth>& itsMonth) {
                line = fields;
                around = itsMonth;
            },
            Files());
        DayStanding standing = line ? DayStanding::Shown : DayStanding::NotListed;
        const DayCorrection correction = around ? ReadDayCorrections(Files())[around->hijriYear] : DayCorrection{};
        if (around) standing = StandingOf(*around, around->index, correction);
        if (standing == DayStanding::NotListed) {
            // The widget exists only on the days its schedule lists: it ends quietly.
            TrayIcon1.SetVisible(false);
            win::TApplication::Instance().Halt(0);
        }
        month_ = std::move(around);
        waiting_ = standing == DayStanding::Waiting;
        if (waiting_) {
            // Only the icon stays, with its menu, where the month's first or last day can
            // be moved; the window comes back on the first day that shows.
            SetVisible(false);
            reminder_.Waiting(moment, kWaitingNote + month_->days[month_->FirstIndex(correction)].date + L" – " +
                                          month_->days[month_->LastIndex(correction)].date);
            return;
        }
        Label6.SetCaption(timeForRegion(line->morning));
        Label7.SetCaption(timeForRegion(line->evening));
        SetVisible(true);
    } catch (...) {
        trayFollowsLabels();
        throw;
    }
    trayFollowsLabels();
}

std::wstring TForm1::timeForRegion(const std::wstring& time)
{
    const CurrentRegion region = ReadDiff(Files());
    diffEncoding_ = region.encoding;
    Label8.SetCaption(region.name);
    return ShiftTime(time, region.offsetText);
}

void TForm1::addRegions()
{
    regionsEncoding_ = ReadRegions(
        [this](std::wstring name, std::wstring offsetText) {
            win::TMenuItem& entry = win::TMenuItem::Create(N2);
            entry.SetCaption(std::move(name));
            entry.SetHint(std::move(offsetText));
            entry.OnClick = [this](win::TMenuItem& sender) { setDiff(sender); };
            N2.Add(entry);
        },
        Files());
}

void TForm1::setDiff(win::TMenuItem& Sender)
{
    // A choice whose offset the refresh could not convert is refused before diff.tbl
    // is written: every later start would read it back and fail the same way.
    (void)rtl::ParseInt(Sender.Hint());
    WriteDiff(Sender.Hint(), Sender.Caption(), DiffEncoding(), Files());
    getProgramTime();
}

void TForm1::setDays(bool firstDay, int shift)
{
    if (!month_) return;
    DayCorrections corrections = ReadDayCorrections(Files());
    DayCorrection& correction = corrections[month_->hijriYear];
    (firstDay ? correction.first : correction.last) = shift;
    WriteDayCorrections(corrections, Files());
    getProgramTime();
}

void TForm1::FillDayItems()
{
    N4.SetVisible(month_.has_value());
    if (!month_) return;
    const DayCorrection correction = ReadDayCorrections(Files())[month_->hijriYear];
    for (int shift = -kLargestDayShift; shift <= kLargestDayShift; ++shift) {
        const int index = shift + kLargestDayShift;
        const auto at = static_cast<size_t>(index);
        const DayCorrection moved{shift, shift};
        firstDayItems_[at]->SetCaption(kFirstDayCaption + month_->days[month_->FirstIndex(moved)].date);
        firstDayItems_[at]->SetChecked(correction.first == shift);
        lastDayItems_[at]->SetCaption(kLastDayCaption + month_->days[month_->LastIndex(moved)].date);
        lastDayItems_[at]->SetChecked(correction.last == shift);
    }
}

void TForm1::SendBack()
{
    // Its SWP_SHOWWINDOW would bring back a widget that the exit command has hidden, or
    // one that waits in the notification area.
    if (win::TApplication::Instance().Terminating() || waiting_) return;
    SetWindowPos(Handle(), HWND_BOTTOM, 0, 0, 0, 0, kSendBackFlags);
}

void TForm1::FormShow()
{
    ShowWindow(win::TApplication::Instance().Handle(), SW_HIDE);
}

void TForm1::FormActivate()
{
    SendBack();
    // The right edge of the primary screen, with the widget's width at its density.
    SetLeft(GetSystemMetrics(SM_CXSCREEN) - Scale(kWidgetSize));
}

void TForm1::Image1MouseDown(win::MouseButton, win::Shift, int X, int Y)
{
    pressX_ = X;
    pressY_ = Y;
}

void TForm1::Image1MouseMove(win::Shift Shift, int X, int Y)
{
    // Only the left button alone or the right button alone drags.
    if (Shift != win::Shift::Left && Shift != win::Shift::Right) return;
    SetLeft(BoundsRect().left + X - pressX_);
    SetTop(BoundsRect().top + Y - pressY_);
}

void TForm1::Timer1Timer()
{
    // Renewal on the first tick of a new date, whatever the clock's format and however
    // late the tick; noted before the refresh, so that a failing one is reported once.
    const rtl::LocalDateTime now = Now();
    if (!rtl::SameDate(now, refreshedDate_)) {
        refreshedDate_ = now;
        getProgramTime();
    }
    SendBack();
    reminder_.Tick(now);
}

void TForm1::TrayIcon1DblClick()
{
    if (Minimized()) Restore();
}

void TForm1::PopupMenu1Popup()
{
    SendBack();
    FillDayItems();
}

void TForm1::CD1Click()
{
    // The tray menu already works while the start-up error box is open, before the
    // About box is created.
    if (!AboutBox) throw rtl::Exception(L"Cannot show the About box before start-up has finished");
    AboutBox->ShowModal();
    SendBack();
}

void TForm1::N1Click()
{
    TrayIcon1.SetVisible(false);
    Close();
}

void TForm1::N3Click()
{
    reminder_.Toggle(DiffEncoding());
}

}  // namespace widget
