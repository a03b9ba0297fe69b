#pragma once

#include "Navigation/Page.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tallisk {

struct KeywordDetailModel;
struct MarketModel;
struct NameWatchDetail;

// The page a read is judged against: the page on screen and the id of the app it shows (none
// when it shows none).
struct ShownPage {
    std::optional<Page> page;
    std::optional<std::int64_t> appID;
};

// What a read model was read for: its app and, for a detail page's read, the kind of that page
// (the index of its case) and the page itself (none when the read names no such page).
struct ReadFor {
    std::optional<std::int64_t> appID;
    std::optional<std::size_t> kind;
    std::optional<Page> page;
};

// What a read model says it was read for: its app, and the detail page of a phrase, a country
// or a name watch (PageReadModels.cpp).
ReadFor readFor(const KeywordDetailModel& model);
ReadFor readFor(const MarketModel& model);
ReadFor readFor(const NameWatchDetail& model);
template <typename Model> ReadFor readFor(const Model& model)
{
    if constexpr (requires { model.appID; })
        return {model.appID, std::nullopt, std::nullopt};
    else
        return {model.app.id, std::nullopt, std::nullopt};
}

// A value of type `T`, whatever its reference or const.
template <typename Value, typename T>
concept SameValue = std::same_as<std::remove_cvref_t<Value>, T>;

// Where the window model keeps one read model of a page: none, or a read model shared, never
// changed, by every screen that shows it, with the app and page it was read for. Handing it on
// copies a pointer, not the read model, and a header can name a slot of a read model it only
// declares: even comparing two slots needs the read model's definition only where the slots were
// filled. It reads like an optional.
template <typename Model> class ReadSlot {
public:
    ReadSlot() = default;
    ReadSlot(std::nullopt_t) {}
    // From a read model, or an optional one (none leaves the slot empty). Templates, so that
    // copying a slot of a read model only declared never asks whether it converts to one.
    template <SameValue<Model> Read>
    ReadSlot(Read&& model)
        : m_for(tallisk::readFor(model)),
          m_model(std::make_shared<const Model>(std::forward<Read>(model))), m_same(same)
    {
    }
    template <SameValue<std::optional<Model>> Read> ReadSlot(Read&& model)
    {
        if (!model) return;
        m_for = tallisk::readFor(*model);
        m_model = std::make_shared<const Model>(*std::forward<Read>(model));
        m_same = same;
    }
    explicit ReadSlot(std::shared_ptr<const Model> model) : m_model(std::move(model)), m_same(same)
    {
        if (m_model) m_for = tallisk::readFor(*m_model);
    }

    bool has_value() const { return m_model != nullptr; }
    explicit operator bool() const { return m_model != nullptr; }
    const Model& operator*() const { return *m_model; }
    const Model* operator->() const { return m_model.get(); }
    const Model& value() const
    {
        if (!m_model) throw std::bad_optional_access();
        return *m_model;
    }
    const std::shared_ptr<const Model>& shared() const { return m_model; }
    const ReadFor& origin() const { return m_for; }

    // Whether the read model held belongs to the page shown: read for the app it shows and, on
    // a detail page of the kind it was read for, for that very page (elsewhere, the keywords
    // page for one, a detail read of the app will do).
    bool heldFor(const ShownPage& shown) const
    {
        if (!m_model || !m_for.appID || !shown.appID || *m_for.appID != *shown.appID) return false;
        if (m_for.kind && shown.page && shown.page->value.index() == *m_for.kind)
            return m_for.page && *shown.page == *m_for.page;
        return true;
    }
    // This slot when it is held for the page shown, else an empty one.
    ReadSlot shownFor(const ShownPage& shown) const { return heldFor(shown) ? *this : ReadSlot{}; }

    // Equal when both are empty, or both hold equal read models: storing a read model equal to
    // the one held tells no screen.
    bool operator==(const ReadSlot& other) const
    {
        if (m_model == other.m_model) return true;
        if (!m_model || !other.m_model) return false;
        return m_same(*m_model, *other.m_model);
    }
    bool operator==(std::nullopt_t) const { return m_model == nullptr; }

private:
    // A read model without an equality (its slot is told at every assignment) is never the same.
    static bool same(const Model& a, const Model& b)
    {
        if constexpr (std::equality_comparable<Model>)
            return a == b;
        else
            return false;
    }

    ReadFor m_for;
    std::shared_ptr<const Model> m_model;
    // The read model's equality, taken where the slot was filled and the read model is defined.
    bool (*m_same)(const Model&, const Model&) = nullptr;
};

} // namespace tallisk
