/*
 * Converts text with iconv into one buffer that never grows. iconv moves the pointers and counts
 * past what it has converted, so after a failure the loop can write the replacement, step over one
 * input byte and go on from there.
 */
#include "engine/base/text_encoding.h"

#include <algorithm>
#include <cerrno>

#include <iconv.h>

namespace tarnwick {

std::optional<std::string> ConvertText(const char* to, const char* from, std::string_view input,
                                       std::optional<std::string_view> replacement)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Every input byte yields at most one three-byte replacement or a
    // character of at most four bytes.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    std::optional<std::string> result;
    while (true) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
            result = output.substr(0, output.size() - outLeft);
            break;
        }
        // EILSEQ is an invalid sequence and EINVAL a character cut off at the end of the input;
        // other errors end the loop with no result.
        if ((errno != EILSEQ && errno != EINVAL) || !replacement || outLeft < replacement->size())
            break;
        out = std::copy(replacement->begin(), replacement->end(), out);
        outLeft -= replacement->size();
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return result;
}

} // namespace tarnwick
