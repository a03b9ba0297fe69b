#pragma once

#include "Screen/PageScreen.h"

#include <optional>

namespace tallisk {

// What one place of the page area holds: nothing, the placeholder (spinner or problem text), the
// no-app view, the day-page stack or a screen.
struct PageView {
    enum class Kind { nothing, placeholder, noApp, dayStack, screen };
    Kind kind = Kind::nothing;
    PageScreen screen = PageScreen::overview; // Kind::screen only
    // Kind::placeholder: the screen it stands in for until the page's read comes; none while the
    // whole window waits (no database yet).
    std::optional<PageScreen> awaited;

    static PageView nothing() { return {Kind::nothing, PageScreen::overview, std::nullopt}; }
    static PageView placeholder()
    {
        return {Kind::placeholder, PageScreen::overview, std::nullopt};
    }
    static PageView waitingFor(PageScreen screen)
    {
        return {Kind::placeholder, PageScreen::overview, screen};
    }
    static PageView noApp() { return {Kind::noApp, PageScreen::overview, std::nullopt}; }
    static PageView dayStack() { return {Kind::dayStack, PageScreen::overview, std::nullopt}; }
    static PageView of(PageScreen screen) { return {Kind::screen, screen, std::nullopt}; }

    bool operator==(const PageView&) const = default;
};

} // namespace tallisk
