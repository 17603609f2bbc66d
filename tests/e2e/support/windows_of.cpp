/*
 * Walks the system's window lists and picks out windows and controls by process, class, caption or
 * text. A query goes by pointer through EnumWindows to a callback that tests each window, and for
 * some queries the callback starts a second walk over that window's children. Texts are fetched by
 * messages with a time limit, so a window that hangs delays the search but does not block it.
 */
#include "windows_of.h"

namespace window_driver {

namespace {

// A window that does not answer within this time is read as holding no text.
constexpr UINT kTextTimeoutMs = 1000;
// Class names are at most 256 characters.
constexpr int kClassNameSize = 257;

std::wstring WithoutAccessMarks(const std::wstring& text)
{
    std::wstring plain;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the mark and keeps what follows: "&OK" gives "OK" and "A&&B" gives "A&B". An "&"
        // at the very end has nothing after it and is kept.
        if (text[i] == L'&' && i + 1 < text.size()) ++i;  // "&&" stands for one "&"
        plain.push_back(text[i]);
    }
    return plain;
}

struct Search {
    const WindowQuery* query;
    std::vector<HWND> found;
};

// The callback of EnumWindows must be a stdcall function, which a lambda is not on i686.
BOOL CALLBACK CollectTopLevel(HWND hwnd, LPARAM context)
{
    auto& search = *reinterpret_cast<Search*>(context);
    const WindowQuery& query = *search.query;
    // The tests that ask the window nothing come first. TextOf and VisibleControls send messages
    // that may each wait for the full timeout, so they run only for windows that passed the rest.
    // Returning TRUE on a mismatch skips this window and goes on with the next.
    if (query.visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
    if (query.process) {
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner != *query.process) return TRUE;
    }
    if (query.className && ClassOf(hwnd) != *query.className) return TRUE;
    if (query.caption && TextOf(hwnd) != *query.caption) return TRUE;
    if (query.withControls && VisibleControls(hwnd).empty()) return TRUE;
    search.found.push_back(hwnd);
    return TRUE;
}

BOOL CALLBACK CollectControl(HWND hwnd, LPARAM context)
{
    auto& controls = *reinterpret_cast<std::vector<Control>*>(context);
    // EnumChildWindows also visits children of children, so controls nested in a panel arrive here
    // too.
    if (!IsWindowVisible(hwnd)) return TRUE;
    controls.push_back({hwnd, ClassOf(hwnd), TextOf(hwnd)});
    return TRUE;
}

}  // namespace

std::wstring TextOf(HWND hwnd)
{
    // WM_GETTEXT, not GetWindowText: the window may belong to another process.
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTextTimeoutMs, &length)) return {};
    // One more than the length, because WM_GETTEXT counts the terminating null in the buffer size.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kTextTimeoutMs, &got))
        return {};
    // The text can change between the two messages. With a length of 5 but only 3 characters
    // copied, the result is cut to 3, which also drops the spare nulls.
    text.resize(got < length ? got : length);
    return text;
}

std::wstring ClassOf(HWND hwnd)
{
    wchar_t name[kClassNameSize] = L"";
    const int length = GetClassNameW(hwnd, name, kClassNameSize);
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::vector<HWND> TopLevelWindows(const WindowQuery& query)
{
    Search search{&query, {}};
    // EnumWindows returns only after the last callback, so the pointers to the local search and to
    // the caller's query stay valid throughout.
    EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> WindowsWithCaption(const std::wstring& caption)
{
    WindowQuery query;
    query.caption = caption;
    query.withControls = true;
    return TopLevelWindows(query);
}

std::vector<Control> VisibleControls(HWND window)
{
    std::vector<Control> controls;
    EnumChildWindows(window, &CollectControl, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

bool TextMatches(const std::wstring& text, const std::wstring& wanted)
{
    return text == wanted || WithoutAccessMarks(text) == WithoutAccessMarks(wanted);
}

Control FindControl(const std::wstring& caption, const std::wstring& text, const std::wstring& className)
{
    // The class is compared without regard to case here, while WindowQuery::className must match
    // exactly. With no match, the returned Control has a null hwnd.
    for (HWND window : WindowsWithCaption(caption))
        for (const Control& control : VisibleControls(window))
            if (TextMatches(control.text, text) &&
                (className.empty() || _wcsicmp(control.className.c_str(), className.c_str()) == 0))
                return control;
    return {};
}

}  // namespace window_driver
