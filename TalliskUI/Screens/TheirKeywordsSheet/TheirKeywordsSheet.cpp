/*
 * Fills the sheet with a panel over the model that TheirKeywordsModels gives for the target or,
 * when it gives none, with one sentence and a button. The choice is made once, in the constructor,
 * so one of m_panel and m_unavailable stays null for the sheet's whole life.
 */
#include "TheirKeywordsSheet/TheirKeywordsSheet.h"

#include "Controls/OutlineButton.h"
#include "Layouts/BareLayout.h"
#include "AppModel/TheirKeywordsModels.h"
#include "Strings/TheirKeywords.h"
#include "TheirKeywordsSheet/TheirKeywordsPanel.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SheetPlacement.h"
#include "Theme/ToneLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

TheirKeywordsSheet::TheirKeywordsSheet(AppModel& owner, TheirKeywordsModels& models,
                                       TheirKeywords::Target target, const IconSource* icons,
                                       QWidget* parent)
    : QDialog(parent), m_target(std::move(target))
{
    SheetPlacement::apply(*this, [] { return QSize(kWidth, kHeight); });
    auto* column = BareLayout::column(this, 16);
    // The parameter has been moved from, so only m_target may be used from here on.
    TheirKeywordsModel* model = models.model(m_target, owner);
    if (model != nullptr) {
        m_panel = new TheirKeywordsPanel(
            *model, &owner, [this] { reject(); }, icons, this);
        column->addWidget(m_panel);
        // Loading starts after the panel has connected to the model, so no change signalled on the
        // way is missed.
        static_cast<void>(model->load());
        return;
    }
    column->addStretch(1);
    m_unavailable = new ToneLabel(toQString(TheirKeywordsModels::unavailable(m_target, owner)),
                                  Palette::graphite, this);
    // The database's failure can be a long sentence: it wraps inside the sheet.
    m_unavailable->setWordWrap(true);
    m_unavailable->setAlignment(Qt::AlignHCenter);
    // Two thirds of the full width: 960 * 2 / 3 = 640.
    m_unavailable->setMaximumWidth(kWidth * 2 / 3);
    column->addWidget(m_unavailable, 0, Qt::AlignHCenter);
    auto* done = new OutlineButton(toQString(Strings::TheirKeywords::done()), false, this);
    connect(done, &QAbstractButton::clicked, this, &QDialog::reject);
    column->addWidget(done, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void TheirKeywordsSheet::paintEvent(QPaintEvent*)
{
    // The colour is resolved against this widget at each paint and not stored.
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
