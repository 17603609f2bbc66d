#include "table_files.h"

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "rtl/exceptions.h"
#include "win/replace_file.h"
#include "win/text_conversion.h"
#include "win/text_file.h"

namespace widget {

namespace {

// The owner of a handle that the file API opened: it closes it through the same API,
// which the owners of handle.h, closing through the system, cannot. It speaks their
// words; Close is the checked close of a file that was written.
class ApiHandle {
public:
    ApiHandle(win::FileApi& api, HANDLE handle) noexcept : api_(api), handle_(handle) {}
    ~ApiHandle()
    {
        // Quietly: an error on its way, or a handle that nothing was written through.
        if (handle_ != INVALID_HANDLE_VALUE) (void)api_.Close(handle_);
    }
    ApiHandle(const ApiHandle&) = delete;
    ApiHandle& operator=(const ApiHandle&) = delete;

    explicit operator bool() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const noexcept { return handle_; }
    // False, with the system's last error, when closing fails; the handle is gone either way.
    bool Close() noexcept { return api_.Close(std::exchange(handle_, INVALID_HANDLE_VALUE)) != FALSE; }

private:
    win::FileApi& api_;
    HANDLE handle_;
};

// What the replace of a table may meet and the in-place rewrite get around: a folder
// where new files may not be created refuses the temporary file, and a table that
// another program holds open without delete sharing refuses to be replaced.
bool IsRefusal(DWORD code) noexcept
{
    return code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION;
}

// The table must be a file this user may write: a read-only one, a directory of that
// name or a file that another program holds without write sharing refuses here, with
// the code that rewriting it would meet. True when it exists.
bool ProbeForWriting(win::FileApi& api, const std::wstring& target)
{
    const DWORD attributes = api.Attributes(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        rtl::RaiseInOutError(ERROR_ACCESS_DENIED, target);
    const ApiHandle probe(api, api.Create(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
    if (probe) return true;
    if (GetLastError() != ERROR_FILE_NOT_FOUND) win::RaiseLastFileError(target);
    return false;
}

// A temporary file that an earlier rewrite left behind, read-only or not, would refuse
// every later one. A directory of that name is not ours and stays.
void RemoveStaleTemp(win::FileApi& api, const wchar_t* temp)
{
    const DWORD attributes = api.Attributes(temp);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    // A file that stays is met again, by the creation of the new one.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        (void)api.SetAttributes(temp, attributes & ~DWORD{FILE_ATTRIBUTE_READONLY});
    (void)api.Delete(temp);
}

// The whole content in one call, so that the file never holds one line without the other.
void WriteWhole(win::FileApi& api, HANDLE file, const std::string& content, const std::wstring& name)
{
    DWORD written = 0;
    if (!api.Write(file, content.data(), static_cast<DWORD>(content.size()), &written)) win::RaiseLastFileError(name);
    if (written != content.size()) rtl::RaiseInOutError(ERROR_DISK_FULL, name);
}

// The content goes to the temporary file, which then replaces the table in one step, so
// that a failure keeps the previous table as it was. Returns ERROR_SUCCESS, or the
// code of a refusal of the temporary file or of the replace, which the in-place rewrite
// may get around; raises every other failure with its code. The temporary file never
// stays.
DWORD ReplaceUnlessRefused(win::FileApi& api, const std::wstring& target, const wchar_t* tempName,
                           const std::string& content)
{
    RemoveStaleTemp(api, tempName);
    const win::ReplaceResult replaced = win::ReplaceThroughTemp(api, tempName, target, content);
    if (replaced) return ERROR_SUCCESS;
    const bool refused = replaced.failed == win::ReplaceStep::Create || replaced.failed == win::ReplaceStep::Replace;
    if (!refused || !IsRefusal(replaced.code)) rtl::RaiseInOutError(static_cast<int>(replaced.code), target);
    return replaced.code;
}

// The table rewritten where it stands: the content over its start in one call, then the
// file cut behind it. A failed write leaves the previous setting; a failed cut leaves
// the new one, followed by lines that are never read.
void RewriteInPlace(win::FileApi& api, const std::wstring& target, const std::string& content)
{
    ApiHandle file(api, api.Create(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING));
    if (!file) win::RaiseLastFileError(target);
    WriteWhole(api, file.get(), content, target);
    if (!api.SetEnd(file.get())) win::RaiseLastFileError(target);
    if (!file.Close()) win::RaiseLastFileError(target);
}

}  // namespace

bool ScanSchedule(TodaysLine today,
                  const std::function<void(const ScheduleFields&, const std::optional<ScheduleMonth>&)>& onMatch,
                  win::FileApi& api)
{
    auto file = win::TextFile::OpenRead(kScheduleFile, api);
    // The lines that today's month may hold: from the last day before a month on, while no
    // line is today's; every line once one is. entries[0] is the file's line `first`.
    std::vector<ScheduleEntry> entries;
    size_t first = 0;
    // Whether a month's day before was read and its day after not yet.
    bool monthOpen = false;
    bool exact = false;
    for (size_t at = 0; !file.Eof(); ++at) {
        const std::wstring line = file.ReadLine();
        ScheduleEntry entry{SplitScheduleLine(line), MarkOf(line)};
        if (entry.mark.kind != DayMark::Kind::None) monthOpen = entry.mark.kind == DayMark::Kind::DayBefore;
        if (exact) {
            // Today's line is certain; only the rest of its month is read.
            entries.push_back(std::move(entry));
            if (!monthOpen) break;
            continue;
        }
        if (!today.Found() && entry.mark.kind == DayMark::Kind::DayBefore) {
            entries.clear();
            first = at;
        }
        exact = today.Offer(entry.fields);
        entries.push_back(std::move(entry));
        if (exact && !monthOpen) break;
        if (!today.Found() && !monthOpen) {
            // A line outside any month that is not today's: no month around today holds it.
            entries.clear();
            first = at + 1;
        }
    }
    if (today.Found()) onMatch(*today.Found(), MonthAround(entries, today.FoundAt() - first));
    file.Close();
    return today.Found().has_value();
}

DayCorrections ReadDayCorrections(win::FileApi& api)
{
    try {
        auto file = win::TextFile::OpenRead(kDaysFile, api);
        std::vector<std::string> lines;
        while (!file.Eof()) lines.push_back(file.ReadLineBytes());
        file.Close();
        return DayCorrectionsOf(lines);
    } catch (const rtl::EInOutError&) {
        // Without a readable file each month is as the calendar has it.
        return {};
    }
}

void WriteDayCorrections(const DayCorrections& corrections, win::FileApi& api)
{
    std::vector<std::wstring> lines;
    for (const std::string& line : DayCorrectionLines(corrections)) lines.push_back(win::AnsiToWide(line));
    const std::vector<std::wstring_view> views(lines.begin(), lines.end());
    // The lines are ASCII: the same in either encoding.
    ReplaceTable(kDaysFile, kDaysTempFile, views, rtl::TextEncoding::Ansi, api);
}

rtl::TextEncoding ReadRegions(const std::function<void(std::wstring name, std::wstring offsetText)>& add,
                              win::FileApi& api)
{
    auto file = win::TextFile::OpenRead(kRegionFile, api);
    file.ReadLine();  // the heading
    while (!file.Eof()) {
        std::wstring name = file.ReadLine();
        // An empty line where a name belongs is passed over: taken as a name, it would
        // pair every later name with the line before it.
        if (name.empty()) continue;
        std::wstring offsetText = file.ReadLine();
        add(std::move(name), std::move(offsetText));
    }
    const rtl::TextEncoding encoding = file.Encoding();
    file.Close();
    return encoding;
}

CurrentRegion ReadDiff(win::FileApi& api)
{
    auto file = win::TextFile::OpenRead(kDiffFile, api);
    CurrentRegion region;
    region.offsetText = file.ReadLine();
    region.name = file.ReadLine();
    region.encoding = file.Encoding();
    file.Close();
    return region;
}

TableBytes EncodeTable(std::span<const std::wstring_view> lines, rtl::TextEncoding encoding)
{
    constexpr std::string_view kLineEnd = "\r\n";
    if (encoding == rtl::TextEncoding::Ansi) {
        TableBytes table{{}, rtl::TextEncoding::Ansi};
        bool whole = true;
        for (const std::wstring_view line : lines) {
            const std::optional<std::string> bytes = win::WideToAnsiLossless(line);
            whole = whole && bytes;
            if (bytes) table.bytes.append(*bytes).append(kLineEnd);
        }
        if (whole) return table;
    }
    TableBytes table{std::string(rtl::kUtf8ByteOrderMark), rtl::TextEncoding::Utf8};
    for (const std::wstring_view line : lines) table.bytes.append(win::WideToUtf8(line)).append(kLineEnd);
    return table;
}

rtl::TextEncoding ReplaceTable(const wchar_t* fileName, const wchar_t* tempName,
                               std::initializer_list<std::wstring_view> lines, rtl::TextEncoding encoding,
                               win::FileApi& api)
{
    return ReplaceTable(fileName, tempName, std::span<const std::wstring_view>(lines.begin(), lines.size()), encoding,
                        api);
}

rtl::TextEncoding ReplaceTable(const wchar_t* fileName, const wchar_t* tempName,
                               std::span<const std::wstring_view> lines, rtl::TextEncoding encoding, win::FileApi& api)
{
    const std::wstring target = fileName;
    const bool exists = ProbeForWriting(api, target);
    const TableBytes content = EncodeTable(lines, encoding);
    const DWORD refused = ReplaceUnlessRefused(api, target, tempName, content.bytes);
    if (refused != ERROR_SUCCESS) {
        if (!exists) rtl::RaiseInOutError(static_cast<int>(refused), target);
        RewriteInPlace(api, target, content.bytes);
    }
    return content.encoding;
}

rtl::TextEncoding WriteDiff(std::wstring_view offsetText, std::wstring_view name, rtl::TextEncoding encoding,
                            win::FileApi& api)
{
    return ReplaceTable(kDiffFile, kDiffTempFile, {offsetText, name}, encoding, api);
}

}  // namespace widget
