#include "table_files.h"

#include <windows.h>

#include "rtl/exceptions.h"
#include "win/text_file.h"

namespace widget {

bool ScanSchedule(std::wstring_view date, const std::function<void(const ScheduleFields&)>& onMatch,
                  win::FileApi& api)
{
    auto file = win::TextFile::OpenRead(kScheduleFile, api);
    bool found = false;
    while (!file.Eof()) {
        const ScheduleFields fields = SplitScheduleLine(file.ReadLine());
        if (fields.date == date) {
            onMatch(fields);
            found = true;
            break;
        }
    }
    file.Close();
    return found;
}

void ReadRegions(const std::function<void(std::wstring name, std::wstring offsetText)>& add, win::FileApi& api)
{
    auto file = win::TextFile::OpenRead(kRegionFile, api);
    file.ReadLine();  // the heading
    while (!file.Eof()) {
        std::wstring name = file.ReadLine();
        std::wstring offsetText = file.ReadLine();
        add(std::move(name), std::move(offsetText));
    }
    file.Close();
}

CurrentRegion ReadDiff(win::FileApi& api)
{
    auto file = win::TextFile::OpenRead(kDiffFile, api);
    CurrentRegion region;
    region.offsetText = file.ReadLine();
    region.name = file.ReadLine();
    file.Close();
    return region;
}

void ReplaceTable(const wchar_t* fileName, const wchar_t* tempName, std::initializer_list<std::wstring_view> lines,
                  win::FileApi& api)
{
    const std::wstring target = fileName;
    // The file that is replaced must be one this user may write: a read-only table,
    // a directory of that name or a file locked by another program refuses here, with
    // the code that rewriting it in place would have met.
    {
        const DWORD attributes = api.Attributes(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
            rtl::RaiseInOutError(ERROR_ACCESS_DENIED, target);
        HANDLE probe = api.Create(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
        if (probe != INVALID_HANDLE_VALUE)
            api.Close(probe);
        else if (GetLastError() != ERROR_FILE_NOT_FOUND)
            win::RaiseLastFileError(target);
    }

    const std::wstring temp = tempName;
    try {
        auto file = win::TextFile::OpenWrite(temp, api);
        for (const std::wstring_view line : lines) file.WriteLine(line);
        file.Close();
        if (!api.Replace(temp.c_str(), target.c_str())) win::RaiseLastFileError(target);
    } catch (...) {
        api.Delete(temp.c_str());
        throw;
    }
}

void WriteDiff(std::wstring_view offsetText, std::wstring_view name, win::FileApi& api)
{
    ReplaceTable(kDiffFile, kDiffTempFile, {offsetText, name}, api);
}

}  // namespace widget
