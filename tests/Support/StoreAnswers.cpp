#include "Support/StoreAnswers.h"

#include "Support/JSONText.h"

namespace tallisk::testing {

std::string nativeSearchAnswer(std::string_view term, const std::vector<std::string>& ids)
{
    std::string results;
    std::string lockups;
    for (const auto& id : ids) {
        if (!results.empty()) {
            results += ",";
            lockups += ",";
        }
        results += R"({"id":)" + jsonString(id) + R"(,"type":"software","entity":"software"})";
        lockups += jsonString(id) + R"(:{"id":)" + jsonString(id) + R"(,"name":)" +
                   jsonString("App " + id) + R"(,"userRating":{"value":4.5,"ratingCount":120}})";
    }
    return R"({"pageData":{"componentName":"search_page","term":)" + jsonString(term) +
           R"(,"bubbles":[{"name":"software","totalCount":)" + std::to_string(ids.size()) +
           R"(,"results":[)" + results +
           R"(]}]},"storePlatformData":{"native-search-lockup":{"meta":{"storefront":)"
           R"({"id":"143441","cc":"US"},"language":{"tag":"en-us"}},"results":{)" +
           lockups + "}}}}";
}

std::string nativeSearchTarget(std::string_view term)
{
    return std::string(kNativeSearchPath) +
           "?clientApplication=Software&media=software&term=" + std::string(term);
}

} // namespace tallisk::testing
