/*
 * Builds and edits JSON as text, going through the JSON library only to escape strings and to
 * place values inside nested arrays.
 */
#include "Support/JSONText.h"

#include "Records/JSONCoding.h"

#include <cstddef>

namespace tallisk::testing {

std::string jsonString(std::string_view text)
{
    return compactJSON(nlohmann::json(text));
}

std::string jsonArray(std::initializer_list<std::string_view> items)
{
    std::string text = "[";
    const char* separator = "";
    for (const std::string_view item : items) {
        text += separator;
        text += item;
        separator = ",";
    }
    return text + "]";
}

void placeAt(std::string& document, std::initializer_list<int> path, std::string_view value)
{
    nlohmann::json root = document.empty() ? nlohmann::json() : parseJSON(document);
    nlohmann::json* node = &root;
    for (const int index : path) {
        // Anything on the path that is not an array is replaced by one, losing its content. Path
        // {1, 0} with value 5 turns an empty document into [null,[5]].
        if (!node->is_array()) *node = nlohmann::json::array();
        while (node->size() <= static_cast<std::size_t>(index))
            node->push_back(nullptr);
        node = &(*node)[static_cast<std::size_t>(index)];
    }
    *node = parseJSON(value);
    document = compactJSON(root);
}

} // namespace tallisk::testing
