/*
 * Fills the note and tag texts that carry a value: a function takes its pattern in the current
 * language, then fill puts the argument in place of the named placeholder, whose spelling must
 * match in English, French and the call.
 */
#include "Strings/Notes.h"

namespace tallisk::Strings::Notes {

namespace {

// Quotation marks differ by language, so they belong to the patterns and callers pass the bare
// value.
constexpr Text kEveryCountry{"Shared by “{concept}” in every country",
                             "Commune à « {concept} » dans tous ses pays"};
constexpr Text kFailed{"The note couldn’t be saved: {reason}",
                       "La note n'a pas pu être enregistrée : {reason}"};
constexpr Text kAddThis{"Add the tag “{tag}”", "Ajouter le tag « {tag} »"};
constexpr Text kRemove{"Remove the tag “{tag}”", "Retirer le tag « {tag} »"};
constexpr Text kHasNote{"Note: {note}", "Note : {note}"};

} // namespace

std::string everyCountry(std::string_view meaning)
{
    return fill(kEveryCountry(), {{"concept", meaning}});
}

std::string failed(std::string_view reason)
{
    return fill(kFailed(), {{"reason", reason}});
}

std::string addThis(std::string_view tag)
{
    return fill(kAddThis(), {{"tag", tag}});
}

std::string remove(std::string_view tag)
{
    return fill(kRemove(), {{"tag", tag}});
}

std::string hasNote(std::string_view note)
{
    return fill(kHasNote(), {{"note", note}});
}

} // namespace tallisk::Strings::Notes
