/*
 * Sets the text into a two-language pattern that carries the quotation marks itself.
 */
#include "Strings/Quoted.h"

#include "Strings/Text.h"

namespace tallisk::Strings {

namespace {

constexpr Text kQuoted{"“{text}”", "« {text} »"};

} // namespace

std::string quoted(std::string_view text)
{
    return fill(kQuoted(), {{"text", text}});
}

} // namespace tallisk::Strings
