#pragma once

#include "Navigation/PageDescriptor.h"

#include <functional>

namespace tallisk {

struct IdeasSlot;

// What the window model keeps for the keyword-ideas page: the search of the app on screen.
class IdeasSlots {
public:
    // The slot of the app on screen; an empty one when there is none.
    virtual const IdeasSlot& ideasSlot() const = 0;
    // Calls `changed` after each change of the slots, for as long as `scope` lives.
    virtual void followIdeas(QObject& scope, std::function<void()> changed) = 0;

protected:
    ~IdeasSlots() = default;
};

namespace PageRows {

PageDescriptor ideas();

} // namespace PageRows

} // namespace tallisk
