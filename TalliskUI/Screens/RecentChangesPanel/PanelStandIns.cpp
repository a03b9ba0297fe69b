/*
 * Builds small themed widgets for panels, each made anew under the parent passed in, which then
 * owns it. The functions share no state and do not depend on one another; callers get plain Qt
 * base types and place the widgets in their own layouts.
 */
#include "RecentChangesPanel/PanelStandIns.h"

#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Theme/Palette.h"
#include "Theme/PanelTitle.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tallisk::PanelStandIns {

namespace {

class Hairline final : public QWidget {
public:
    explicit Hairline(QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor colour = resolve(Palette::rule, *this);
        // Replaces the colour's alpha rather than scaling it. The colour is resolved at each
        // paint, not stored.
        colour.setAlphaF(0.7f);
        QPainter(this).fillRect(rect(), colour);
    }
};

} // namespace

QWidget* emptyNote(Ph glyph, const QString& text, QWidget* parent)
{
    auto* note = new QWidget(parent);
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    auto* icon = new PhIcon(glyph, 15, PhWeight::regular, note);
    icon->setTone(Palette::graphite);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* label = new ToneLabel(text, Palette::graphite, note);
    label->setFont(Typeface::system(12.5));
    label->setWordWrap(true);
    // The stretch gives the label all the width the icon leaves, which is what its word wrap works
    // within.
    row->addWidget(label, 1, Qt::AlignTop);
    return note;
}

QWidget* hairline(QWidget* parent)
{
    return new Hairline(parent);
}

QAbstractButton* quietButton(const QString& title, double size, QWidget* parent)
{
    auto* button = new TextLinkButton(title, parent);
    button->setFont(Typeface::system(size));
    return button;
}

QWidget* title(const QString& title, const std::optional<QString>& detail,
               const std::optional<Toggle>& toggle, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(8);
    row->addWidget(new PanelTitle(title, detail, line), 1, Qt::AlignBottom);
    if (toggle) {
        auto* link = new TextLinkButton(toggle->title, line);
        link->setFont(Typeface::system(11.5));
        // The action is copied because `toggle` is only a reference and may be gone when the click
        // comes. It is called untested, so it must hold a callable.
        QObject::connect(link, &QAbstractButton::clicked, line,
                         [action = toggle->action] { action(); });
        row->addWidget(link, 0, Qt::AlignBottom);
    }
    return line;
}

} // namespace tallisk::PanelStandIns
