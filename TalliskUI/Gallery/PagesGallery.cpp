#include "Gallery/PagesGallery.h"

#include "AppModel/AppModel.h"
#include "Gallery/GalleryKit.h"
#include "Pages/MoveSheet.h"
#include "Pages/PagePlaceholder.h"
#include "Strings/Move.h"
#include "Strings/Notice.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>

namespace tallisk {

namespace {

// A framed piece of the page area, at a fixed size so that the centring shows.
QWidget* pagesGalleryFrame(QWidget* content, QWidget* parent, QSize size)
{
    auto* frame = new Panel(0, parent);
    frame->setContent(content);
    frame->setFixedSize(size);
    return frame;
}

} // namespace

QWidget* pagesGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 16, 32, 16), 12);
    // The models live as long as the page: the views read them when drawn.
    auto* failing = new AppModel(AppModel::Services{}, page);
    failing->setProblems({{"keywordTable", std::string(Strings::Notice::noDatabase())}});
    auto* offering = new AppModel(AppModel::Services{}, page);
    offering->setMoveMessage(Strings::Move::failed("The disk is full."));

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    auto* stands = new QVBoxLayout;
    stands->setSpacing(12);
    stands->addWidget(GalleryKit::eyebrow(QStringLiteral("Placeholder"), page));
    stands->addWidget(pagesGalleryFrame(new PagePlaceholder(*failing), page, QSize(420, 150)));
    stands->addWidget(GalleryKit::eyebrow(QStringLiteral("No app"), page));
    stands->addWidget(pagesGalleryFrame(new NoAppView(*failing), page, QSize(420, 200)));
    stands->addStretch(1);
    row->addLayout(stands);

    auto* sheetColumn = new QVBoxLayout;
    sheetColumn->setSpacing(12);
    sheetColumn->addWidget(GalleryKit::eyebrow(QStringLiteral("Install sheet"), page));
    auto* sheet = new MoveSheet(*offering);
    // Drawn in the page rather than as a window of its own.
    sheet->setParent(page, Qt::Widget);
    sheetColumn->addWidget(sheet);
    sheetColumn->addStretch(1);
    row->addLayout(sheetColumn);
    row->addStretch(1);
    page->column()->addLayout(row);
    page->column()->addStretch(1);
    return page;
}

} // namespace tallisk
