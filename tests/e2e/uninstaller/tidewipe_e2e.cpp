#include "tidewipe_e2e.h"

#include "restart_operations.h"
#include "scratch_keys.h"
#include "win/text_conversion.h"

namespace tidewipe_test {

using namespace testing_support;

std::wstring Wide(const std::string& ansi)
{
    return win::AnsiToWide(ansi);
}

bool Shows(HWND window, const std::wstring& text)
{
    for (const std::wstring& shown : VisibleTexts(window, L"Static"))
        if (shown == text) return true;
    return false;
}

std::wstring AnswerMessageBox(Program& program, const std::wstring& caption,
                              const std::function<void(HWND box)>& whileUp)
{
    const HWND box = program.WaitForWindow(caption, L"#32770");
    if (!box) return L"(no box)";
    if (whileUp) whileUp(box);
    std::wstring text;
    for (const std::wstring& shown : VisibleTexts(box, L"Static"))
        if (!shown.empty()) text = shown;
    PressKey(box, VK_RETURN);
    return text;
}

void TidewipeTest::TearDown()
{
    DeleteTree(HKEY_CURRENT_USER, kKey);
    DeleteTree(HKEY_LOCAL_MACHINE, kKey);
    DeleteTree(HKEY_CURRENT_USER, "Software\\TidewipeTestDll");
    ForgetRestartOperationsUnder(folder_.Path());
}

std::vector<std::string> TidewipeTest::DeletedOnRestartUnder(const std::string& folder)
{
    std::vector<std::string> ours;
    for (const std::string& path : DeletedAtRestart())
        if (const size_t at = path.find(folder); at != std::string::npos) ours.push_back(path.substr(at));
    return ours;
}

std::string TidewipeTest::WriteLog(const std::vector<std::string>& lines, const std::string& name)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    std::string log = folder_ / name;
    WriteFile(log, text);
    return log;
}

std::string TidewipeTest::FolderWithUsersFile(const std::string& name) const
{
    std::string folder = folder_ / name;
    CreateDirectoryA(folder.c_str(), nullptr);
    WriteFile(folder + "\\user data.txt", "x");
    return folder;
}

}  // namespace tidewipe_test
