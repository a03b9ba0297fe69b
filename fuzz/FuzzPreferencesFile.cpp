#include "FuzzInput.h"

#include "Agent/AgentReport.h"
#include "Agent/FailureNotice.h"
#include "AlertDelivery/AlertChoices.h"
#include "AlertDelivery/AlertEmailSettings.h"
#include "AlertDelivery/WebhookSettings.h"
#include "BackupService/BackupSetting.h"
#include "NextSteps/NextStepDismissals.h"
#include "Platform/FailedDays.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/WakeSchedule.h"
#include "Records/JSONCoding.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace tallisk;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWrittenKey = "fuzz.written";

// A helper that is never run: reading the stored wake time asks nothing of it.
class NoHelper final : public PrivilegedHelper {
public:
    Result run(const std::vector<std::string>&) override { return {1, "not here"}; }
};

// One folder for the program's life, emptied before every input.
struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("tallisk-fuzz-preferences-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

std::string fileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything the window and the agent read from the file: the typed values and the marks other
// processes write, each read as it is when damaged.
void readEverything(FilePreferences& preferences)
{
    PreferencesHealthMarks marks(preferences);
    static_cast<void>(FailedDays::read(marks));
    static_cast<void>(AlertChoices::read(marks));
    static_cast<void>(AgentReports::read(marks));
    static_cast<void>(NotificationPermissions::read(marks));
    const AlertEmailSettings email(marks);
    static_cast<void>(email.state());
    static_cast<void>(email.status());
    static_cast<void>(WebhookSettings::decodeShown(marks.string(WebhookSettings::shownKey)));
    static_cast<void>(WebhookSettings::decodeStatus(marks.string(WebhookSettings::statusKey)));
    static_cast<void>(NextStepDismissals::stored(preferences));
    static_cast<void>(BackupSetting::enabled(preferences));
    NoHelper helper;
    const WakeSchedule wake(preferences, helper, fs::path("/nonexistent/wake.timer"));
    if (const auto time = wake.stored())
        fuzz::check(time->isTimeOfDay(), "a stored wake time is a time of day");
}

} // namespace

// Any bytes as the preferences file. Reading it never fails; the next write always succeeds and
// keeps every other key of a readable file, and a file it could not keep is set aside unchanged.
// A mark is then written over whatever the file held under its key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Folder folder;
    for (const auto& entry : fs::directory_iterator(folder.path))
        fs::remove_all(entry.path());
    const auto file = folder.path / "preferences.json";
    const auto input = fuzz::bytes(data, size);
    std::ofstream(file, std::ios::binary).write(input.data(), static_cast<long>(input.size()));

    FilePreferences preferences(file);
    const auto before = preferences.values();
    fuzz::check(before.is_object(), "the preferences read as an object");
    readEverything(preferences);

    const auto kept = parseShallowJSON(input);
    const bool readable = kept && kept->is_object();
    preferences.setString(kWrittenKey, "1");
    auto after = preferences.values();
    fuzz::check(after.value(kWrittenKey, "") == "1", "a write is read back");
    after.erase(std::string(kWrittenKey));
    // Kept as the file's writer writes a value: a number beyond a double's range reads back as
    // null.
    auto expected =
        readable
            ? parseShallowJSON(kept->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
                  .value_or(Preferences::Value::object())
            : Preferences::Value::object();
    expected.erase(std::string(kWrittenKey));
    fuzz::check(after == expected, "a write keeps every other key of a readable file");
    const auto aside = fs::path(file.string() + ".unreadable");
    if (!readable)
        fuzz::check(fileBytes(aside) == input, "a file that cannot be kept is set aside unchanged");

    PreferencesHealthMarks marks(preferences);
    FailedDays::note(Day{2026, 3, 10}, "offline", marks);
    fuzz::check(FailedDays::read(marks).contains("2026-03-10"), "a noted failed day is read back");
    readEverything(preferences);
    return 0;
}
