/*
 * Builds the progress labels in English and French. The plain forms are handed out as stored,
 * while the counted forms go through one shared helper that puts the numbers into a pattern.
 */
#include "Strings/Work.h"

namespace tallisk::Strings::Work {

namespace {

constexpr Text kAdding{"Adding…", "Ajout…"};
constexpr Text kMeasuring{"Measuring…", "Mesure…"};
// Both languages must keep the names {done} and {total}, since progress() fills the pattern by
// those names.
constexpr Text kAddingOf{"Adding {done} of {total}…", "Ajout {done} sur {total}…"};
constexpr Text kMeasuringOf{"Measuring {done} of {total}…", "Mesure {done} sur {total}…"};

std::string progress(const Text& pattern, std::int64_t done, std::int64_t total)
{
    return fill(pattern(), {{"done", digits(done)}, {"total", digits(total)}});
}

} // namespace

std::string_view adding()
{
    return kAdding();
}

std::string_view measuring()
{
    return kMeasuring();
}

std::string adding(std::int64_t done, std::int64_t total)
{
    return progress(kAddingOf, done, total);
}

std::string measuring(std::int64_t done, std::int64_t total)
{
    return progress(kMeasuringOf, done, total);
}

} // namespace tallisk::Strings::Work
