#pragma once

#include <memory>
#include <string_view>

namespace tallisk {

// The order in which lists of names are shown, the way a file browser sorts: letter case does not
// decide and runs of digits compare by their value ("App 1", "app 2", "App 10"). Accents still
// count, after the letters. One object serves one thread; make one per sort.
class NameOrder {
public:
    NameOrder();
    ~NameOrder();
    NameOrder(const NameOrder&) = delete;
    NameOrder& operator=(const NameOrder&) = delete;

    // Whether `a` comes before `b` (UTF-8 texts).
    bool operator()(std::string_view a, std::string_view b) const;

private:
    struct Collation;
    std::unique_ptr<Collation> m_collation;
};

} // namespace tallisk
