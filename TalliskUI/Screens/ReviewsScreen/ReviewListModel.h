#pragma once

#include "Records/StoreReview.h"

#include <QAbstractListModel>

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The reviews the list shows, one row each, newest first. Changes reach the view row by row: a
// longer or shorter window over the same reviews inserts or removes rows at its end, a reading
// that changed some reviews changes only those rows, and only a list of other reviews starts the
// view afresh. The page asks for a row to be drawn again (`touch`) when what the page model keeps
// under its review changes (its composer, a deletion under way, an error).
class ReviewListModel final : public QAbstractListModel {
public:
    explicit ReviewListModel(QObject* parent = nullptr);

    void setReviews(std::vector<StoreReview> reviews);
    const std::vector<StoreReview>& reviews() const { return m_reviews; }
    const StoreReview& review(int row) const { return m_reviews.at(static_cast<std::size_t>(row)); }
    std::optional<int> rowOf(const std::string& id) const;
    // Tells the view that the review's row draws differently; nothing when it is not listed.
    void touch(const std::string& id);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The display role gives the review's title, the accessible description its text; the view's
    // delegate reads the review itself through `review(row)`.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<StoreReview> m_reviews;
};

} // namespace tallisk
