#include "TheirKeywordsSheet/TheirKeywordsSheet.h"

#include "Controls/OutlineButton.h"
#include "Layouts/BareLayout.h"
#include "PageModels/TheirKeywordsModel.h"
#include "Strings/Notice.h"
#include "Strings/TheirKeywords.h"
#include "TheirKeywordsSheet/TheirKeywordsPanel.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tallisk {

TheirKeywordsSheet::TheirKeywordsSheet(AppModel& owner, TheirKeywordsModels& models,
                                       TheirKeywords::Target target, QWidget* parent)
    : QDialog(parent), m_target(std::move(target))
{
    setFixedSize(kWidth, kHeight);
    auto* column = BareLayout::column(this, 16);
    TheirKeywordsModel* model = models.model(m_target, owner);
    if (model != nullptr) {
        m_panel = new TheirKeywordsPanel(
            *model, &owner, [this] { reject(); }, this);
        column->addWidget(m_panel);
        static_cast<void>(model->load());
        return;
    }
    column->addStretch(1);
    column->addWidget(
        new ToneLabel(toQString(Strings::Notice::noDatabase()), Palette::graphite, this), 0,
        Qt::AlignHCenter);
    auto* done = new OutlineButton(toQString(Strings::TheirKeywords::done()), false, this);
    connect(done, &QAbstractButton::clicked, this, &QDialog::reject);
    column->addWidget(done, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void TheirKeywordsSheet::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
