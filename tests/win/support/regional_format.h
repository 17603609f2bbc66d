// One of the user's regional formats, set for the life of the object and put back
// afterwards, as the system's own settings dialog would write it.
#pragma once

#include <windows.h>

#include <string>

namespace testing_support {

class RegionalFormat {
public:
    RegionalFormat(LCTYPE type, const wchar_t* format) : type_(type)
    {
        wchar_t saved[128] = {};
        GetLocaleInfoW(LOCALE_USER_DEFAULT, type_, saved, 128);
        saved_ = saved;
        set_ = SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, format) != FALSE;
    }
    ~RegionalFormat() { SetLocaleInfoW(LOCALE_USER_DEFAULT, type_, saved_.c_str()); }
    RegionalFormat(const RegionalFormat&) = delete;
    RegionalFormat& operator=(const RegionalFormat&) = delete;

    bool Set() const noexcept { return set_; }

private:
    LCTYPE type_;
    std::wstring saved_;
    bool set_ = false;
};

}  // namespace testing_support
