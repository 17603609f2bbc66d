// The widget's forms in-process, as every widget test starts them: a scratch folder as
// the working directory for the tables, a clock that the test sets, and the error boxes
// and the process end recorded instead of shown and done.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "rtl/dates.h"
#include "scratch_folder.h"
#include "win/application.h"

namespace testing_support {

// Thrown where the program would end its process.
struct HaltCalled : std::runtime_error {
    explicit HaltCalled(int code) : std::runtime_error("the widget ended"), exitCode(code) {}
    int exitCode;
};

struct ErrorBox {
    std::wstring caption;
    std::wstring text;
};

class WidgetTest : public ::testing::Test {
protected:
    // A new scratch folder as the working directory; the clock stands at now_.
    void SetUp() override;
    // The forms, the clock, the file API and the notification area back as they were.
    void TearDown() override;

    // Creates the program's forms as the program does. While the first box is open,
    // duringFirstBox_ does what the user does meanwhile.
    void Start();
    void Stop();

    // A table file in the working directory: the lines, each followed by CR LF, in the
    // ANSI code page.
    static void WriteTable(const char* name, const std::vector<std::wstring>& lines);
    // The same in UTF-8, after the UTF-8 byte order mark, as the setup writes its tables.
    static void WriteMarkedTable(const char* name, const std::vector<std::wstring>& lines);

    rtl::LocalDateTime now_{2026, 12, 20, 12, 0, 0, 0};  // a Sunday in December
    std::unique_ptr<win::TApplication> app_;
    std::optional<std::wstring> title_;  // set in place of the default title
    std::vector<ErrorBox> boxes_;
    std::function<void()> duringFirstBox_;

private:
    std::optional<ScratchDir> folder_;
};

}  // namespace testing_support
