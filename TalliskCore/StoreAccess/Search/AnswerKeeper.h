#pragma once

#include "Records/Day.h"
#include "Records/Store.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Where the live search keeps the raw answer of every rank search before reading it, so that a
// day can be read again once a reader knows a store's new page format. The raw answer archive is
// the one kept in real runs; any number of threads may keep answers at once.
class AnswerKeeper {
public:
    virtual ~AnswerKeeper() = default;

    // Keeps the body under a fresh key drawn from `keyTexts` and answers the reference it was
    // kept under; none when it could not be kept (the keeper counts that failure itself).
    virtual std::optional<std::string>
    keepAnswer(std::string_view body, Day day, Store store, std::string_view country,
               std::initializer_list<std::string_view> keyTexts) = 0;
};

} // namespace tallisk
