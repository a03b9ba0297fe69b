#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace tallisk {

// Where the window model keeps one read model of a page: none, or a read model shared, never
// changed, by every screen that shows it. Handing it on copies a pointer, not the read model, and
// a header can name a slot of a read model it only declares. It reads like an optional.
template <typename Model> class ReadSlot {
public:
    ReadSlot() = default;
    ReadSlot(std::nullopt_t) {}
    ReadSlot(Model model) : m_model(std::make_shared<const Model>(std::move(model))) {}
    ReadSlot(std::optional<Model> model)
    {
        if (model) m_model = std::make_shared<const Model>(std::move(*model));
    }
    explicit ReadSlot(std::shared_ptr<const Model> model) : m_model(std::move(model)) {}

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

    // Equal when both are empty, or both hold equal read models: storing a read model equal to
    // the one held tells no screen.
    bool operator==(const ReadSlot& other) const
    {
        if (m_model == other.m_model) return true;
        if (!m_model || !other.m_model) return false;
        return *m_model == *other.m_model;
    }
    bool operator==(std::nullopt_t) const { return m_model == nullptr; }

private:
    std::shared_ptr<const Model> m_model;
};

} // namespace tallisk
