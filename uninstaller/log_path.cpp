#include "log_path.h"

#include "win/text_conversion.h"

namespace tidewipe {

LogPath::LogPath(std::string_view text, rtl::TextEncoding encoding) : wide_(win::ToWide(text, encoding))
{
    if (encoding != rtl::TextEncoding::Utf8) bytes_.emplace(text);
}

}  // namespace tidewipe
