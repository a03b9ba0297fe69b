#pragma once

#include <QLayout>

#include <vector>

namespace tallisk {

// What a custom layout of the design system needs before it places anything: its items, in the
// order they were added, owned and deleted with it, and no margins of its own. A subclass gives
// the sizes and the placing.
class ItemListLayout : public QLayout {
public:
    ~ItemListLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

protected:
    explicit ItemListLayout(QWidget* parent);

    const std::vector<QLayoutItem*>& items() const { return m_items; }

private:
    std::vector<QLayoutItem*> m_items;
};

} // namespace tallisk
