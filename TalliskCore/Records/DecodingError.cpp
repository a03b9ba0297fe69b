/*
 * Builds the decoding errors through four named factories, each pairing a case with the text
 * handed to the base class; the constructor is private, so other code starts from a factory.
 */
#include "Records/DecodingError.h"

namespace tallisk {

DecodingError::DecodingError(Case errorCase, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase)
{
}

DecodingError DecodingError::typeMismatch(std::string description)
{
    return {Case::typeMismatch, std::move(description)};
}

DecodingError DecodingError::valueNotFound(std::string description)
{
    return {Case::valueNotFound, std::move(description)};
}

// Takes the bare key and words the sentence itself, unlike its siblings, which pass their text
// through.
DecodingError DecodingError::keyNotFound(std::string key)
{
    return {Case::keyNotFound, "No value associated with key \"" + key + "\"."};
}

DecodingError DecodingError::dataCorrupted(std::string description)
{
    return {Case::dataCorrupted, std::move(description)};
}

} // namespace tallisk
