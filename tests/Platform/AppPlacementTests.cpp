/*
 * Checks how a running copy is placed, and what follows from that: setting up the agent, offering
 * a move and carrying the move out. The decisions are tested with plain values and callbacks,
 * while the move itself runs on real files in a temporary home. There a test first prepares the
 * library folder, then plans, then performs, because the plan records what it finds at the
 * destination. The later checks look at the installed files, the desktop entry, the trash and any
 * working folders left behind.
 */
#include "Platform/AppMove.h"
#include "Platform/AppPlacement.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

namespace fs = std::filesystem;
using Schedule = LaunchAgent::Schedule;

const fs::path kHome = "/home/ana";

// One row of the placement table. The name also becomes part of the test's name, so it must be
// unique and hold only letters, digits and underscores.
struct PlacementCase {
    const char* name;
    fs::path appFolder;
    AppPlacement expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which then
// show the case's name instead of a dump of its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os)
{
    *os << c.name;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, tellsAnInstalledCopyFromAnyOther)
{
    EXPECT_EQ(AppPlacement::of(GetParam().appFolder, kHome), GetParam().expected);
}

// The rows fix the matching rules. Prefixes match by whole path components, so /usr/lib2 is not
// /usr/lib. Dots are resolved before matching, so .local/lib/../ranquill counts as
// ~/.local/ranquill and lies outside the library. A trailing slash makes no difference, a path
// below the home is shown with ~, and an empty path means unbundled.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{"userPrefix", "/home/ana/.local/lib/ranquill", AppPlacement::applications()},
        PlacementCase{"systemPrefix", "/usr/lib/ranquill", AppPlacement::applications()},
        PlacementCase{"localPrefix", "/usr/local/lib/ranquill/", AppPlacement::applications()},
        PlacementCase{"opt", "/opt/ranquill", AppPlacement::applications()},
        PlacementCase{"lookalikePrefix", "/usr/lib2/ranquill",
                      AppPlacement::elsewhere("/usr/lib2/ranquill")},
        PlacementCase{"downloads", "/home/ana/Downloads/ranquill",
                      AppPlacement::elsewhere("~/Downloads/ranquill")},
        PlacementCase{"buildTree", "/home/ana/src/tallisk/build/run/TalliskApp/",
                      AppPlacement::elsewhere("~/src/tallisk/build/run/TalliskApp")},
        PlacementCase{"escapingTheLibrary", "/home/ana/.local/lib/../ranquill",
                      AppPlacement::elsewhere("~/.local/ranquill")},
        PlacementCase{"outsideHome", "/mnt/usb/ranquill",
                      AppPlacement::elsewhere("/mnt/usb/ranquill")},
        PlacementCase{"unknown", "", AppPlacement::unbundled()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgentSetup, installsOrRepairsOnlyFromAnInstalledReleaseCopy)
{
    const fs::path agent = "/home/ana/.local/lib/ranquill/tallisk-agent";
    const auto installed = AppPlacement::applications();
    // This agent is registered from another path and has its own time, so the repair below can be
    // seen to keep 6:30 instead of falling back to the 9:07 of a first install.
    const LaunchAgent::Installed other{"/home/ana/old/tallisk-agent", Schedule{6, 30}};
    using namespace AgentSetup;
    EXPECT_EQ(action(BuildKind::release, installed, std::nullopt, agent),
              Action(Install{Schedule{9, 7}}));
    EXPECT_EQ(action(BuildKind::release, installed, other, agent), Action(Repair{Schedule{6, 30}}));
    // The registered program is already the one beside this copy, so nothing is done, even though
    // its time differs from the default.
    EXPECT_EQ(action(BuildKind::release, installed,
                     LaunchAgent::Installed{agent.string(), Schedule{6, 30}}, agent),
              Action(None{}));
    EXPECT_EQ(action(BuildKind::release, installed, std::nullopt, std::nullopt), Action(None{}))
        << "no agent program beside the copy";
    EXPECT_EQ(action(BuildKind::release, AppPlacement::elsewhere("build"), std::nullopt, agent),
              Action(None{}));
    EXPECT_EQ(action(BuildKind::owner, installed, std::nullopt, agent), Action(None{}));
}

TEST(AppMoveOffer, isMadeOnceToAReleaseCopyRunningElsewhere)
{
    // The last argument says whether the offer was made before. The lines after this one change
    // one or two of the conditions, and a single unmet condition is enough to withhold the offer.
    EXPECT_TRUE(AppMove::offers(BuildKind::release, AppPlacement::elsewhere("Downloads"), false));
    EXPECT_FALSE(AppMove::offers(BuildKind::release, AppPlacement::elsewhere("Downloads"), true));
    EXPECT_FALSE(AppMove::offers(BuildKind::release, AppPlacement::applications(), false));
    EXPECT_FALSE(AppMove::offers(BuildKind::release, AppPlacement::unbundled(), false));
    EXPECT_FALSE(AppMove::offers(BuildKind::owner, AppPlacement::elsewhere("build"), false));
}

TEST(AppMovePlan, targetsTheUsersPrefixAndRefusesAnotherProgramThere)
{
    // Runs the planner with two stubbed answers: whether the library folder can be written, and
    // which app id is found at the destination. No value for the second means nothing is there.
    const auto plan = [](bool writable, std::optional<std::string> there) {
        return AppMove::plan(
            "/home/ana/Downloads/ranquill", "ranquill", kHome, "/home/ana/data", "app.ranquill",
            [&](const fs::path& folder) {
                // The question is about the parent folder, since the destination itself may not
                // exist yet.
                EXPECT_EQ(folder, "/home/ana/.local/lib");
                return writable;
            },
            [&](const fs::path&) { return there; });
    };
    const fs::path destination = "/home/ana/.local/lib/ranquill";
    using Plan = std::variant<AppMove, AppMove::Refusal>;
    // The desktop entry follows the data home, wherever $XDG_DATA_HOME puts it.
    const fs::path entries = "/home/ana/data/applications";
    EXPECT_EQ(plan(true, std::nullopt), Plan(AppMove{"/home/ana/Downloads/ranquill", destination,
                                                     false, "app.ranquill", "ranquill", entries}));
    // The same id at the destination marks an older copy of this app, so the plan differs from the
    // one above only in its replacing flag.
    EXPECT_EQ(plan(true, "app.ranquill"), Plan(AppMove{"/home/ana/Downloads/ranquill", destination,
                                                       true, "app.ranquill", "ranquill", entries}));
    EXPECT_EQ(plan(true, "org.other"),
              Plan(AppMove::Refusal(AppMove::AnotherAppIsThere{destination})));
    // An empty id is not the same as no value: something occupies the place but cannot be
    // identified, so it is refused like a foreign app.
    EXPECT_EQ(plan(true, ""), Plan(AppMove::Refusal(AppMove::AnotherAppIsThere{destination})))
        << "something that names no program";
    EXPECT_EQ(plan(false, std::nullopt), Plan(AppMove::Refusal(AppMove::NowhereToWrite{})));
}

// Gives each test a fresh home with a downloaded copy in it. The paths are built from one another,
// so their declaration order matters: members are initialised in that order. The library folder is
// not created here, which lets a test start with nothing installed.
class AppMoving : public ::testing::Test {
protected:
    testing::TemporaryFolder folder;
    fs::path home = folder.path() / "home";
    fs::path source = home / "Downloads" / "ranquill";
    fs::path library = home / ".local" / "lib";
    // Set elsewhere than ~/.local/share, as $XDG_DATA_HOME may be.
    fs::path dataHome = home / "data";
    std::vector<fs::path> trashed;

    void SetUp() override
    {
        fs::create_directories(source);
        std::ofstream(source / "ranquill") << "new program";
        // The execute bit sets the two programs apart from ordinary files, which ofstream creates
        // without it. Their modes differ from each other, so a move that gave one fixed mode to
        // both would be noticed.
        fs::permissions(source / "ranquill", fs::perms::owner_all);
        std::ofstream(source / "tallisk-agent") << "new agent";
        fs::permissions(source / "tallisk-agent", fs::perms::owner_all | fs::perms::group_read);
    }
    // Reads the disk, so call it after the older copy is laid out. A refusal makes std::get throw,
    // which fails the test.
    AppMove planned()
    {
        return std::get<AppMove>(
            AppMove::planFor(source, "ranquill", home, dataHome, "app.ranquill"));
    }
    // Notes what is handed over, then really moves it to the trash under dataHome. It captures
    // this, so it must not outlive the fixture.
    AppMove::Trash trash()
    {
        return [this](const fs::path& item) {
            trashed.push_back(item);
            AppMove::xdgTrash(dataHome)(item);
        };
    }
    // Lists the dot-named entries in the library, where a move keeps its working folders. The
    // library must exist, or the iterator throws.
    std::vector<std::string> hiddenEntries() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(library))
            if (entry.path().filename().string().starts_with(".")) out.push_back(entry.path());
        return out;
    }
};

TEST_F(AppMoving, installsIntoTheUsersPrefixWithADesktopEntry)
{
    // Run from a build folder: the build system's files lie beside the programs.
    fs::create_directories(source / "CMakeFiles" / "ranquill.dir");
    std::ofstream(source / "CMakeFiles" / "ranquill.dir" / "main.cpp.o") << "object";
    std::ofstream(source / "cmake_install.cmake") << "# install script";
    const auto move = planned();
    EXPECT_FALSE(move.replacing);
    move.perform(trash());

    EXPECT_EQ(testing::fileBytes(library / "ranquill" / "ranquill"), "new program");
    EXPECT_EQ(fs::status(library / "ranquill" / "ranquill").permissions(), fs::perms::owner_all);
    EXPECT_EQ(testing::fileBytes(library / "ranquill" / "app-id"), "app.ranquill\n");
    // Only the programs and the identity file are installed.
    std::vector<std::string> installed;
    for (const auto& entry : fs::directory_iterator(library / "ranquill"))
        installed.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before comparing.
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed, (std::vector<std::string>{"app-id", "ranquill", "tallisk-agent"}));
    EXPECT_EQ(fs::status(library / "ranquill" / "tallisk-agent").permissions(),
              fs::perms::owner_all | fs::perms::group_read);
    EXPECT_EQ(testing::fileBytes(dataHome / "applications" / "app.ranquill.desktop"),
              AppMove::desktopEntry(library / "ranquill" / "ranquill"));
    EXPECT_FALSE(fs::exists(home / ".local" / "share"));
    EXPECT_TRUE(fs::exists(source / "ranquill")) << "the original stays where it was";
    EXPECT_TRUE(hiddenEntries().empty());
}

TEST_F(AppMoving, replacesAnOlderCopyWhichGoesToTheTrash)
{
    fs::create_directories(library / "ranquill");
    // The identity file ends in a newline, yet the plan must still recognise the id; the check of
    // the replacing flag below depends on it.
    std::ofstream(library / "ranquill" / "app-id") << "app.ranquill\n";
    std::ofstream(library / "ranquill" / "ranquill") << "old program";
    // Leftovers of a move that was cut short.
    fs::create_directories(library / ".ranquill.incoming-OLD");
    fs::create_directories(library / ".ranquill.earlier-OLD");

    const auto move = planned();
    ASSERT_TRUE(move.replacing);
    move.perform(trash());

    EXPECT_EQ(testing::fileBytes(library / "ranquill" / "ranquill"), "new program");
    // Only the older copy goes through the trash; the leftover working folders are removed without
    // it.
    ASSERT_EQ(trashed.size(), 1u);
    const auto trashFiles = dataHome / "Trash" / "files";
    // Stops the test unless there is exactly one item, since the next line dereferences the
    // iterator. The item's name is read from the folder because the trash may choose it.
    ASSERT_EQ(std::distance(fs::directory_iterator(trashFiles), fs::directory_iterator{}), 1);
    const auto inTrash = fs::directory_iterator(trashFiles)->path();
    EXPECT_EQ(testing::fileBytes(inTrash / "ranquill"), "old program");
    EXPECT_TRUE(hiddenEntries().empty());
}

TEST_F(AppMoving, aTrashThatFailsStillLeavesNoWorkingFolder)
{
    fs::create_directories(library / "ranquill");
    std::ofstream(library / "ranquill" / "app-id") << "app.ranquill\n";
    // The exception must not leave perform: by then the new copy is in place, so the move still
    // counts as done.
    planned().perform([](const fs::path&) { throw std::runtime_error("no trash"); });
    EXPECT_EQ(testing::fileBytes(library / "ranquill" / "ranquill"), "new program");
    EXPECT_TRUE(hiddenEntries().empty());
}

TEST_F(AppMoving, aFailedCopyLeavesTheOlderCopyInPlace)
{
    fs::create_directories(library / "ranquill");
    std::ofstream(library / "ranquill" / "app-id") << "app.ranquill\n";
    std::ofstream(library / "ranquill" / "ranquill") << "old program";
    const auto move = planned();
    // A named pipe marked runnable in the original cannot be copied: the copy fails halfway.
    ASSERT_EQ(::mkfifo((source / "zz-pipe").c_str(), 0700), 0);

    // The older program must survive a copy that breaks off, so the new files may not be written
    // over it directly. No desktop entry may appear either.
    EXPECT_THROW(move.perform(trash()), fs::filesystem_error);
    EXPECT_EQ(testing::fileBytes(library / "ranquill" / "ranquill"), "old program");
    EXPECT_TRUE(hiddenEntries().empty());
    EXPECT_FALSE(fs::exists(move.desktopEntryFile()));
}

TEST(AppMoveDesktopEntry, quotesTheProgramsPathAndRefusesControlCharacters)
{
    // A percent sign is doubled because Exec treats it as the start of a field code. A quote takes
    // two escapes: one for the quoted argument, giving \", and one for the string value, which
    // doubles the backslash, giving \\".
    EXPECT_EQ(AppMove::desktopEntry("/home/ana/My Apps/50% \"x\"/ranquill"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=Ranquill\n"
              "Exec=\"/home/ana/My Apps/50%% \\\\\"x\\\\\"/ranquill\"\n"
              "Terminal=false\n"
              "Categories=Office;\n");
    // A newline would end the Exec line in the middle of the path, and no entry is produced for
    // such a path.
    EXPECT_THROW(AppMove::desktopEntry("/home/ana/a\nb/ranquill"), std::invalid_argument);
}

} // namespace
} // namespace tallisk
