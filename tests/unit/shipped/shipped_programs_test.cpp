// The programs as they ship, for both architectures, read as Windows' loader reads them:
// nothing they import may be missing on Windows 7 SP1, and their manifests must ask the
// system for what each program needs. Both Windows builds must exist before this runs
// (scripts/test builds every preset first); a missing program fails the test. So must
// the setups of both architectures (scripts/test runs scripts/release first).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "pe_image.h"

namespace {

namespace fs = std::filesystem;

// Functions that Windows 7 SP1 lacks: those the platform layer or the MinGW run-time
// could plausibly call. Each with the first client system that has it, as the "Minimum
// supported client" line of its page in Microsoft's Win32 API reference
// (learn.microsoft.com/windows/win32/api/<header>/nf-<header>-<function>) gives it.
struct NewerFunction {
    const char* library;
    const char* function;
    const char* since;
};
constexpr NewerFunction kNewerFunctions[] = {
    {"user32.dll", "GetDpiForWindow", "Windows 10, version 1607"},
    {"user32.dll", "GetDpiForSystem", "Windows 10, version 1607"},
    {"user32.dll", "AdjustWindowRectExForDpi", "Windows 10, version 1607"},
    {"user32.dll", "GetSystemMetricsForDpi", "Windows 10, version 1607"},
    {"user32.dll", "SystemParametersInfoForDpi", "Windows 10, version 1607"},
    {"user32.dll", "SetThreadDpiAwarenessContext", "Windows 10, version 1607"},
    {"user32.dll", "GetThreadDpiAwarenessContext", "Windows 10, version 1607"},
    {"user32.dll", "EnableNonClientDpiScaling", "Windows 10, version 1607"},
    {"user32.dll", "SetProcessDpiAwarenessContext", "Windows 10, version 1703"},
    {"user32.dll", "LogicalToPhysicalPointForPerMonitorDPI", "Windows 8.1"},
    {"user32.dll", "PhysicalToLogicalPointForPerMonitorDPI", "Windows 8.1"},
    {"kernel32.dll", "GetSystemTimePreciseAsFileTime", "Windows 8"},
    {"kernel32.dll", "GetCurrentThreadStackLimits", "Windows 8"},
    {"kernel32.dll", "CreateFile2", "Windows 8"},
    {"kernel32.dll", "SetThreadDescription", "Windows 10, version 1607"},
    {"kernel32.dll", "SetDefaultDllDirectories", "Windows 8 (Windows 7 only with update KB2533623)"},
    {"kernel32.dll", "AddDllDirectory", "Windows 8 (Windows 7 only with update KB2533623)"},
};

// Libraries that a Windows 7 SP1 system does not have at all: the shell's scaling API
// (its functions' pages name Shcore.dll and Windows 8.1) and the Universal C run-time,
// part of Windows 10 and on Windows 7 only with update KB2999226.
struct NewerLibrary {
    const char* namePrefix;
    const char* since;
};
constexpr NewerLibrary kNewerLibraries[] = {
    {"shcore.dll", "Windows 8.1"},
    {"ucrtbase.dll", "Windows 10 (Windows 7 only with update KB2999226)"},
    {"api-ms-win-crt-", "Windows 10 (Windows 7 only with update KB2999226)"},
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// What Windows 7 SP1 would refuse to load, one line per import.
std::vector<std::string> NewerThanWindows7(const std::vector<pe::Import>& imports)
{
    std::vector<std::string> found;
    for (const pe::Import& import : imports) {
        const std::string library = Lower(import.library);
        for (const NewerLibrary& newer : kNewerLibraries)
            if (library.starts_with(newer.namePrefix))
                found.push_back(import.library + "!" + import.function + " (the library is new in " + newer.since +
                                ")");
        for (const NewerFunction& newer : kNewerFunctions)
            if (library == newer.library && import.function == newer.function)
                found.push_back(import.library + "!" + import.function + " (new in " + newer.since + ")");
    }
    return found;
}

bool Imports(const std::vector<pe::Import>& imports, const std::string& library, const std::string& function)
{
    return std::any_of(imports.begin(), imports.end(), [&](const pe::Import& import) {
        return Lower(import.library) == library && import.function == function;
    });
}

struct Build {
    const char* preset;
    uint16_t machine;
};
constexpr Build kBuilds[] = {{"win64", pe::kMachineAmd64}, {"win32", pe::kMachineI386}};

struct Program {
    const char* file;
    bool window;                 // a GUI program with a manifest
    const char* executionLevel;  // what its manifest asks for
};
constexpr Program kPrograms[] = {
    {"dayglass.exe", true, "asInvoker"},
    {"tidewipe.exe", true, "highestAvailable"},
    {"dayglass-schedule.exe", false, nullptr},
};

struct Shipped {
    Build build;
    Program program;
    fs::path Path() const { return fs::path(SHIPPED_BUILDS_DIR) / build.preset / "bin" / program.file; }
};

void PrintTo(const Shipped& shipped, std::ostream* out)
{
    *out << shipped.Path().string();
}

std::vector<Shipped> AllShipped(bool windowsOnly)
{
    std::vector<Shipped> all;
    for (const Build& build : kBuilds)
        for (const Program& program : kPrograms)
            if (!windowsOnly || program.window) all.push_back({build, program});
    return all;
}

std::string NameOf(const ::testing::TestParamInfo<Shipped>& info)
{
    std::string name = std::string(info.param.build.preset) + "_" + info.param.program.file;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

pe::Image LoadShipped(const Shipped& shipped)
{
    if (!fs::exists(shipped.Path()))
        throw std::runtime_error(shipped.Path().string() + " is missing: build the win64 and win32 presets first");
    return pe::Image::Load(shipped.Path());
}

class ShippedProgram : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedProgram, IsBuiltForItsArchitectureAndImportsNothingWindows7Lacks)
{
    const pe::Image image = LoadShipped(GetParam());
    EXPECT_EQ(image.Machine(), GetParam().build.machine);
    const std::vector<pe::Import> imports = image.Imports();
    // The reading itself is sound: every program looks up functions through kernel32,
    // and every window program asks user32 for its windows.
    ASSERT_TRUE(Imports(imports, "kernel32.dll", "GetProcAddress"));
    if (GetParam().program.window) {
        ASSERT_TRUE(Imports(imports, "user32.dll", "CreateWindowExW"));
    }

    const std::vector<std::string> newer = NewerThanWindows7(imports);
    EXPECT_TRUE(newer.empty()) << ::testing::PrintToString(newer);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, ShippedProgram, ::testing::ValuesIn(AllShipped(false)), NameOf);

// ---- manifests ----------------------------------------------------------------

// Where each start tag <element ...> of the XML text begins and ends (its ">").
std::vector<std::pair<size_t, size_t>> StartTags(const std::string& xml, const std::string& element)
{
    std::vector<std::pair<size_t, size_t>> tags;
    const std::string open = "<" + element;
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const size_t after = at + open.size();
        if (after >= xml.size() || std::string_view(" \t\r\n/>").find(xml[after]) == std::string_view::npos) continue;
        const size_t end = xml.find('>', after);
        if (end == std::string::npos) break;
        tags.emplace_back(at, end);
    }
    return tags;
}

std::multiset<std::string> AttributeValues(const std::string& xml, const std::string& element,
                                           const std::string& attribute)
{
    std::multiset<std::string> values;
    for (const auto& [start, end] : StartTags(xml, element)) {
        const std::string tag = xml.substr(start, end - start);
        const size_t at = tag.find(" " + attribute + "=\"");
        if (at == std::string::npos) continue;
        const size_t value = at + attribute.size() + 3;
        values.insert(tag.substr(value, tag.find('"', value) - value));
    }
    return values;
}

std::multiset<std::string> ElementTexts(const std::string& xml, const std::string& element)
{
    std::multiset<std::string> texts;
    for (const auto& [start, end] : StartTags(xml, element)) {
        const size_t close = xml.find("</" + element + ">", end);
        if (close != std::string::npos) texts.insert(xml.substr(end + 1, close - end - 1));
    }
    return texts;
}

// Windows 7, 8, 8.1, and 10 and 11, as manifests name them: so that newer systems show
// their own behaviour, and none older than Windows 7.
std::multiset<std::string> SupportedSystems()
{
    return {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
            "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};
}

class ShippedManifest : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedManifest, AsksForItsRightsTheSupportedSystemsAndDensityAwareness)
{
    const std::optional<std::string> manifest = LoadShipped(GetParam()).Resource(pe::kResourceManifest, 1);
    ASSERT_TRUE(manifest) << "no manifest resource 1";

    EXPECT_EQ(AttributeValues(*manifest, "requestedExecutionLevel", "level"),
              std::multiset<std::string>{GetParam().program.executionLevel});
    EXPECT_EQ(AttributeValues(*manifest, "requestedExecutionLevel", "uiAccess"), std::multiset<std::string>{"false"});
    EXPECT_EQ(AttributeValues(*manifest, "supportedOS", "Id"), SupportedSystems());
    // The old form for Windows 7 to 10 version 1511, the new one for later systems.
    EXPECT_EQ(ElementTexts(*manifest, "dpiAware"), std::multiset<std::string>{"true/pm"});
    EXPECT_EQ(ElementTexts(*manifest, "dpiAwareness"), std::multiset<std::string>{"PerMonitorV2, PerMonitor"});
    EXPECT_EQ(AttributeValues(*manifest, "assemblyIdentity", "name").count("Microsoft.Windows.Common-Controls"), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, ShippedManifest, ::testing::ValuesIn(AllShipped(true)), NameOf);

// ---- the setups ----------------------------------------------------------------

// The setups that scripts/release writes into dist/: the x64 one is run under Wine by
// the end-to-end tests, the x86 one can only be read here.
struct Setup {
    const char* arch;
    uint16_t machine;
    fs::path Path() const
    {
        return fs::path(SHIPPED_DIST_DIR) / (std::string("dayglass-") + DAYGLASS_VERSION + "-setup-" + arch + ".exe");
    }
};
constexpr Setup kSetups[] = {{"x64", pe::kMachineAmd64}, {"x86", pe::kMachineI386}};

void PrintTo(const Setup& setup, std::ostream* out)
{
    *out << setup.Path().string();
}

class ShippedSetup : public ::testing::TestWithParam<Setup> {};

// A setup that runs for the user without administrator rights, on every system from
// Windows 7, aware of the screen's density.
TEST_P(ShippedSetup, RunsAsTheUserOnWindows7AndLater)
{
    if (!fs::exists(GetParam().Path())) FAIL() << GetParam().Path() << " is missing: scripts/release writes it";
    const pe::Image image = pe::Image::Load(GetParam().Path());
    EXPECT_EQ(image.Machine(), GetParam().machine);
    const std::vector<pe::Import> imports = image.Imports();
    ASSERT_TRUE(Imports(imports, "kernel32.dll", "GetProcAddress"));
    const std::vector<std::string> newer = NewerThanWindows7(imports);
    EXPECT_TRUE(newer.empty()) << ::testing::PrintToString(newer);

    const std::optional<std::string> manifest = image.Resource(pe::kResourceManifest, 1);
    ASSERT_TRUE(manifest) << "no manifest resource 1";
    EXPECT_EQ(AttributeValues(*manifest, "requestedExecutionLevel", "level"), std::multiset<std::string>{"asInvoker"});
    EXPECT_EQ(AttributeValues(*manifest, "supportedOS", "Id"), SupportedSystems());
    EXPECT_EQ(ElementTexts(*manifest, "dpiAware"), std::multiset<std::string>{"true"});
    EXPECT_EQ(AttributeValues(*manifest, "assemblyIdentity", "name").count("Microsoft.Windows.Common-Controls"), 1u);
}

INSTANTIATE_TEST_SUITE_P(BothArchitectures, ShippedSetup, ::testing::ValuesIn(kSetups),
                         [](const auto& test) { return std::string(test.param.arch); });

// ---- the reader ---------------------------------------------------------------

struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>& bytes);
};

class DamagedProgram : public ::testing::TestWithParam<Damage> {};

// A damaged file is an error, never a program that imports nothing and has no manifest:
// else the checks above would pass on whatever they could not read.
TEST_P(DamagedProgram, IsAnErrorNotAnEmptyProgram)
{
    const Shipped widget{kBuilds[0], kPrograms[0]};
    std::vector<uint8_t> bytes = pe::ReadFile(widget.Path());
    ASSERT_GT(bytes.size(), 4096u) << widget.Path() << " is missing: build the win64 preset first";
    GetParam().apply(bytes);
    EXPECT_THROW(
        {
            const pe::Image image(bytes);
            image.Imports();
            image.Resource(pe::kResourceManifest, 1);
        },
        std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedProgram,
    ::testing::Values(Damage{"Empty", [](std::vector<uint8_t>& bytes) { bytes.clear(); }},
                      Damage{"NoPeSignature",
                             [](std::vector<uint8_t>& bytes) { bytes[bytes[0x3c] + 256u * bytes[0x3d]] = 'X'; }},
                      // The headers whole, the sections they describe cut off.
                      Damage{"HeadersOnly", [](std::vector<uint8_t>& bytes) { bytes.resize(1024); }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
