// The window's start, timed from exec to the overview painted: the real window (TalliskApp, its
// model, the page switch and the overview page) over a copy of each bench database, offscreen.
// Each start is a fresh process, so the fonts, the database file and the first reads are all
// cold for the program as they are for a user; the median of the starts on the two-year
// database stays under 0.8 s. Run it as `StartBench [starts]` (5 by default); `--start FOLDER`
// is the one start a run spawns.
#include "BenchWorld.h"
#include "TalliskApp.h"

#include "Base/Environment.h"
#include "Motion/Motion.h"
#include "OverviewScreen/OverviewScreen.h"
#include "Platform/FilePreferences.h"
#include "Storage/DataPaths.h"
#include "Strings/Language.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace tallisk::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGiveUpMs = 60'000;

// Says "painted" on standard output at the first paint of an overview screen, and leaves.
class PaintWatch final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && dynamic_cast<OverviewScreen*>(watched) != nullptr) {
            // After the paint itself: the frame is on screen once the event is handled.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }
};

// One start of the window over the data folder, as main.cpp makes it.
int startOnce(int argc, char** argv)
{
    const Environment environment = processEnvironment();
    const auto preferences = std::make_shared<FilePreferences>(
        FilePreferences::location(environment, AppIdentity::current()));
    Strings::setProcessLanguage(languageChoice::forThisProcess(
        environment, preferences->string(languageChoice::storageKey)));
    QApplication application(argc, argv);
    Typeface::registerBundledFonts();
    Motion::setReduceMotion(Motion::reduceMotionFrom(environment));
    PaintWatch watch;
    application.installEventFilter(&watch);
    QTimer::singleShot(kGiveUpMs, [] { std::_Exit(2); });
    TalliskApp app(environment, preferences);
    return QApplication::exec();
}

// A data folder of its own for the starts on a shape: a copy of the bench database, and a
// configuration folder so that no preference of the machine's user is read or written.
std::filesystem::path dataFolder(const BenchShape& shape)
{
    const auto folder = benchDataFolder() / ("start-" + shape.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "config");
    std::filesystem::copy_file(benchDatabase(benchDataFolder(), shape),
                               DataPaths{folder, folder / "logs"}.database());
    return folder;
}

// Milliseconds from spawning the program to its overview painted; none when it never painted.
std::optional<double> timedStart(const std::string& program, const std::filesystem::path& folder)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> settings{"TALLISK_DATA_DIR=" + folder.string(),
                                      "XDG_CONFIG_HOME=" + (folder / "config").string(),
                                      "QT_QPA_PLATFORM=offscreen", "TALLISK_LANGUAGE=en"};
    std::vector<char*> environment;
    for (auto& setting : settings)
        environment.push_back(setting.data());
    for (char** inherited = environ; *inherited != nullptr; ++inherited) {
        const std::string_view entry(*inherited);
        const bool replaced = std::any_of(settings.begin(), settings.end(), [&](const auto& s) {
            return entry.substr(0, entry.find('=')) == s.substr(0, s.find('='));
        });
        if (!replaced) environment.push_back(*inherited);
    }
    environment.push_back(nullptr);
    std::string flag = "--start";
    std::string where = folder.string();
    std::string name = program;
    char* arguments[] = {name.data(), flag.data(), where.data(), nullptr};

    pid_t child = 0;
    const auto started = Clock::now();
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string said;
    char byte = 0;
    while (read(pipeEnds[0], &byte, 1) == 1 && byte != '\n')
        said.push_back(byte);
    const auto ended = Clock::now();
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (said != "painted") return std::nullopt;
    return std::chrono::duration<double, std::milli>(ended - started).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int timeStarts(const std::string& program, int starts)
{
    std::optional<double> ninetyDaysMedian;
    for (const auto& shape : {ninetyDays(), twoYears()}) {
        const auto folder = dataFolder(shape);
        std::vector<double> times;
        for (int index = 0; index < starts; ++index) {
            const auto took = timedStart(program, folder);
            if (!took) {
                std::cerr << "start on " << shape.name << " never painted the overview\n";
                return 1;
            }
            times.push_back(*took);
        }
        std::filesystem::remove_all(folder);
        const double middle = median(times);
        std::printf("start/%s: median %.0f ms over %d starts (min %.0f, max %.0f)",
                    shape.name.c_str(), middle, starts,
                    *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()));
        if (ninetyDaysMedian) std::printf(", %.2f x the 90-day start", middle / *ninetyDaysMedian);
        std::printf("\n");
        ninetyDaysMedian = middle;
    }
    return 0;
}

} // namespace
} // namespace tallisk::bench

int main(int argc, char** argv)
{
    using namespace tallisk::bench;
    if (argc >= 3 && std::string(argv[1]) == "--start") return startOnce(argc, argv);
    const int starts = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string program = std::filesystem::canonical("/proc/self/exe").string();
    return timeStarts(program, starts);
}
