#include "table_files.h"

#include <windows.h>

#include "rtl/exceptions.h"
#include "win/text_file.h"

namespace widget {

bool ScanSchedule(TodaysLine today, const std::function<void(const ScheduleFields&)>& onMatch,
                  win::FileApi& api)
{
    auto file = win::TextFile::OpenRead(kScheduleFile, api);
    while (!file.Eof())
        if (today.Offer(SplitScheduleLine(file.ReadLine()))) break;
    if (today.Found()) onMatch(*today.Found());
    file.Close();
    return today.Found().has_value();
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

void WriteDiff(std::wstring_view offsetText, std::wstring_view name, win::FileApi& api)
{
    const std::wstring target = kDiffFile;
    // The file that is replaced must be one this user may write: a read-only diff.tbl,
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

    const std::wstring temp = kDiffTempFile;
    try {
        auto file = win::TextFile::OpenWrite(temp, api);
        file.WriteLine(offsetText);
        file.WriteLine(name);
        file.Close();
        if (!api.Replace(temp.c_str(), target.c_str())) win::RaiseLastFileError(target);
    } catch (...) {
        api.Delete(temp.c_str());
        throw;
    }
}

}  // namespace widget
