#include "log_claim.h"

#include <windows.h>

#include <cwchar>
#include <optional>

#include "win/file_identity.h"

namespace tidewipe {

namespace {

// Room for the name below: its prefix and three numbers of eight hexadecimal digits.
constexpr size_t kClaimNameLength = 64;

// "Local\Tidewipe.Log.<volume>-<index>": one object per log file and user session.
std::wstring ClaimName(const win::FileIdentity& identity)
{
    wchar_t name[kClaimNameLength];
    const int length = std::swprintf(name, kClaimNameLength, L"Local\\Tidewipe.Log.%08X-%08X%08X", identity.volume,
                                     identity.indexHigh, identity.indexLow);
    return length > 0 ? std::wstring(name, static_cast<size_t>(length)) : std::wstring();
}

}  // namespace

LogClaim::LogClaim(const std::wstring& logPath)
{
    const std::optional<win::FileIdentity> identity = win::IdentityOf(logPath);
    const std::wstring name = identity ? ClaimName(*identity) : std::wstring();
    if (name.empty()) return;
    SetLastError(ERROR_SUCCESS);
    mutex_.reset(CreateMutexW(nullptr, TRUE, name.c_str()));
    const DWORD error = GetLastError();
    if (!mutex_) {
        // An object of that name that this user may not open belongs to another
        // uninstaller of this session (one started with other rights); any other
        // failure leaves the log unguarded.
        claimed_ = error != ERROR_ACCESS_DENIED;
        return;
    }
    if (error != ERROR_ALREADY_EXISTS) {
        owned_ = true;
        return;
    }
    // The object was there: it is ours only when nobody holds it (an uninstaller that
    // ended without letting it go leaves it abandoned, which hands it over too).
    const DWORD taken = WaitForSingleObject(mutex_.get(), 0);
    owned_ = taken == WAIT_OBJECT_0 || taken == WAIT_ABANDONED;
    claimed_ = owned_;
}

LogClaim::~LogClaim()
{
    if (owned_) ReleaseMutex(mutex_.get());
}

}  // namespace tidewipe
