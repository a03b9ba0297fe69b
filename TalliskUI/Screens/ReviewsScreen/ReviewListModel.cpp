/*
 * Replaces the held reviews while sending the view as little change as the ids allow. The ids are
 * compared over the length both lists share: one mismatch resets the model, otherwise changed rows
 * are signalled singly and the tail grows or shrinks. A review arriving at the front shifts every
 * id and so ends in a reset.
 */
#include "ReviewsScreen/ReviewListModel.h"

#include "Theme/QtText.h"

#include <algorithm>

namespace tallisk {

namespace {

// `count` must not exceed either list's size. A count of 0 gives true, so filling or emptying the
// list inserts or removes rows without a reset.
bool sameIDs(const std::vector<StoreReview>& a, const std::vector<StoreReview>& b,
             std::size_t count)
{
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(count), b.begin(),
                      [](const StoreReview& x, const StoreReview& y) { return x.id == y.id; });
}

} // namespace

ReviewListModel::ReviewListModel(QObject* parent) : QAbstractListModel(parent) {}

void ReviewListModel::setReviews(std::vector<StoreReview> reviews)
{
    const std::size_t held = m_reviews.size();
    const std::size_t common = std::min(held, reviews.size());
    if (!sameIDs(m_reviews, reviews, common)) {
        beginResetModel();
        m_reviews = std::move(reviews);
        endResetModel();
        return;
    }
    // The same reviews in the same order as far as both go: what differs is changed in place,
    // and the tail is added or taken away.
    for (std::size_t i = 0; i < common; ++i) {
        if (m_reviews[i] == reviews[i]) continue;
        // Stored before the signal, because the view's handler reads the row back through
        // `review(row)`.
        m_reviews[i] = reviews[i];
        const QModelIndex changed = index(static_cast<int>(i));
        Q_EMIT dataChanged(changed, changed);
    }
    if (reviews.size() > held) {
        // Both row bounds are inclusive: going from 3 reviews to 5 announces rows 3 to 4. Qt needs
        // the announcement before the vector changes.
        beginInsertRows({}, static_cast<int>(held), static_cast<int>(reviews.size()) - 1);
        m_reviews.insert(m_reviews.end(), std::make_move_iterator(reviews.begin() + held),
                         std::make_move_iterator(reviews.end()));
        endInsertRows();
    } else if (reviews.size() < held) {
        beginRemoveRows({}, static_cast<int>(reviews.size()), static_cast<int>(held) - 1);
        m_reviews.resize(reviews.size());
        endRemoveRows();
    }
}

std::optional<int> ReviewListModel::rowOf(const std::string& id) const
{
    // A linear search; with duplicate ids the first row wins.
    const auto found = std::find_if(m_reviews.begin(), m_reviews.end(),
                                    [&id](const StoreReview& each) { return each.id == id; });
    if (found == m_reviews.end()) return std::nullopt;
    return static_cast<int>(found - m_reviews.begin());
}

void ReviewListModel::touch(const std::string& id)
{
    if (const auto row = rowOf(id)) {
        const QModelIndex changed = index(*row);
        Q_EMIT dataChanged(changed, changed);
    }
}

int ReviewListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself a row, and rows in a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_reviews.size());
}

QVariant ReviewListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const StoreReview& review = m_reviews[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole) return toQString(review.title);
    if (role == Qt::AccessibleDescriptionRole) return toQString(review.body);
    return {};
}

} // namespace tallisk
