#pragma once

#include "Navigation/Page.h"

#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

namespace tallisk::testing {

// One page of every `Page` case, each with its empty payload: a new case joins on its own.
inline std::vector<Page> everyPageCase()
{
    return []<std::size_t... at>(std::index_sequence<at...>)
    {
        return std::vector<Page>{Page{std::variant_alternative_t<at, Page::Value>{}}...};
    }
    (std::make_index_sequence<std::variant_size_v<Page::Value>>{});
}

} // namespace tallisk::testing
