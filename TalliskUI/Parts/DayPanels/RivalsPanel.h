#pragma once

#include "Competitors/Rivals.h"
#include "Remembered/RememberedFlag.h"
#include "Records/FollowState.h"
#include "Records/Store.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;

namespace tallisk {

class IconSource;
class FollowButton;
class PanelTitle;
class Preferences;
class UrlOpener;

// The panel "Who’s Ahead of You": the apps above the user's app in today's top 10 of its
// keywords, one card each, in the order given. A card opens the app's public store page and
// offers to follow it. With four or more, the first three show until the title's toggle shows
// them all; that choice is one preference for every page that shows the panel.
class RivalsPanel final : public QWidget {
public:
    static constexpr std::string_view kShowsAllKey = "today.rivals.showsAll";
    static constexpr std::size_t kFolded = 3;
    static constexpr int kCardMinimumWidth = 320;
    static constexpr int kGridSpacing = 12;
    // The lines a card gives its rival's name.
    static constexpr int kNameLines = 2;

    RivalsPanel(std::vector<Rival> rivals, Store store, std::set<std::string> followed,
                FollowState followState, std::function<void(const Rival&)> follow,
                Preferences* preferences, UrlOpener& opener, const IconSource* icons = nullptr,
                QWidget* parent = nullptr);

    // The public store page of a rival, in the first country it is ahead in ("us" without any).
    // None when the store id or the country is not of the shape the store gives (digits on the App
    // Store, letters, digits, dots and underscores on Google Play; two ASCII letters), so nothing
    // from a store answer can change where the address leads.
    static std::optional<QUrl> page(Store store, const Rival& rival);
    // Seconds before the card at `position` (from 0) comes in.
    static double revealDelay(std::size_t position);

    std::vector<Rival> shownRivals() const;
    bool showsAll() const { return m_showsAll.on(); }
    void setShowsAll(bool showsAll);
    // Updates the follow buttons in place.
    void setFollow(std::set<std::string> followed, FollowState followState);

    PanelTitle& heading() const { return *m_heading; }
    // The cards' store-page links and follow buttons, in the order shown.
    const std::vector<QAbstractButton*>& links() const { return m_links; }
    const std::vector<FollowButton*>& followButtons() const { return m_follows; }

private:
    void rebuild();
    QWidget* card(const Rival& rival, std::size_t position, QWidget* parent);
    void refreshFollow();

    std::vector<Rival> m_rivals;
    Store m_store;
    std::set<std::string> m_followed;
    FollowState m_followState;
    std::function<void(const Rival&)> m_follow;
    RememberedFlag m_showsAll;
    UrlOpener& m_opener;
    const IconSource* m_icons = nullptr;
    QWidget* m_body = nullptr;
    PanelTitle* m_heading = nullptr;
    std::vector<QAbstractButton*> m_links;
    std::vector<FollowButton*> m_follows;
};

} // namespace tallisk
