#pragma once

#include "Strings/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tallisk::testing {

// One plain text of a page-text table, named for the failure message.
struct NamedText {
    const char* name;
    const Strings::Text* text;
};

// The typographic rules every literal of the catalogue keeps, in both languages.
inline void expectCatalogueForm(std::string_view where, std::string_view form)
{
    SCOPED_TRACE(std::string(where));
    EXPECT_FALSE(form.empty()) << "a language form is missing";
    EXPECT_EQ(form.find("\u00A0"), std::string_view::npos) << "no-break space in: " << form;
    EXPECT_EQ(form.find("\u202F"), std::string_view::npos) << "narrow no-break space in: " << form;
    EXPECT_EQ(form.find("'Ranquill"), std::string_view::npos) << "elided product name: " << form;
    EXPECT_EQ(form.find("’Ranquill"), std::string_view::npos) << "elided product name: " << form;
    EXPECT_EQ(form.find("..."), std::string_view::npos) << "three dots for an ellipsis: " << form;
    // "Mac" may only name the store or the device, never the user's machine.
    for (std::size_t at = form.find("Mac"); at != std::string_view::npos;
         at = form.find("Mac", at + 1)) {
        const bool store = form.substr(at).starts_with("Mac App Store");
        const bool device = form == "Mac";
        EXPECT_TRUE(store || device) << "the computer named as a Mac: " << form;
    }
}

inline void expectCatalogueTable(const std::vector<NamedText>& table)
{
    for (const NamedText& entry : table) {
        expectCatalogueForm(std::string(entry.name) + " (en)", entry.text->en);
        expectCatalogueForm(std::string(entry.name) + " (fr)", entry.text->fr);
    }
}

} // namespace tallisk::testing
