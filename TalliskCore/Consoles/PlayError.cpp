/*
 * Builds the Play errors and chooses their sentences. The named factories go through make, which
 * stores the case with its detail or status and then gives the base class the English sentence.
 * message() derives its text from the stored case on each call, so it follows the language in
 * force at that moment, while the base text stays as it was made.
 */
#include "Consoles/PlayError.h"

#include "Strings/PlayConsole.h"

namespace tallisk {

PlayError::PlayError(Case errorCase, std::string detail, int status)
    : TalliskError({}), m_case(errorCase), m_detail(std::move(detail)), m_status(status)
{
}

PlayError PlayError::make(Case errorCase, std::string detail, int status)
{
    // The base starts with an empty text because message() can only run once the case, detail and
    // status are set.
    PlayError error(errorCase, std::move(detail), status);
    // Must be a named object: it has to stay alive while message() runs in the next statement.
    const Strings::ScopedLanguage english(UILanguage::en);
    // Assigns the base part alone; the case, detail and status keep their values.
    static_cast<TalliskError&>(error) = TalliskError(error.message());
    return error;
}

PlayError PlayError::forbidden(std::string message)
{
    return make(Case::forbidden, std::move(message));
}
PlayError PlayError::languageMissing(std::string language)
{
    return make(Case::languageMissing, std::move(language));
}
PlayError PlayError::rejected(std::string message)
{
    return make(Case::rejected, std::move(message));
}
PlayError PlayError::refusedByTallisk(std::string what)
{
    return make(Case::refusedByTallisk, std::move(what));
}
PlayError PlayError::server(int status)
{
    return make(Case::server, {}, status);
}
PlayError PlayError::unreadable(std::string what)
{
    return make(Case::unreadable, std::move(what));
}
PlayError PlayError::badCredentials()
{
    return make(Case::badCredentials);
}
PlayError PlayError::unreadableKey()
{
    return make(Case::unreadableKey);
}
PlayError PlayError::notPreparable()
{
    return make(Case::notPreparable);
}
PlayError PlayError::offline()
{
    return make(Case::offline);
}

std::string PlayError::message() const
{
    namespace Play = Strings::PlayConsole;
    switch (m_case) {
    case Case::forbidden:
        return Play::forbidden(m_detail);
    case Case::languageMissing:
        return Play::languageMissing(m_detail);
    case Case::rejected:
        return Play::rejected(m_detail);
    case Case::refusedByTallisk:
        return Play::refusedByTallisk(m_detail);
    case Case::server:
        return Play::server(m_status);
    case Case::unreadable:
        return Play::unreadable(m_detail);
    case Case::badCredentials:
        return std::string(Play::badCredentials());
    case Case::unreadableKey:
        return std::string(Play::unreadableKey());
    case Case::notPreparable:
        return std::string(Play::notPreparable());
    case Case::offline:
        return std::string(Play::offline());
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {};
}

} // namespace tallisk
