/*
 * Checks the preview renderer from outside: a page is rendered into a PNG in a temporary folder,
 * then read back as a QImage, so both the written file and its contents are tested. Sizes go in as
 * points and come out doubled in pixels. The failure cases look at what is left on disk after the
 * throw. The benchmark case counts how often the view factory is called, since the timings
 * themselves vary from run to run.
 */
#include "PreviewRenderer/PreviewRenderer.h"
#include "Pages/Proposer/ProposerModel.h"

#include "Strings/Language.h"
#include "Support/TemporaryFolder.h"
#include "Theme/Palette.h"
#include "UI/Support/Render.h"

#include <QImage>
#include <QLabel>

#include <fstream>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(PreviewRenderer, picturesAtTwicePointsInTheLightLookReplacingAnOldFile)
{
    testing::TemporaryFolder folder;
    const auto file = folder / "assistant.png";
    // The old content is plain text, which QImage cannot decode, so a non-null picture below
    // proves the file was replaced.
    std::ofstream(file) << "an older picture";
    // The application in the dark appearance: the preview is light all the same.
    applyAppearance(Appearance::dark);
    PreviewRenderer::aiAssistant(1180, 800, file);
    applyAppearance(Appearance::light);

    const QImage picture(QString::fromStdString(file.string()));
    ASSERT_FALSE(picture.isNull());
    // 1180 x 800 points at two pixels per point give 2360 x 1600.
    EXPECT_EQ(picture.size(), QSize(2360, 1600));
    EXPECT_TRUE(testing::near(picture.pixelColor(4, 4), Palette::paper.resolve(Appearance::light)));
}

// With no app yet, the proposer page pictures its empty state at the size asked.
TEST(PreviewRenderer, picturesTheProposerPageOfTheModelAsItStands)
{
    testing::TemporaryFolder folder;
    const auto file = folder / "proposer.png";
    const ProposerModel model;
    PreviewRenderer::proposer(model, 900, 600, file);
    const QImage picture(QString::fromStdString(file.string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(1800, 1200));
}

TEST(PreviewRenderer, aFailedWriteThrowsAndLeavesNoFile)
{
    testing::TemporaryFolder folder;
    // The folder "missing" is never created, so the path cannot be opened for writing.
    const auto nowhere = folder / "missing" / "page.png";
    EXPECT_THROW(PreviewRenderer::aiAssistant(400, 300, nowhere), PreviewRenderer::Failure);
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    // An empty frame gives no picture, and the file already there stays as it was.
    const auto kept = folder / "kept.png";
    std::ofstream(kept) << "kept";
    QLabel label(QStringLiteral("text"));
    EXPECT_THROW(PreviewRenderer::write(label, 0, 300, kept), PreviewRenderer::Failure);
    EXPECT_EQ(testing::fileBytes(kept), "kept");
}

TEST(PreviewRenderer, benchmarksTimeEachRunAndRenderOnceUntimed)
{
    int made = 0;
    // Counts the views built, which separates runs on a new view from runs on an existing one.
    const PreviewRenderer::MakeView make = [&made] {
        ++made;
        return std::make_unique<QLabel>(QStringLiteral("Habits"));
    };
    const auto none = PreviewRenderer::benchmark(make, 200, 100, 0);
    EXPECT_TRUE(none.fresh.empty());
    EXPECT_TRUE(none.again.empty());
    EXPECT_EQ(made, 1);

    made = 0;
    const auto three = PreviewRenderer::benchmark(make, 200, 100, 3);
    EXPECT_EQ(three.fresh.size(), 3u);
    EXPECT_EQ(three.again.size(), 3u);
    // Three fresh runs build one view each and the untimed render builds one more; the three
    // repeat runs build none.
    EXPECT_EQ(made, 4);
    for (const double each : three.fresh)
        EXPECT_GE(each, 0);

    using namespace std::chrono;
    // 1 s plus 750 ms must come out as 1750.0, in milliseconds and not whole seconds.
    EXPECT_EQ(PreviewRenderer::milliseconds(
                  duration_cast<steady_clock::duration>(seconds(1) + milliseconds(750))),
              1750.0);
}

} // namespace
} // namespace tallisk
