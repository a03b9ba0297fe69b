#pragma once

#include "Proposals/FactsPack.h"
#include "Theme/Palette.h"

#include <QFont>
#include <QWidget>

#include <optional>
#include <string>

namespace tallisk {

// One keyword as a small capsule: the word, its place in search (a rank, a mark or a short word)
// and an optional detail, with a tooltip summing up what is measured of it. Built from its values;
// it holds no state.
class WordChip final : public QWidget {
public:
    static constexpr double kSpacing = 5;
    static constexpr double kPaddingX = 10;
    static constexpr double kPaddingY = 4;

    struct Content {
        std::string word;
        std::optional<FactWord> fact; // none for a word that is not measured
        std::optional<std::string> detail;
        bool struck = false; // a word that is dropped
    };

    explicit WordChip(Content content, QWidget* parent = nullptr);

    // The place written in the chip: the rank, ">" and the cap when not ranked, "corrected",
    // "new" for a word without a fact, else an en dash.
    static std::string place(const std::optional<FactWord>& fact);
    // The tooltip: the word and its state, its popularity, competition and presence in the long
    // description; a word without a fact is one Ranquill does not measure.
    static std::string help(const std::optional<FactWord>& fact);

    const Content& content() const { return m_content; }
    QString placeText() const { return m_place; }
    QFont placeFont() const;
    Tone placeTone() const;
    Tone wordTone() const { return m_content.struck ? Palette::graphite : Palette::ink; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont wordFont() const;
    QFont detailFont() const;

    Content m_content;
    QString m_place;
};

} // namespace tallisk
