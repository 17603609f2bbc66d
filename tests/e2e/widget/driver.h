// What the end-to-end tests do as a user would: start the widget in a scratch
// directory, find its windows, read their texts, move the real mouse, press real
// keys, and wait for what should follow, never longer than a bound.
#pragma once

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scratch_folder.h"
#include "win/handle.h"

namespace e2e {

using namespace std::chrono_literals;

// Polls the condition every 20 ms until it holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s);

// A table file: the lines, each followed by CR LF, in the ANSI code page.
void WriteTable(const std::filesystem::path& file, const std::vector<std::wstring>& lines);
// The same in UTF-8 after the UTF-8 byte order mark, as the setup writes its tables.
void WriteMarkedTable(const std::filesystem::path& file, const std::vector<std::wstring>& lines);
using testing_support::ReadBytes;
// Today plus (or minus) whole days, at this time of day.
SYSTEMTIME DayFromToday(int daysFromToday);
// Today (plus days) as the user's short date format writes it.
std::wstring ShortDate(int daysFromToday = 0);

// A started program, ended when this goes out of scope.
class Program {
public:
    // The arguments follow the program's quoted path on its command line.
    Program(const std::filesystem::path& exe, const std::filesystem::path& workingDirectory,
            const std::wstring& arguments = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD Id() const noexcept { return id_; }
    // The exit code once the process has ended within the limit, else STILL_ACTIVE.
    DWORD WaitForExit(std::chrono::milliseconds limit);
    bool Running() const;
    // For a failure message: whether it still runs or how it ended, and every
    // top-level window it has, hidden ones too, with class, title, state and place.
    std::string Describe() const;

private:
    DWORD id_ = 0;
    win::UniqueKernelHandle process_;
    win::UniqueKernelHandle thread_;
};

// Top-level windows of the process with this class (any when null) and this title
// (any when null), visible ones only unless told otherwise.
std::vector<HWND> WindowsOf(DWORD processId, const wchar_t* className, const wchar_t* title, bool visibleOnly = true);
HWND WaitForWindow(DWORD processId, const wchar_t* className, const wchar_t* title,
                   std::chrono::milliseconds limit = 10s);
std::wstring TextOf(HWND window);
RECT WindowRect(HWND window);
// The icons in Wine's notification area ("Wine System Tray"), visible ones, in z-order.
std::vector<HWND> TrayIcons();
// The text of a message box: its static control that holds words.
std::wstring MessageBoxText(HWND box);

// Real input, through the system's input queue.
void MoveMouse(int x, int y);
void MouseButton(DWORD flag);  // MOUSEEVENTF_LEFTDOWN, ..., at the place of the last MoveMouse
void Key(WORD virtualKey, bool down);
void Press(WORD virtualKey);
void Drag(POINT from, POINT to, DWORD downFlag, DWORD upFlag);

// A string value of the prefix's registry, set for the life of the object and put back
// afterwards (removed again where there was none).
class TemporaryRegistryString {
public:
    TemporaryRegistryString(HKEY root, const wchar_t* key, const wchar_t* value, const wchar_t* text);
    ~TemporaryRegistryString();
    TemporaryRegistryString(const TemporaryRegistryString&) = delete;
    TemporaryRegistryString& operator=(const TemporaryRegistryString&) = delete;

    bool Set() const noexcept { return set_; }

private:
    LSTATUS Write(const wchar_t* text, size_t characters);

    win::UniqueKey key_;
    std::wstring value_;
    bool had_ = false;
    bool set_ = false;
    std::wstring previous_;
};

// Whether the first window lies above the second in the stack of top-level windows.
bool IsAbove(HWND upper, HWND lower);

}  // namespace e2e
