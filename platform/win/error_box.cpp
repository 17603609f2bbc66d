/*
 * Turns a caught exception into the text of an error box, and shows such boxes.
 */
#include "error_box.h"

#include <new>

#include "rtl/app_title.h"
#include "rtl/exceptions.h"
#include "text_conversion.h"

namespace win {

namespace {

std::wstring MessageOf(const std::exception_ptr& error)
{
    // Rethrown to be sorted by its type, so the pointer must not be null. bad_alloc derives from
    // std::exception and has to be caught before it.
    try {
        std::rethrow_exception(error);
    } catch (const rtl::Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return L"Out of memory";
    } catch (const std::exception& e) {
        return AnsiToWide(e.what());
    } catch (...) {
        return L"Unknown exception";
    }
}

}  // namespace

std::wstring ErrorBoxTextOf(const std::exception_ptr& error)
{
    return rtl::ErrorBoxText(MessageOf(error));
}

void ShowErrorBox(HWND owner, const std::wstring& caption, const std::wstring& text)
{
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
}

void ShowOutOfMemoryBox() noexcept
{
    // Builds no string, as memory may be short; a null caption gives the system's default one.
    MessageBoxW(nullptr, L"Out of memory", nullptr, MB_ICONERROR | MB_OK);
}

}  // namespace win
