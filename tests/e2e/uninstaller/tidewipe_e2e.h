// What the end-to-end tests of tidewipe share: the texts that its window shows, the key
// that the tests make, the paths as the program reads them, and the fixture that gives
// each test a scratch folder and takes away what a test left in the registry and in the
// restart's list.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driver.h"
#include "scratch_folder.h"

namespace tidewipe_test {

inline const std::wstring kTitle = L"Quellmor";
inline const std::wstring kQuestion = L"Are you sure you want to remove the selected";
inline const std::wstring kWorking = L"Please wait, Quellmor is now performing";
inline const std::wstring kDone1 = L"Quellmor successfully removed the";
inline const std::wstring kDone2 = L"selected Application.";
inline const std::string kAtRestartHeading = "These items will be removed when Windows restarts:\r\n";
inline constexpr const char* kKey = "Software\\TidewipeE2E";

// The bytes of the ANSI code page read as Unicode text, as the program reads a path
// that the tests wrote in bytes.
std::wstring Wide(const std::string& ansi);

// Whether the window shows the text in one of its visible labels.
bool Shows(HWND window, const std::wstring& text);

// The message box of the program with the caption: its text, after which OK is pressed.
// What is to be looked at while the box is up is looked at first.
std::wstring AnswerMessageBox(Program& program, const std::wstring& caption,
                              const std::function<void(HWND box)>& whileUp = {});

class TidewipeTest : public ::testing::Test {
protected:
    void SetUp() override { TearDown(); }
    void TearDown() override;

    // The paths under the folder that Windows is to delete at its next restart, in the order asked.
    static std::vector<std::string> DeletedOnRestartUnder(const std::string& folder);

    // A log in the scratch folder: the lines, each followed by CR LF, in the ANSI code page.
    std::string WriteLog(const std::vector<std::string>& lines, const std::string& name = "uninstall.log");

    // A folder in the scratch folder that holds a file of the user's ("user data.txt"),
    // which no line of a log names: the folder stays.
    std::string FolderWithUsersFile(const std::string& name) const;

    testing_support::ScratchFolder folder_;
};

}  // namespace tidewipe_test
