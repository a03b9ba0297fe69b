#include "MoveSheet/MoveSheet.h"

#include "AppModel/AppModel.h"
#include "Controls/FocusMark.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Theme/PageTitle.h"
#include "Strings/Move.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <variant>

namespace tallisk {

namespace {

std::optional<std::string_view> moveSheetFolder(const AppPlacement& placement)
{
    if (const auto* elsewhere = std::get_if<AppPlacement::Elsewhere>(&placement.value))
        return elsewhere->folder;
    return std::nullopt;
}

} // namespace

MoveSheet::MoveSheet(AppModel& model, QWidget* parent)
    : QDialog(parent), m_model(model),
      m_title(new ToneLabel(toQString(Strings::Move::title()), Palette::ink)),
      m_detail(new ToneLabel(toQString(Strings::Move::detail(moveSheetFolder(model.placement()))),
                             Palette::graphite)),
      m_message(new ToneLabel(QString(), Palette::amberInk)),
      m_notNow(new OutlineButton(toQString(Strings::Move::notNow()), false)),
      m_install(new InkButton(toQString(Strings::Move::move()), false)),
      m_installLabel(new WorkLabel(toQString(Strings::Move::move()), std::nullopt, false,
                                   toQString(Strings::Move::move())))
{
    // The copy takes a while: the button turns its spinner meanwhile.
    m_install->setLabel(m_installLabel);
    setWindowTitle(m_title->text());
    setWindowModality(Qt::WindowModal);
    setFixedWidth(kWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    m_title->setFont(pageTitleFont(20));
    column->addWidget(m_title);
    m_detail->setFont(Typeface::system(13));
    m_detail->setWordWrap(true);
    column->addWidget(m_detail);
    m_message->setFont(Typeface::system(12.5));
    m_message->setWordWrap(true);
    column->addWidget(m_message);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_notNow, 0, Qt::AlignVCenter);
    buttons->addWidget(m_install, 0, Qt::AlignVCenter);
    column->addLayout(buttons);

    connect(m_notNow, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(m_install, &QAbstractButton::clicked, this, [this] { static_cast<void>(install()); });
    connect(&m_model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        if (prop == AppModel::Prop::moveMessage) showMessage();
        if (prop == AppModel::Prop::offersMove && !m_model.offersMove() && isVisible()) reject();
    });
    showMessage();
    // The buttons draw themselves: the focus the keyboard moves between them is ringed for them.
    FocusMark::follow(*this);
}

MoveSheet::~MoveSheet()
{
    // QDialog hides itself on destruction, past the reach of this class's hideEvent.
    if (isVisible()) m_model.setOffersMove(false);
}

const QLabel& MoveSheet::title() const
{
    return *m_title;
}

void MoveSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (m_install->isEnabled()) m_install->click();
            return;
        }
    }
    // Escape rejects: "Not Now".
    QDialog::keyPressEvent(event);
}

void MoveSheet::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // A minimised window hides spontaneously; the offer is still open then.
    if (!event->spontaneous()) m_model.setOffersMove(false);
}

void MoveSheet::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::paper, *this));
}

void MoveSheet::showMessage()
{
    const auto& message = m_model.moveMessage();
    m_message->setText(message ? toQString(*message) : QString());
    m_message->setVisible(message.has_value());
    fit();
}

void MoveSheet::fit()
{
    // The width is fixed; the height follows the wrapped texts.
    QLayout& column = *layout();
    setFixedHeight(column.hasHeightForWidth() ? column.heightForWidth(kWidth)
                                              : column.sizeHint().height());
}

QCoro::Task<> MoveSheet::install()
{
    if (m_installing) co_return;
    const QPointer<MoveSheet> guard(this);
    m_installing = true;
    // The copy runs on a worker; meanwhile the button keeps its look and takes no second press.
    setWorking(*m_install, true);
    m_installLabel->setBusy(true);
    m_install->setEnabled(false);
    co_await m_model.moveToApplications();
    if (!guard) co_return;
    m_installing = false;
    m_installLabel->setBusy(false);
    setWorking(*m_install, false);
    m_install->setEnabled(true);
}

} // namespace tallisk
