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

} // namespace

std::string anotherAppIsThere(std::string_view name)
{
    return fill(kAnotherAppIsThere(), {{"name", name}});
}

std::string failed(std::string_view reason)
{
    return fill(kFailed(), {{"reason", reason}});
}

} // namespace tallisk::Strings::Move
