#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace tallisk {

// The developer's public answer to one customer review.
struct ReviewReply {
    // The store's id of the answer; deleting an App Store answer needs it. None on Google Play,
    // and on an App Store answer whose posting reply could not be read.
    std::optional<std::string> id;
    std::string body;
    std::optional<std::chrono::system_clock::time_point> date; // when last changed
    // The store holds the answer but has not published it yet; always false on Google Play.
    bool pending = false;

    bool operator==(const ReviewReply&) const = default;
};

// One customer review as read from a store console. `id` is unique among one app's reviews.
struct StoreReview {
    std::string id;
    int rating = 0;    // stars, 1 to 5 as the store gives them
    std::string title; // empty when the review has none
    std::string body;
    std::string author;
    std::chrono::system_clock::time_point date;
    // Lower-case country code: present on App Store reviews. Language tag as the store gives it
    // ("pt_BR", "en-GB"): present on Google Play reviews.
    std::optional<std::string> country;
    std::optional<std::string> language;
    std::optional<ReviewReply> reply;

    // The key by which reviews are filtered and grouped: the country when there is one (even
    // empty), else the language's first piece, lower-cased, between "_" and "-" ("pt" for
    // "pt_BR"); none when neither gives one.
    std::optional<std::string> place() const;

    bool operator==(const StoreReview&) const = default;
};

} // namespace tallisk
