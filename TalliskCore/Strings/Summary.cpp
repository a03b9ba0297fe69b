/*
 * Words the lines of the day summary from three bilingual patterns. Ranks, changes and country
 * names arrive already written, so number and name formatting stays with the caller. fill copies
 * each piece into a new string, so the views passed in need to last only for the call.
 */
#include "Strings/Summary.h"

namespace tallisk::Strings::Summary {

namespace {

constexpr Text kApp{"{name} ({store}): {text}", "{name} ({store}) : {text}"};
constexpr Text kMove{"{keyword} ({country}): {rank}, {change} in 7 days.",
                     "{keyword} ({country}) : {rank}, {change} en 7 jours."};
constexpr Text kOvertook{"{competitor} overtook you on “{keyword}” ({country}).",
                         "{competitor} t'a dépassé sur « {keyword} » ({country})."};

} // namespace

std::string app(std::string_view name, std::string_view store, std::string_view text)
{
    // A brace inside the app's name or text is copied as it stands, since fill doesn't search the
    // pieces it puts in.
    return fill(kApp(), {{"name", name}, {"store", store}, {"text", text}});
}

std::string move(std::string_view keyword, std::string_view country, std::string_view rank,
                 std::string_view change)
{
    return fill(kMove(),
                {{"keyword", keyword}, {"country", country}, {"rank", rank}, {"change", change}});
}

std::string overtook(std::string_view competitor, std::string_view keyword,
                     std::string_view country)
{
    return fill(kOvertook(),
                {{"competitor", competitor}, {"keyword", keyword}, {"country", country}});
}

} // namespace tallisk::Strings::Summary
