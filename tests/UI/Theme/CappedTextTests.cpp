#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace tallisk {
namespace {

const QString kLead = QStringLiteral(
    "The apps that show before yours on your keywords, found in the top 10s you measure. Follow "
    "one to see its position next to yours every day.");

struct CappedCase {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;
};

class CappedText : public ::testing::TestWithParam<CappedCase> {};

// A wrapped text narrower than its column, over a button: the column is laid out at its own
// width, the text at its cap. The text gets the lines it takes at its cap and the button stays
// whole under it.
TEST_P(CappedText, takesTheHeightOfItsLinesAtItsCapInAWiderColumn)
{
    QWidget column;
    auto* layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget* text = GetParam().make(&column);
    text->setMaximumWidth(300);
    layout->addWidget(text);
    auto* button = new QPushButton(QStringLiteral("Follow the Top 5"), &column);
    layout->addWidget(button);
    column.resize(1000, column.heightForWidth(1000));
    column.show();

    EXPECT_EQ(text->width(), 300);
    EXPECT_GE(text->height(), text->heightForWidth(300));
    // More than one line: on one line the column would have asked for enough.
    EXPECT_GT(text->height(), 2 * QFontMetrics(text->font()).height() - 1);
    EXPECT_EQ(button->height(), button->sizeHint().height());
}

INSTANTIATE_TEST_SUITE_P(Cases, CappedText,
                         ::testing::Values(CappedCase{"toneLabel",
                                                      [](QWidget* parent) -> QWidget* {
                                                          auto* label = new ToneLabel(
                                                              kLead, Palette::graphite, parent);
                                                          label->setFont(Typeface::system(13));
                                                          label->setWordWrap(true);
                                                          return label;
                                                      }},
                                           CappedCase{"wrappedText",
                                                      [](QWidget* parent) -> QWidget* {
                                                          return new WrappedText(
                                                              kLead, Typeface::system(13),
                                                              Palette::graphite, 0, parent);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

// A text keeps what it measured only while its font stands: a larger font measures again.
TEST(WrappedText, measuresAgainWhenItsFontChanges)
{
    WrappedText text(kLead, Typeface::system(13), Palette::ink);
    const int small = text.heightForWidth(300);
    const int smallIdeal = text.idealWidth();
    EXPECT_EQ(text.heightForWidth(300), small);
    text.setFont(Typeface::system(20));
    EXPECT_GT(text.heightForWidth(300), small);
    EXPECT_GT(text.idealWidth(), smallIdeal);
    EXPECT_GT(text.lineCount(300), text.lineCount(1000));
}

} // namespace
} // namespace tallisk
