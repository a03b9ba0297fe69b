#include "ViewGallery.h"

#include "Pages/ScreenModules.h"
#include "Snapshot/Snapshot.h"
#include "Strings/Language.h"
#include "UI/Support/Render.h"

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

namespace tallisk {
namespace {

struct GalleryCase {
    std::string view;
    Appearance appearance;
    UILanguage language;
};

class GalleryPage : public ::testing::TestWithParam<GalleryCase> {};

// Every page draws on the paper of its appearance and shows its words in the language in force.
TEST_P(GalleryPage, rendersOnItsPaperInEitherAppearanceAndLanguage)
{
    const GalleryCase c = GetParam();
    const Strings::ScopedLanguage language(c.language);
    // As a person sees it once the entrances are over.
    const testing::ScopedReduceMotion settled(true);
    const std::unique_ptr<QWidget> page(ViewGallery::make(QString::fromStdString(c.view)));
    ASSERT_NE(page, nullptr);
    const QImage image = testing::render(*page, QSize(960, 680), c.appearance);
    EXPECT_EQ(image.pixelColor(2, 2), Palette::paper.resolve(c.appearance));
    EXPECT_EQ(image.pixelColor(958, 678), Palette::paper.resolve(c.appearance));
    // The first card's surface, just inside its padding.
    EXPECT_EQ(image.pixelColor(40, 36), Palette::surface.resolve(c.appearance));
}

std::vector<GalleryCase> allCases()
{
    std::vector<GalleryCase> cases;
    for (const QString& name : ViewGallery::names()) {
        const std::string view = name.toStdString();
        for (const auto appearance : {Appearance::light, Appearance::dark}) {
            for (const auto language : {UILanguage::en, UILanguage::fr}) {
                cases.push_back({view, appearance, language});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Views, GalleryPage, ::testing::ValuesIn(allCases()), [](const auto& info) {
    return info.param.view + (info.param.appearance == Appearance::dark ? "Dark" : "Light") +
           (info.param.language == UILanguage::fr ? "French" : "English");
});

// The gallery's own pages come first, then every screen module's pictures in the module list's
// order; each name is one page, and a name it does not have makes none.
TEST(ViewGallery, namesItsPagesOnceAndKnowsNoOthers)
{
    const QStringList names = ViewGallery::names();
    EXPECT_EQ(names.mid(0, 3), (QStringList{"palette", "typefaces", "panels"}));
    QStringList fromModules;
    for (const GalleryEntry& entry : ScreenModules::gallery())
        fromModules.append(QString::fromLatin1(entry.name));
    EXPECT_EQ(names.mid(names.size() - fromModules.size()), fromModules);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const char* name : {"traffic", "theirKeywords", "localWords", "onboardingLaptopMeasure"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(ViewGallery::make(QStringLiteral("noSuchPage")), nullptr);
}

TEST(ViewGallery, theTypefacesPageSpeaksTheLanguageInForce)
{
    const auto texts = [](UILanguage language) {
        const Strings::ScopedLanguage scoped(language);
        const std::unique_ptr<QWidget> page(ViewGallery::make(QStringLiteral("typefaces")));
        page->resize(960, 680);
        return Snapshot::viewTree(*page).join(QLatin1Char('\n'));
    };
    EXPECT_TRUE(texts(UILanguage::en).contains(QStringLiteral("same as a week ago")));
    EXPECT_TRUE(texts(UILanguage::fr).contains(QStringLiteral("comme il y a une semaine")));
}

} // namespace
} // namespace tallisk
