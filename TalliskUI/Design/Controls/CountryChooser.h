#pragma once

#include "Rows/PopoverCard.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class PlainHandButton;

// A face of the caller's (a flag, a name and a small caret) that opens a popover list of countries;
// a tap on a row picks it. A list of more than 12 countries is sorted by name and gets a find field
// that takes the keyboard at once: typing filters the list by name or code, and Return picks the
// first country listed. The chooser never opens inside a first-run window told to hold still.
// It keeps no choice: `choose` receives the pick and the caller shows it on its face.
class CountryChooser final : public QWidget {
public:
    using Choose = std::function<void(const std::string& country)>;

    static constexpr std::size_t kMostWithoutFind = 12;
    static constexpr int kPopoverWidth = 248;
    static constexpr int kShortHeight = 320;
    static constexpr int kFindingHeight = 360;
    static constexpr int kRowHeight = 28;

    // Takes ownership of `face`.
    CountryChooser(std::vector<std::string> countries, Choose choose, QWidget* face,
                   QWidget* parent = nullptr);
    ~CountryChooser() override;

    void setCountries(std::vector<std::string> countries);
    const std::vector<std::string>& countries() const { return m_countries; }
    // Whether the list is long enough to show the find field.
    bool finds() const { return m_countries.size() > kMostWithoutFind; }
    // The countries listed for a query: up to 12 in the caller's order, more by name; then only
    // those whose name holds the query (folded) or whose code is the query.
    static std::vector<std::string> shown(const std::vector<std::string>& countries,
                                          std::string_view query);
    std::vector<std::string> shown() const;
    const QString& query() const { return m_query; }
    // Types in the find field (what a user's keys do), filtering the list.
    void setQuery(const QString& query);

    // What a tap on the face does: nothing while holding still, else opens the list afresh.
    void open();
    bool isOpen() const;
    // The popover while open.
    PopoverCard* popover() const { return m_popover; }
    PlainHandButton& faceButton() const { return *m_button; }
    // Closes the list, then hands the country to the caller.
    void pick(const std::string& country);
    // Return in the find field: the first country listed, when there is one.
    void pickFirst();
    // Called once the list has closed, however it closed, after the pick if there was one.
    void setClosed(std::function<void()> closed) { m_closed = std::move(closed); }

    // Where the list of `size` opens, in screen coordinates.
    QPoint placement(QSize size) const;

private:
    class Popover;

    std::vector<std::string> m_countries;
    Choose m_choose;
    PlainHandButton* m_button;
    QString m_query;
    QPointer<PopoverCard> m_popover;
    std::function<void()> m_closed;
};

} // namespace tallisk
