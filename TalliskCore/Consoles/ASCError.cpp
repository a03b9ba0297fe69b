#include "Consoles/ASCError.h"

#include "Strings/Connect.h"
#include "Strings/Listing.h"
#include "Strings/Quoted.h"

namespace tallisk {

namespace {

template <class Items, class Describe> std::string joined(const Items& items, Describe describe)
{
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += ", ";
        text += describe(item);
    }
    return text;
}

} // namespace

ASCError::ASCError(Case errorCase, std::string detail, std::vector<std::string> words, int status,
                   std::vector<ListingSlot> fields)
    : TalliskError({}), m_case(errorCase), m_detail(std::move(detail)), m_words(std::move(words)),
      m_status(status), m_fields(std::move(fields))
{
}

ASCError ASCError::make(Case errorCase, std::string detail, std::vector<std::string> words,
                        int status, std::vector<ListingSlot> fields)
{
    ASCError error(errorCase, std::move(detail), std::move(words), status, std::move(fields));
    const Strings::ScopedLanguage english(UILanguage::en);
    static_cast<TalliskError&>(error) = TalliskError(error.message());
    return error;
}

ASCError ASCError::forbidden(std::string detail)
{
    return make(Case::forbidden, std::move(detail));
}
ASCError ASCError::languageMissing(std::string locale)
{
    return make(Case::languageMissing, std::move(locale));
}
ASCError ASCError::customPagesUse(std::vector<std::string> words)
{
    return make(Case::customPagesUse, {}, std::move(words));
}
ASCError ASCError::conflict(std::string detail)
{
    return make(Case::conflict, std::move(detail));
}
ASCError ASCError::invalid(std::string detail)
{
    return make(Case::invalid, std::move(detail));
}
ASCError ASCError::refusedByTallisk(std::string request)
{
    return make(Case::refusedByTallisk, std::move(request));
}
ASCError ASCError::server(int status)
{
    return make(Case::server, {}, {}, status);
}
ASCError ASCError::unreadable(std::string detail)
{
    return make(Case::unreadable, std::move(detail));
}
ASCError ASCError::partlyWritten(std::vector<ListingSlot> fields, std::string why)
{
    return make(Case::partlyWritten, std::move(why), {}, 0, std::move(fields));
}
ASCError ASCError::badCredentials()
{
    return make(Case::badCredentials);
}
ASCError ASCError::unreadableKey()
{
    return make(Case::unreadableKey);
}
ASCError ASCError::notPreparable()
{
    return make(Case::notPreparable);
}
ASCError ASCError::noEditableVersion()
{
    return make(Case::noEditableVersion);
}
ASCError ASCError::noEditableAppInfo()
{
    return make(Case::noEditableAppInfo);
}
ASCError ASCError::offline()
{
    return make(Case::offline);
}

std::string ASCError::message() const
{
    namespace Connect = Strings::Connect;
    switch (m_case) {
    case Case::forbidden:
        return Connect::forbidden(m_detail);
    case Case::languageMissing:
        return Connect::languageMissing(m_detail);
    case Case::customPagesUse:
        return Connect::customPagesUse(
            joined(m_words, [](const std::string& word) { return Strings::quoted(word); }));
    case Case::conflict:
        return Connect::conflict(m_detail);
    case Case::invalid:
        return Connect::invalid(m_detail);
    case Case::refusedByTallisk:
        return Connect::refusedByTallisk(m_detail);
    case Case::server:
        return Connect::server(m_status);
    case Case::unreadable:
        return Connect::unreadable(m_detail);
    case Case::partlyWritten:
        return Connect::partlyWritten(
            joined(m_fields,
                   [](ListingSlot slot) { return std::string(Strings::Listing::label(slot)); }),
            m_detail);
    case Case::badCredentials:
        return std::string(Connect::badCredentials());
    case Case::unreadableKey:
        return std::string(Connect::unreadableKey());
    case Case::notPreparable:
        return std::string(Connect::notPreparable());
    case Case::noEditableVersion:
        return std::string(Connect::noEditableVersion());
    case Case::noEditableAppInfo:
        return std::string(Connect::noEditableAppInfo());
    case Case::offline:
        return std::string(Connect::offline());
    }
    return {};
}

bool ASCError::operator==(const ASCError& other) const
{
    return m_case == other.m_case && m_detail == other.m_detail && m_words == other.m_words &&
           m_status == other.m_status && m_fields == other.m_fields;
}

} // namespace tallisk
