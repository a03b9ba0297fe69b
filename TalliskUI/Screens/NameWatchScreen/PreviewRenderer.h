#pragma once

#include "Base/TalliskError.h"
#include "Competitors/NameWatchDetail.h"

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace tallisk {

struct TodayModel;

// Pictures of screens for developers: each draws a view at a fixed size in points into a PNG of
// twice as many pixels each way, in the light or the dark appearance, in the interface language.
// Nothing in the program calls them. Main thread only.
namespace PreviewRenderer {

class Failure final : public TalliskError {
public:
    enum class Case { noImage, write };
    // The view drew nothing (an empty size) or the picture could not be encoded.
    static Failure noImage();
    // The file could not be written; `message` says why.
    static Failure write(const std::filesystem::path& file, const std::string& message);
    Case failureCase() const noexcept { return m_case; }

private:
    Failure(Case failureCase, std::string text);
    Case m_case;
};

// The whole name-watch page of a detail, laid out from the top without scrolling or animation,
// its actions doing nothing.
void nameWatch(const NameWatchDetail& detail, const std::optional<std::string>& outside, bool dark,
               double width, double height, const std::filesystem::path& to);
// The to-watch panel of a day's readings at the top of the frame, in the panel of every page
// with a 24-point margin; the rest of the frame in the page colour.
void toWatch(const TodayModel& model, std::optional<int> limit, bool dark, double width,
             double height, const std::filesystem::path& to);
// Any view. Replaces an existing file; writes nothing when it throws.
void write(QWidget& view, bool dark, double width, double height, const std::filesystem::path& to);

} // namespace PreviewRenderer

} // namespace tallisk
