#include "PagesGallery.h"

#include "AppModel/AppModel.h"
#include "GalleryKit.h"
#include "MoveSheet/MoveSheet.h"
#include "Pages/PagePlaceholder.h"
#include "Strings/Move.h"
#include "Strings/Notice.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>

namespace tallisk {

namespace {

// A card holding one piece of the page area at a fixed size, so that its centring shows.
QWidget* pagesGalleryCard(QWidget* page, const QString& title, QWidget* content, QSize size)
{
    const auto card = GalleryKit::panelColumn(page, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(title, card.body));
    content->setParent(card.body);
    content->setFixedSize(size);
    card.column->addWidget(content);
    return card.panel;
}

} // namespace

QWidget* pagesGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 16, 32, 16), 16);
    auto* failing = new AppModel(AppModel::Services{});
    failing->setProblems({{"database", Strings::Notice::databaseUnreadable(
                                           "the database disk image is malformed")}});
    auto* offering = new AppModel(AppModel::Services{});
    offering->setMoveMessage(Strings::Move::failed("no space left on the disk"));

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* stands = new QVBoxLayout;
    stands->setSpacing(16);
    stands->addWidget(pagesGalleryCard(page, QStringLiteral("Placeholder"),
                                       new PagePlaceholder(*failing), QSize(340, 170)));
    stands->addWidget(
        pagesGalleryCard(page, QStringLiteral("No app"), new NoAppView(*failing), QSize(340, 200)));
    stands->addStretch(1);
    row->addLayout(stands);

    auto* sheet = new MoveSheet(*offering);
    // Drawn in the page rather than as a window of its own.
    sheet->setParent(page, Qt::Widget);
    auto* sheetColumn = new QVBoxLayout;
    sheetColumn->addWidget(
        pagesGalleryCard(page, QStringLiteral("Install sheet"), sheet, sheet->size()));
    sheetColumn->addStretch(1);
    row->addLayout(sheetColumn);
    row->addStretch(1);
    page->column()->addLayout(row);
    page->column()->addStretch(1);
    // The models belong to the page from here on, after the views: children go in the order they
    // came, so the views that read the models go first.
    failing->setParent(page);
    offering->setParent(page);
    return page;
}

} // namespace tallisk
