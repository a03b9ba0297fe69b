/*
 * Checks the sheet that asks for confirmation before a listing is prepared in a store's console:
 * its wording, its pairs of current and proposed texts, and the two ways to answer it. Each store
 * has its own factory for the Content, which the sheet takes together with a callback for
 * confirming and one for cancelling.
 */
#include "ProposerScreen/PrepareSheet.h"

#include "Strings/Language.h"
#include "Theme/SelectableText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// The sheet of version 1.2 in English (US), for Acme unless another app is named.
PrepareSheet::Content appStoreSheet(std::string_view state, std::vector<ListingChange> changes,
                                    const std::string& app = "Acme")
{
    return PrepareSheet::Content::appStore("1.2", state, "en-US", std::move(changes), app);
}

TEST(PrepareSheet, namesTheVersionItsStateAndTheLanguageThatAreKnown)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    const auto named = appStoreSheet("PREPARE_FOR_SUBMISSION", {});
    EXPECT_EQ(named.question, "Prepare version 1.2 in App Store Connect?");
    EXPECT_EQ(named.detail, "Acme · Prepare for Submission · English (US)");
    EXPECT_EQ(named.nowColumn, "Now in App Store Connect");
    // No name and a state the catalogue does not know: the code and the language only.
    EXPECT_EQ(appStoreSheet("WAITING_FOR_REVIEW", {}, "").detail,
              "WAITING_FOR_REVIEW · English (US)");
    const auto play = PrepareSheet::Content::googlePlay("en-US", {}, "Acme");
    EXPECT_EQ(play.question, "Prepare this listing in the Play Console?");
    EXPECT_EQ(play.nowColumn, "Now in the Play Console");
}

TEST(PrepareSheet, wrapsKeywordsAfterTheirCommasOnly)
{
    // The zero-width space allows a line break after the comma without adding a visible character.
    // In a name the comma is ordinary text and stays as it is.
    EXPECT_EQ(PrepareSheet::shown(ListingSlot::keywords, "photo,editor"), "photo,\u200Beditor");
    EXPECT_EQ(PrepareSheet::shown(ListingSlot::name, "Photo, Editor"), "Photo, Editor");
}

TEST(PrepareSheet, showsAnEmptyConsoleTextAsEmptyAndConfirmsOrCancelsOnce)
{
    const Strings::ScopedLanguage english{UILanguage::en};
    int confirmed = 0;
    int cancelled = 0;
    // Each change holds the field, the console's text and the proposed one, and cells() pairs the
    // two texts in that order.
    const auto content =
        appStoreSheet("PREPARE_FOR_SUBMISSION", {{ListingSlot::subtitle, "", "Edit fast"},
                                                 {ListingSlot::keywords, "a,b", "c,d"}});
    PrepareSheet sheet(
        content, [&] { ++confirmed; }, [&] { ++cancelled; });
    ASSERT_EQ(sheet.cells().size(), 2U);
    auto* before = static_cast<SelectableText*>(sheet.cells()[0].first);
    // A blank cell would say nothing, so a word stands in for the empty text, and the italics set
    // it apart from real content.
    EXPECT_EQ(before->text(), "empty");
    EXPECT_TRUE(before->font().italic());
    EXPECT_EQ(static_cast<SelectableText*>(sheet.cells()[1].second)->text(),
              QString::fromUtf8("c,\u200Bd"));

    sheet.prepareButton().click();
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);

    // A second sheet is needed because the first has been answered. They share the counters, so
    // Escape must raise cancelled to 1 and leave confirmed at 1.
    PrepareSheet escaped(
        content, [&] { ++confirmed; }, [&] { ++cancelled; });
    escaped.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers at once and does not take ownership, so the event can live on the
    // stack.
    QApplication::sendEvent(&escaped, &escape);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(confirmed, 1);
}

} // namespace
} // namespace tallisk
