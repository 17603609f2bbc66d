#include "user_sid.h"

#include <sddl.h>

#include <memory>
#include <vector>

#include "handle.h"

namespace win {

namespace {

struct LocalFreeDeleter {
    void operator()(wchar_t* text) const noexcept { LocalFree(text); }
};

}  // namespace

std::optional<std::wstring> TokenUserSid(HANDLE process)
{
    UniqueKernelHandle token;
    if (!OpenProcessToken(process, TOKEN_QUERY, token.put())) return std::nullopt;
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return std::nullopt;
    // TOKEN_USER points into the same buffer; a vector of pointers keeps it aligned.
    std::vector<void*> buffer((size + sizeof(void*) - 1) / sizeof(void*));
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return std::nullopt;
    const auto* user = static_cast<const TOKEN_USER*>(static_cast<void*>(buffer.data()));
    wchar_t* text = nullptr;
    if (!ConvertSidToStringSidW(user->User.Sid, &text)) return std::nullopt;
    const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(text);
    return std::wstring(owned.get());
}

std::optional<std::wstring> CurrentUserSid()
{
    return TokenUserSid(GetCurrentProcess());
}

}  // namespace win
