/*
 * Builds a sample alert mail as plain text parts, without any traffic. nameIntruder cleans and
 * quotes both names once, then uses the same quoted forms in the subject and the first paragraph,
 * so the two always match.
 */
#include "AlertDelivery/AlertEmailPreview.h"

#include "Text/UnicodeText.h"

namespace tallisk {

namespace {

constexpr std::size_t kPreviewLongestName = 50;

std::string previewQuoted(std::string_view name)
{
    // The quotation marks come on top of the length limit, so a quoted name can reach 52
    // characters.
    return "\u201C" + AlertEmailPreview::shortened(name) + "\u201D";
}

} // namespace

std::string AlertEmailPreview::shortened(std::string_view name)
{
    std::string joined;
    for (const auto piece : whitespaceSeparated(name)) {
        if (!joined.empty()) joined += ' ';
        joined += piece;
    }
    // Measured after the white space is collapsed, so padding does not cause a cut. Exactly 50
    // characters stay whole; 51 become at most 49 and the ellipsis.
    if (characterCount(joined) <= kPreviewLongestName) return joined;
    // The cut can fall just after a space; trimming keeps the ellipsis against the last word.
    auto kept = std::string(trimmedWhitespace(firstCharacters(joined, kPreviewLongestName - 1)));
    return kept + "\u2026";
}

AlertEmailPreview AlertEmailPreview::nameIntruder(std::string_view intruder, std::string_view app,
                                                  std::string_view country,
                                                  std::int64_t intruderRank,
                                                  std::optional<std::int64_t> appRank)
{
    const auto quotedIntruder = previewQuoted(intruder);
    const auto quotedApp = previewQuoted(app);
    const auto countryCode = uppercased(country);

    AlertEmailPreview preview;
    preview.from = std::string(sender);
    preview.subject = quotedIntruder + " now ranks for " + quotedApp + " in " + countryCode;
    preview.paragraphs.push_back(quotedIntruder +
                                 " now shows up when people search for your app\u2019s name, " +
                                 quotedApp + ", in " + countryCode + ".");
    std::string standing = "It\u2019s #" + std::to_string(intruderRank) + ". ";
    // Without a rank the sentence says the app is absent and shows no number.
    standing += appRank ? "Your app is #" + std::to_string(*appRank) + "."
                        : std::string("Your app isn\u2019t in the results.");
    preview.paragraphs.push_back(std::move(standing));
    preview.paragraphs.emplace_back("Open Ranquill on your computer for the details.");
    preview.footer = "You get this email because you turned on email alerts in Ranquill.";
    preview.stop = "Stop these emails";
    return preview;
}

} // namespace tallisk
