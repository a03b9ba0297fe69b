#pragma once

#include "Controls/ButtonBase.h"
#include "Theme/Palette.h"

#include <QPointer>

#include <functional>
#include <optional>
#include <string>

namespace tallisk {

class NicheSearchList;
class PopoverCard;

// The look of a closed drop-down field of the niche controls: the text on one line (cut at its
// end), a chevron at the trailing edge, on the surface colour in a rounded frame whose border
// darkens to ink at 45 % under the pointer while enabled. Exactly `width` by 28 points; drawn at
// 55 % when disabled. A prompt (`placeholder`) is graphite, a chosen value ink.
class NicheSelectLabel : public ButtonBase {
public:
    static constexpr int kHeight = 28;
    static constexpr double kDisabledOpacity = 0.55;

    NicheSelectLabel(const QString& text, bool placeholder, int width, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    bool placeholder() const { return m_placeholder; }
    Tone textTone() const { return m_placeholder ? Palette::graphite : Palette::ink; }
    // The border's colour as drawn now.
    QColor borderColour() const;
    // The text as drawn, cut to fit.
    QString shownText() const;

    QSize sizeHint() const override { return {m_width, kHeight}; }

protected:
    void setLabel(const QString& text, bool placeholder);
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF textFrame() const;

    QString m_text;
    bool m_placeholder;
    int m_width;
};

// What the country and the category fields share: a select label that opens a popover with a
// searchable list under it, and says why it cannot be used while a reading runs.
class NicheSelectButton : public NicheSelectLabel {
public:
    ~NicheSelectButton() override;

    // Opens the list afresh: empty query, nothing highlighted. Nothing while disabled.
    void open();
    bool isOpen() const;
    // The open popover's list, or none.
    NicheSearchList* list() const;

protected:
    NicheSelectButton(const QString& text, bool placeholder, int width, QString enabledTip,
                      QWidget* parent);
    void changeEvent(QEvent* event) override;
    virtual NicheSearchList* makeList() = 0;
    // Closes the list before the pick is handed on.
    void close();

private:
    void retip();

    QString m_enabledTip;
    QPointer<PopoverCard> m_popover;
    QPointer<NicheSearchList> m_list;
};

// The country field: the country's flag and name; its list is every country offered, searched by
// code, name or a word of the name.
class NicheCountryButton final : public NicheSelectButton {
public:
    static constexpr int kWidth = 176;
    using Pick = std::function<void(const std::string& country)>;

    NicheCountryButton(std::string country, bool enabled, Pick pick, QWidget* parent = nullptr);
    void setCountry(std::string country);

protected:
    NicheSearchList* makeList() override;

private:
    std::string m_country;
    Pick m_pick;
};

// The category field: the category's name, or a prompt when none is chosen; its list is the
// App Store categories by name, kinds of games indented under theirs.
class NicheCategoryButton final : public NicheSelectButton {
public:
    static constexpr int kWidth = 196;
    using Pick = std::function<void(int genre)>;

    NicheCategoryButton(std::optional<int> genre, bool enabled, Pick pick,
                        QWidget* parent = nullptr);
    void setGenre(std::optional<int> genre);

protected:
    NicheSearchList* makeList() override;

private:
    std::optional<int> m_genre;
    Pick m_pick;
};

} // namespace tallisk
