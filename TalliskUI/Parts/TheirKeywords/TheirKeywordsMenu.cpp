/*
 * Draws a framed drop-down button and fills its menu once, in the constructor, with one item per
 * competitor. A click on the button opens the menu under it; choosing an item hands the target
 * built for that competitor to the callback. Later changes of the competitors need a new widget.
 */
#include "TheirKeywords/TheirKeywordsMenu.h"

#include "Glyphs/PhIcon.h"
#include "Strings/TheirKeywords.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace tallisk {

TheirKeywordsMenu::TheirKeywordsMenu(std::vector<TrackedApp> competitors, Choose choose,
                                     QWidget* parent)
    : ButtonBase(parent), m_menu(new QMenu(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    auto* binoculars = new PhIcon(Ph::binoculars, 14, PhWeight::regular, this);
    binoculars->setTone(Palette::graphite);
    row->addWidget(binoculars, 0, Qt::AlignVCenter);
    auto* title = new ToneLabel(toQString(Strings::TheirKeywords::title()), Palette::ink, this);
    title->setFont(Typeface::system(13, QFont::Medium));
    row->addWidget(title, 0, Qt::AlignVCenter);
    auto* caret = new PhIcon(Ph::caretDown, 11, PhWeight::bold, this);
    caret->setTone(Palette::graphite);
    row->addWidget(caret, 0, Qt::AlignVCenter);
    setText(title->text());
    setToolTip(plainToolTip(toQString(Strings::TheirKeywords::menuHelp())));

    for (const auto& competitor : competitors) {
        // An app name is plain text: "&" in it is no shortcut.
        QString name = toQString(competitor.displayName());
        // Qt shows a doubled ampersand as one, so "Salt & Pepper" goes in as "Salt && Pepper" and
        // reads as typed.
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = m_menu->addAction(name);
        item->setData(toQString(competitor.storeID));
        // The target is made now and kept by value in the handler, so nothing refers to the
        // competitors list after the constructor ends.
        connect(item, &QAction::triggered, this, [choose, chosen = target(competitor)] {
            if (choose) choose(chosen);
        });
    }
    // The point (0, height) is the button's lower left corner. The popup call returns at once, and
    // the choice comes later through the item's signal.
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(mapToGlobal(QPoint(0, height()))); });
}

TheirKeywords::Target TheirKeywordsMenu::target(const TrackedApp& competitor)
{
    return TheirKeywords::Target{competitor.store, competitor.storeID, competitor.name,
                                 std::nullopt, std::nullopt};
}

QSize TheirKeywordsMenu::sizeHint() const
{
    return {layout()->sizeHint().width(), kHeight};
}

void TheirKeywordsMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border lies inside the frame: half its width in from the edge.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, kCornerRadius, kCornerRadius);
    // The fill comes first, so the border drawn after it stays whole.
    painter.fillPath(shape, resolve(Palette::surface, *this));
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.drawPath(shape);
}

} // namespace tallisk
