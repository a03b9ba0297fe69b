/*
 * Checks the text of a bug report, the mailto link that carries it, and the computer details it
 * quotes. A filled-in context goes through the body and subject builders, whose wording follows
 * the language in force, so each test that compares text sets a scoped language first. The system
 * name is built from the text of an os-release file and an optional kernel release, and the whole
 * context is then read from a temporary folder standing in for the root of the disk, so these
 * results don't depend on the files of the machine running the tests.
 */
#include "Agent/BugReport.h"

#include "Strings/Language.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// Splits at each newline and keeps empty pieces, so blank lines count in the comparisons: "a\n\nb"
// gives "a", "" and "b". Empty text gives one empty line, not none.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // What follows the last newline is a line too. If the text ends in a newline, start equals the
    // size, and substr gives an empty string there instead of throwing.
    lines.push_back(text.substr(start));
    return lines;
}

// Leaves the last measurement and the page unset, so a test that wants those two lines must add
// them. The 16 lines expected below come from these values.
BugContext sampleContext()
{
    BugContext context;
    context.version = "0.1.19";
    context.build = BuildKind::release;
    context.system = "Debian GNU/Linux 12 (6.1.0-18-amd64)";
    context.machine = "ThinkPad X1 · x86_64";
    context.interface = "English";
    context.region = "GB";
    context.mine = 2;
    context.others = 5;
    context.keywords = 40;
    context.countries = 3;
    return context;
}

TEST(BugReport, bodyAsksThreeQuestionsThenGivesTheContextIn16Lines)
{
    Strings::ScopedLanguage english(UILanguage::en);
    const auto lines = linesOf(BugReport::body(sampleContext()));
    const std::vector<std::string> expected{
        "What happened?",
        "",
        "",
        "What did you expect?",
        "",
        "",
        "Steps to reproduce (if you know them):",
        "1. ",
        "2. ",
        "",
        "——",
        "Added by Ranquill to help us understand (change or delete anything):",
        "Ranquill 0.1.19 · release",
        "Debian GNU/Linux 12 (6.1.0-18-amd64) · ThinkPad X1 · x86_64",
        "Interface: English · region GB",
        "Apps: 2 yours, 5 followed · 40 keywords · 3 countries",
    };
    EXPECT_EQ(lines, expected);
}

TEST(BugReport, bodyEndsWithTheLastMeasurementAndThePageWhenGiven)
{
    Strings::ScopedLanguage french(UILanguage::fr);
    auto context = sampleContext();
    // Without a region the interface line ends after the language, with no separator left behind.
    context.region.reset();
    context.interface = "Français";
    context.lastMeasurement = "aujourd'hui à 09:07";
    context.page = "Mots-clés";
    const auto lines = linesOf(BugReport::body(context));
    // An assertion that stops the test, because the checks below index up to 17. The 18 lines are
    // the usual 16 plus one for the measurement and one for the page.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "Que s'est-il passé ?");
    EXPECT_EQ(lines[14], "Interface : Français");
    EXPECT_EQ(lines[15], "Applis : 2 à toi, 5 suivies · 40 mots-clés · 3 pays");
    EXPECT_EQ(lines[16], "Dernière mesure : aujourd'hui à 09:07");
    EXPECT_EQ(lines[17], "Page à l'écran : Mots-clés");
    EXPECT_EQ(BugReport::subject(context), "Bug dans Ranquill 0.1.19");
}

TEST(BugReport, mailEscapesEverythingThatCouldEndOrAddAParameter)
{
    Strings::ScopedLanguage english(UILanguage::en);
    auto context = sampleContext();
    // The version appears in both the subject and the body, so one awkward value tries the
    // escaping in both places.
    context.version = "1.0 &+=?# beta";
    const auto link = BugReport::mail(context);

    const std::string head = "mailto:support@ranquill.app?subject=Bug%20in%20Ranquill%201.0%20"
                             "%26%2B%3D%3F%23%20beta&body=What%20happened%3F%0A%0A%0AWhat";
    EXPECT_EQ(link.substr(0, head.size()), head);
    // The middle dot goes as its UTF-8 bytes.
    EXPECT_NE(link.find("1.0%20%26%2B%3D%3F%23%20beta%20%C2%B7%20release%0A"), std::string::npos);
    // Exactly the two parameters: no other "&", "=", "?" or "#" is left bare.
    const auto query = link.substr(link.find('?') + 1);
    // Spaces must travel as %20 and newlines as %0A, so a bare one of either fails here just as a
    // stray "?" or "#" does.
    EXPECT_EQ(query.find_first_of("?# +\n"), std::string::npos);
    // The single "&" joins subject and body, and the two "=" belong to those two names.
    EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 1);
    EXPECT_EQ(std::count(query.begin(), query.end(), '='), 2);
    // What a query may hold is left readable.
    EXPECT_NE(query.find("(if%20you%20know%20them):"), std::string::npos);
}

TEST(BugReport, contextsAreEqualOnlyWhenEveryFieldIs)
{
    const auto context = sampleContext();
    auto withPage = context;
    withPage.page = "Keywords";
    auto otherBuild = context;
    otherBuild.build = BuildKind::owner;
    EXPECT_EQ(context, sampleContext());
    EXPECT_NE(context, withPage);
    EXPECT_NE(context, otherBuild);
}

struct SystemCase {
    const char* name;
    std::string osRelease;
    // With no kernel the expected name has no parenthesis at the end, not an empty one.
    std::optional<std::string> kernel;
    std::string expected;
};

class BugContextSystem : public ::testing::TestWithParam<SystemCase> {};

TEST_P(BugContextSystem, namesTheSystemItsVersionAndTheKernel)
{
    EXPECT_EQ(bugContext::system(GetParam().osRelease, GetParam().kernel), GetParam().expected);
}

// The debian case shows that NAME and VERSION_ID win over PRETTY_NAME: "(bookworm)" doesn't appear
// in the result. The others cover single quotes, unquoted values, a missing version, a comment
// line, escaped quotes, and empty input, which falls back to "Linux".
INSTANTIATE_TEST_SUITE_P(
    Cases, BugContextSystem,
    ::testing::Values(
        SystemCase{"debian",
                   "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                   "VERSION_ID=\"12\"\nID=debian\n",
                   "6.1.0-18-amd64", "Debian GNU/Linux 12 (6.1.0-18-amd64)"},
        SystemCase{"noKernel", "NAME='Fedora Linux'\nVERSION_ID=40\n", std::nullopt,
                   "Fedora Linux 40"},
        SystemCase{"rollingRelease", "NAME=\"Arch Linux\"\nPRETTY_NAME=\"Arch Linux\"\n",
                   "6.9.7-arch1-1", "Arch Linux (6.9.7-arch1-1)"},
        SystemCase{"escapedQuote", "# comment\nNAME=\"A \\\"B\\\"\"\nVERSION_ID=1\n", std::nullopt,
                   "A \"B\" 1"},
        SystemCase{"nothingKnown", "", std::nullopt, "Linux"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BugContext, readsThisComputerUnderTheGivenRoot)
{
    Strings::ScopedLanguage french(UILanguage::fr);
    testing::TemporaryFolder root;
    // The folders are made first because an ofstream doesn't create them. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    auto write = [&](const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    };
    write("etc/os-release", "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n");
    write("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");

    auto context = BugContext::thisComputer({{"LANG", "fr_CA.UTF-8"}}, root.path());
    EXPECT_EQ(context.system, "Debian GNU/Linux 12 (6.1.0-18-amd64)");
    EXPECT_EQ(context.machine, "x86_64");
    EXPECT_EQ(context.interface, "Français");
    EXPECT_EQ(context.region, "CA");
    EXPECT_EQ(context.version.find(' '), std::string::npos);
    // Reading the computer fills in none of the counts; they come back as zero.
    EXPECT_EQ(context.mine + context.others + context.keywords + context.countries, 0);
    EXPECT_FALSE(context.lastMeasurement || context.page);

    // Written only now, so the first read above shows the machine as the architecture alone and
    // the second shows the product name in front of it.
    write("sys/class/dmi/id/product_name", "ThinkPad X1 Carbon Gen 9\n");
    // LC_ALL takes precedence over LANG. "C" names no region, so the result is no region at all,
    // not the DE that LANG would have given.
    context = BugContext::thisComputer({{"LC_ALL", "C"}, {"LANG", "de_DE"}}, root.path());
    EXPECT_EQ(context.machine, "ThinkPad X1 Carbon Gen 9 · x86_64");
    EXPECT_EQ(context.region, std::nullopt);
}

} // namespace
} // namespace tallisk
