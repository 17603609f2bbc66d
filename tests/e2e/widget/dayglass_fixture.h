// The widget's end-to-end fixture: the real program started in a scratch directory
// with its three tables, its windows found, its menu opened with the real mouse.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "driver.h"
#include "win/text_conversion.h"

namespace e2e {

namespace fs = std::filesystem;

inline constexpr wchar_t kFormClass[] = L"DayglassForm";
inline constexpr wchar_t kBoxClass[] = L"DayglassDialog";
inline constexpr wchar_t kMenuClass[] = L"#32768";
inline constexpr wchar_t kDialogClass[] = L"#32770";
// The message-only window of the widget's one timer, and the timer's identifier on it.
inline constexpr wchar_t kTimerClass[] = L"DayglassTimer";
inline constexpr UINT_PTR kTimerId = 1;

inline fs::path ProgramFile()
{
    // The build's Unix path, as Wine shows it on drive Z.
    std::wstring path = L"Z:" + win::AnsiToWide(DAYGLASS_EXE);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

class Dayglass : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / "dayglass-e2e" / info->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        WriteTable(dir_ / "new2010.tbl", {L"Расписание", ShortDate(-1) + L" 6:10 17:01", ShortDate() + L" 6:11 17:02",
                                          ShortDate(1) + L" 6:12 17:03"});
        WriteTable(dir_ / "reagion.tbl", {L"Регионы", L"Бишкек", L"0", L"Ош", L"-14", L"Talas", L"12"});
        WriteTable(dir_ / "diff.tbl", {L"0", L"Бишкек"});
    }

    void TearDown() override
    {
        program_.reset();
        for (HWND w : ownWindows_) DestroyWindow(w);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    void Start(const wchar_t* fileName = L"dayglass.exe")
    {
        fs::copy_file(ProgramFile(), dir_ / fileName, fs::copy_options::overwrite_existing);
        program_ = std::make_unique<Program>(dir_ / fileName, dir_);
    }

    // The widget once it is shown and has come to rest at its place. It shows within a
    // fraction of a second; the bound is wide because a busy build machine can stall a
    // starting Wine process for seconds, and a failure then reports what the program did.
    HWND Widget()
    {
        HWND widget = WaitForWindow(program_->Id(), kFormClass, L"Form1", 30s);
        if (widget) {
            const int screen = GetSystemMetrics(SM_CXSCREEN);
            WaitFor([&] { return WindowRect(widget).left == screen - 300; }, 3s);
        }
        return widget;
    }

    std::wstring Label(HWND widget, int n) { return TextOf(GetDlgItem(widget, n)); }

    HWND ErrorBox() { return WaitForWindow(program_->Id(), kDialogClass, nullptr); }

    // Our icon in Wine's notification area.
    HWND TrayIcon()
    {
        const std::vector<HWND> icons = TrayIcons();
        return icons.empty() ? nullptr : icons.front();
    }

    // Right-clicks the icon with the real mouse and waits for the menu of the program
    // (of another start, where one is named).
    bool OpenMenu(const Program* owner = nullptr)
    {
        HWND icon = nullptr;
        if (!WaitFor([&] { return (icon = TrayIcon()) != nullptr; })) return false;
        const RECT r = WindowRect(icon);
        MoveMouse((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        MouseButton(MOUSEEVENTF_RIGHTDOWN);
        MouseButton(MOUSEEVENTF_RIGHTUP);
        return WaitForWindow((owner ? owner : program_.get())->Id(), kMenuClass, nullptr, 5s) != nullptr;
    }

    void Keys(std::initializer_list<WORD> keys)
    {
        for (WORD key : keys) Press(key);
    }

    fs::path dir_;
    std::unique_ptr<Program> program_;
    std::vector<HWND> ownWindows_;
};

// A day as dd.MM.yyyy, whatever the prefix's format.
inline std::wstring DayFirst(int daysFromToday)
{
    const SYSTEMTIME day = DayFromToday(daysFromToday);
    auto twoDigits = [](WORD n) { return (n < 10 ? L"0" : L"") + std::to_wstring(n); };
    return twoDigits(day.wDay) + L"." + twoDigits(day.wMonth) + L"." + std::to_wstring(day.wYear);
}

}  // namespace e2e
