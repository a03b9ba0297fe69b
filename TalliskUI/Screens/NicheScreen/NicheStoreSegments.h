#pragma once

#include "Controls/ButtonBase.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tallisk {

class OutlineButton;
class PopoverCard;
class WrappedText;

// The note the Google Play segment opens: why a niche is read on the App Store, and a way to
// find keywords from a typed word instead.
class NicheGooglePlayNote final : public QWidget {
public:
    static constexpr int kWidth = 290;

    explicit NicheGooglePlayNote(std::function<void()> findKeywords, QWidget* parent = nullptr);
    OutlineButton& findButton() const { return *m_find; }

private:
    OutlineButton* m_find;
};

// The niche page's store field: App Store, always chosen, beside a Google Play segment that cannot
// be chosen and instead opens a note. With room, each segment names its store; narrower, only the
// logos show. It never changes what the page reads.
class NicheStoreSegments final : public QWidget {
public:
    static constexpr int kHeight = 28;

    explicit NicheStoreSegments(std::function<void()> findKeywords, QWidget* parent = nullptr);
    ~NicheStoreSegments() override;

    // The segments' frame with or without the store names.
    QWidget& segments(bool names) const { return names ? *m_named : *m_bare; }
    bool showsNames() const;
    // The Google Play segment of the frame shown.
    ButtonBase& googlePlay() const;
    // Opens the note when it is closed, closes it when open.
    void toggleReason();
    bool reasonOpen() const;
    NicheGooglePlayNote* note() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeSegments(bool names);

    std::function<void()> m_findKeywords;
    ButtonBase* m_namedPlay = nullptr;
    ButtonBase* m_barePlay = nullptr;
    QWidget* m_named;
    QWidget* m_bare;
    QPointer<PopoverCard> m_popover;
    QPointer<NicheGooglePlayNote> m_note;
};

} // namespace tallisk
