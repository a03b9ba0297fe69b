/*
 * Builds the proposer page's sentences that carry a value, by pouring the caller's texts and
 * counts into bilingual patterns. The patterns sit in an unnamed namespace, English first and
 * French second, and the functions are the way to reach them from other code. A sentence with one
 * value goes through a small shared helper, one with two calls fill itself, and two are handed on
 * to neighbouring namespaces. No state is kept and no call depends on an earlier one; the result
 * is a string the caller owns.
 */
#include "Strings/Proposer.h"

#include "Strings/Fiche.h"
#include "Strings/Notice.h"

namespace tallisk::Strings::Proposer {

namespace {

constexpr Text kEyebrow{"Propose a Listing · {text}", "Proposer une fiche · {text}"};
constexpr Text kAlsoShown{"Apple also shows in this country: {languages}.",
                          "Apple affiche aussi dans ce pays : {languages}."};
constexpr Text kNoProposalYet{"No proposal in {language} yet.",
                              "Pas encore de proposition en {language}."};
constexpr Text kStale{"The measurements or the listing changed since this proposal of {day}.",
                      "Les mesures ou la fiche ont changé depuis cette proposition du {day}."};
constexpr Text kFailed{"Couldn’t propose: {message}", "Proposition impossible : {message}"};
// The message lands in the middle of the sentence, inside parentheses, so it reads best as a
// fragment without its own full stop. In kFailed it comes last, where a whole sentence fits.
constexpr Text kNotKept{
    "This proposal couldn't be kept on this computer ({message}): copy what you need before "
    "leaving this page.",
    "Cette proposition n'a pas pu être gardée sur cet ordinateur ({message}) : copie ce qu'il te "
    "faut avant de quitter cette page."};
constexpr Text kPrepareQuestion{"Prepare version {version} in App Store Connect?",
                                "Préparer la version {version} dans App Store Connect ?"};
constexpr Text kAlreadyThere{
    "Version {version} in App Store Connect already has this listing: nothing to write.",
    "La version {version} dans App Store Connect a déjà cette fiche : rien à écrire."};
// The pattern supplies the full stop after the day, so detail starts a new sentence and has to
// bring its own punctuation.
constexpr Text kPreparedOn{"Prepared on {day}. {detail}", "Préparée le {day}. {detail}"};

constexpr Text kDraft{"Version being prepared in App Store Connect: {keywords}",
                      "Version en préparation dans App Store Connect : {keywords}"};
constexpr Text kCharacters{"{count} of the {limit} characters allowed.",
                           "{count} caractères sur les {limit} permis."};
// Each destination field has a whole pattern because the French article changes with the field:
// "le nom", "les mots-clés", "la description courte". One pattern with a slot for the field name
// could not agree with all of them.
constexpr Text kMovesToName{"moves to the name: {words}", "passe dans le nom : {words}"};
constexpr Text kMovesToSubtitle{"moves to the subtitle: {words}",
                                "passe dans le sous-titre : {words}"};
constexpr Text kMovesToKeywords{"moves to the keywords: {words}",
                                "passe dans les mots-clés : {words}"};
constexpr Text kMovesToTitle{"moves to the title: {words}", "passe dans le titre : {words}"};
constexpr Text kMovesToShortDescription{"moves to the short description: {words}",
                                        "passe dans la description courte : {words}"};
constexpr Text kChipHelp{"{word}: {status}", "{word} : {status}"};
// This pattern, the competition one and the two description help ones open with " · " because they
// are appended to the text of chipHelp. Dropping the separator here would run two pieces together.
constexpr Text kApplePopularity{" · Apple popularity {popularity}",
                                " · popularité Apple {popularity}"};
constexpr Text kCompetition{" · competition {competition}", " · concurrence {competition}"};
// No leading " · " here, unlike the neighbouring chip pieces: this one opens with a capital and
// reads as a text of its own.
constexpr Text kRemovedFromLive{"Removed from the live text: {why}",
                                "Retiré du texte en ligne : {why}"};
constexpr Text kPopularityShort{"pop. {popularity}", "pop. {popularity}"};
constexpr Text kNotInDescription{"not in the description", "absent de la description"};
constexpr Text kInDescription{"description ×{count}", "description ×{count}"};
constexpr Text kNotInDescriptionHelp{" · absent from the live long description",
                                     " · absent de la description longue en ligne"};
constexpr Text kInDescriptionHelp{" · {count} times in the live long description",
                                  " · {count} fois dans la description longue en ligne"};

// The name has to match the placeholder in both languages of the pattern, without its braces. The
// value is only viewed: a temporary passed by the caller, such as the result of digits, lives
// until the caller's full expression ends, which is after the filled string has been built.
std::string one(const Text& text, std::string_view name, std::string_view value)
{
    return fill(text(), {{name, value}});
}

} // namespace

std::string eyebrow(std::string_view text)
{
    return one(kEyebrow, "text", text);
}

std::string alsoShown(std::string_view languages)
{
    return one(kAlsoShown, "languages", languages);
}

std::string noProposalYet(std::string_view language)
{
    return one(kNoProposalYet, "language", language);
}

std::string stale(std::string_view day)
{
    return one(kStale, "day", day);
}

std::string failed(std::string_view message)
{
    return one(kFailed, "message", message);
}

std::string notKept(std::string_view message)
{
    return one(kNotKept, "message", message);
}

// Shares its wording with Notice, so a change there shows on this page too. The qualifier matters:
// a bare readFailed would find this function and recurse without end.
std::string readFailed(std::string_view message)
{
    return Notice::readFailed(message);
}

std::string prepareQuestion(std::string_view version)
{
    return one(kPrepareQuestion, "version", version);
}

// Takes the place of prepareQuestion when there is nothing to write. Nothing is compared here; the
// caller has to know already that the version holds the same listing.
std::string alreadyThere(std::string_view version)
{
    return one(kAlreadyThere, "version", version);
}

std::string preparedOn(std::string_view day, std::string_view detail)
{
    return fill(kPreparedOn(), {{"day", day}, {"detail", detail}});
}

// The wording belongs to Fiche, and as with readFailed the qualifier keeps the function from
// calling itself.
std::string readOn(std::string_view day)
{
    return Fiche::readOn(day);
}

std::string draft(std::string_view keywords)
{
    return one(kDraft, "keywords", keywords);
}

// The count is not clamped to the limit: 87 and 100 give "87 of the 100 characters allowed.", and
// 104 would be written just as plainly. Judging the length is left to the caller.
std::string characters(std::int64_t count, std::int64_t limit)
{
    return fill(kCharacters(), {{"count", digits(count)}, {"limit", digits(limit)}});
}

std::string movesToName(std::string_view words)
{
    return one(kMovesToName, "words", words);
}

std::string movesToSubtitle(std::string_view words)
{
    return one(kMovesToSubtitle, "words", words);
}

std::string movesToKeywords(std::string_view words)
{
    return one(kMovesToKeywords, "words", words);
}

std::string movesToTitle(std::string_view words)
{
    return one(kMovesToTitle, "words", words);
}

std::string movesToShortDescription(std::string_view words)
{
    return one(kMovesToShortDescription, "words", words);
}

// For "budget" with the status "corrected" this gives "budget: corrected"; appending
// applePopularity(45) makes it "budget: corrected · Apple popularity 45".
std::string chipHelp(std::string_view word, std::string_view status)
{
    return fill(kChipHelp(), {{"word", word}, {"status", status}});
}

std::string applePopularity(std::int64_t popularity)
{
    return one(kApplePopularity, "popularity", digits(popularity));
}

// Inside the body the name means the parameter, which hides the function.
std::string competition(std::string_view competition)
{
    return one(kCompetition, "competition", competition);
}

std::string removedFromLive(std::string_view why)
{
    return one(kRemovedFromLive, "why", why);
}

std::string popularityShort(std::int64_t popularity)
{
    return one(kPopularityShort, "popularity", digits(popularity));
}

// Zero gets a sentence without a number, so "×0" is never shown: 0 gives "not in the description",
// 3 gives "description ×3". The zero pattern has no placeholder, so it is copied as it stands
// instead of going through fill.
std::string inDescription(std::int64_t count)
{
    if (count == 0) return std::string(kNotInDescription());
    return one(kInDescription, "count", digits(count));
}

std::string inDescriptionHelp(std::int64_t count)
{
    if (count == 0) return std::string(kNotInDescriptionHelp());
    return one(kInDescriptionHelp, "count", digits(count));
}

} // namespace tallisk::Strings::Proposer
