/*
 * Builds the sentences about installing Ranquill that carry a value known only at run time: the
 * folder it runs from, the name of a program in the way, or an error's reason. The templates stay
 * private to this file, in both languages. Each function passes fill its values under the names
 * written between braces, so renaming a placeholder means changing both languages and the call.
 */
#include "Strings/Move.h"

namespace tallisk::Strings::Move {

namespace {

constexpr Text kAnotherAppIsThere{
    "Another program named “{name}” is already installed, and Ranquill leaves it alone: install "
    "Ranquill with “cmake --install” instead.",
    "Un autre programme nommé « {name} » est déjà installé, et Ranquill n'y touche pas : installe "
    "Ranquill avec « cmake --install » à la place."};
constexpr Text kFailed{"Couldn’t install Ranquill ({reason}): install it with “cmake --install”.",
                       "Impossible d'installer Ranquill ({reason}) : installe-le avec "
                       "« cmake --install »."};

constexpr Text kRunningFrom{"Ranquill is running from “{folder}”.",
                            "Ranquill tourne depuis « {folder} »."};
constexpr Text kRunningUninstalled{"Ranquill is running from a copy that isn’t installed.",
                                   "Ranquill tourne depuis une copie non installée."};
constexpr Text kWhyInstall{
    "It measures every day in the background only once installed. Installed, it opens again by "
    "itself; your data stays where it is.",
    "Il ne mesure chaque jour, même fenêtre fermée, qu'une fois installé. Une fois installé, il se "
    "rouvre tout seul ; tes données restent où elles sont."};

} // namespace

std::string detail(std::optional<std::string_view> folder)
{
    // Only a missing folder selects the sentence without a name; one that is present but empty
    // would still go between the quotes. The plain text is converted so that both branches are
    // std::string.
    std::string text =
        folder ? fill(kRunningFrom(), {{"folder", *folder}}) : std::string(kRunningUninstalled());
    // Neither text carries the space between the two sentences, so it is added here.
    return text + " " + std::string(kWhyInstall());
}

std::string anotherAppIsThere(std::string_view name)
{
    return fill(kAnotherAppIsThere(), {{"name", name}});
}

std::string failed(std::string_view reason)
{
    return fill(kFailed(), {{"reason", reason}});
}

} // namespace tallisk::Strings::Move
