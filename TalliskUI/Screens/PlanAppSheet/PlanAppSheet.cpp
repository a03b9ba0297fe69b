/*
 * Builds the planning sheet on a form it shares with its caller. The inputs take their text from
 * the form once and then write each edit back to it, while the form's changed signal runs
 * refresh(), which redraws the counter, chips, failure line and Create button from the form's
 * state. Return ignored by an input climbs to the sheet's keyPressEvent(), which calls run() just
 * as Create does. run() marks the form as creating before awaitCreate() waits for the result.
 * Layout requests from the form area or the footer make the placement work out the sheet's height
 * again.
 */
#include "PlanAppSheet/PlanAppSheet.h"

#include "AppsViews/AppsViews.h"
#include "Controls/ChoiceChip.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/InstrumentText.h"
#include "Layouts/FlowLayout.h"
#include "Pages/PlanApp/PlanAppForm.h"
#include "Strings/Plan.h"
#include "Strings/SideNav.h"
#include "Strings/TextHelpers.h"
#include "Switches/StoreChoices.h"
#include "Theme/FieldFrame.h"
#include "Theme/FocusInView.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SheetPlacement.h"
#include "Theme/SlimScrollBar.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace tallisk {

namespace {

using AppsViews::text;

// The brief's box: paper in a rounded rectangle, outlined in the rule colour or, past the
// limit, in the loss colour.
class BriefBox final : public QWidget {
public:
    explicit BriefBox(QWidget* parent) : QWidget(parent) {}
    // The placeholder stands under the editor, inset as the editor's text is, and wraps at the
    // box's width.
    void setPlaceholder(QWidget* placeholder)
    {
        // The box does not own its placeholder through this pointer. It is placed at once, as a
        // later resize may never come to do it.
        m_placeholder = placeholder;
        placePlaceholder();
    }
    void setOver(bool over)
    {
        // refresh() calls this on every change of the form, so the box repaints only when the
        // brief crosses the limit.
        if (m_over == over) return;
        m_over = over;
        update();
    }
    bool over() const { return m_over; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-pixel inset keeps the whole outline inside the widget: a pen 1 wide centred on
        // x = 0.5 covers 0 to 1, while one centred on 0 would lose its outer half.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
        painter.fillPath(shape, resolve(Palette::paper, *this));
        painter.setPen(QPen(resolve(m_over ? Palette::loss : Palette::rule, *this), 1));
        painter.drawPath(shape);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placePlaceholder();
    }

private:
    void placePlaceholder()
    {
        // The box's layout holds the editor alone, so the placeholder's geometry is set by hand at
        // each resize. A resize may arrive before a placeholder is given, hence the check.
        if (m_placeholder) m_placeholder->setGeometry(rect().adjusted(11, 9, -11, -9));
    }

    bool m_over = false;
    QWidget* m_placeholder = nullptr;
};

// The add-a-country control: a pull-down in a capsule outlined in the rule colour.
class AddCountryButton final : public QToolButton {
public:
    explicit AddCountryButton(QWidget* parent) : QToolButton(parent)
    {
        // A press opens the menu straight away, so the button needs no clicked handler.
        setPopupMode(QToolButton::InstantPopup);
        setCursor(Qt::PointingHandCursor);
        auto* row = AppsViews::row(this, 5);
        row->setContentsMargins(10, 0, 10, 0);
        auto* icon = new PhIcon(Ph::plus, 15, PhWeight::regular, this);
        icon->setTone(Palette::ink);
        row->addWidget(icon);
        row->addWidget(AppsViews::text(toQString(Strings::Plan::addCountry()), Palette::ink,
                                       Typeface::system(12, QFont::Medium), this));
        setFixedHeight(26);
    }
    // The icon and text are child widgets, not the tool button's own, so the width must come from
    // the layout that holds them.
    QSize sizeHint() const override { return {layout()->sizeHint().width(), 26}; }

protected:
    // The base painting is left out, so the style draws neither its button frame nor its menu
    // arrow; the child icon and label paint themselves.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(resolve(Palette::rule, *this), 1));
        // A radius of half the height makes the ends half circles: at 26 high the inset box is 25
        // high and the radius 12.5.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// A multi-line input that hands Return on to the sheet, so the default action still runs; the
// brief takes Shift+Return for its own new lines.
class FormEditor final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & Qt::ShiftModifier)) {
            // An ignored key event goes on to the parent widgets and so reaches the sheet. The
            // base class would insert a new line and keep the event.
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// The editor shows the box it sits in, and scrolls with the slim bar while its text overflows.
void transparentEditor(QPlainTextEdit& editor)
{
    editor.setFrameShape(QFrame::NoFrame);
    editor.viewport()->setAutoFillBackground(false);
    // A transparent base through the palette, not a style sheet: a style sheet would repaint the
    // placeholder in the text's ink, and an empty input would read as filled in.
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    editor.setPalette(palette);
    useSlimScrollBar(editor);
}

// The chips and the menu entries share this, so a country reads the same in both.
QString countryTitle(const std::string& code)
{
    return toQString(Strings::flag(code) + " " + Strings::countryName(code));
}

} // namespace

// Each input is filled before its signal is connected, so opening the sheet does not write the
// text back to the form. Widgets created with the sheet as parent move under the form area when
// they are added to its layout.
PlanAppSheet::PlanAppSheet(std::shared_ptr<PlanAppForm> form, Create create,
                           std::function<void()> cancel, QWidget* parent)
    : QDialog(parent), m_form(std::move(form)), m_createAction(std::move(create)),
      m_cancelAction(std::move(cancel))
{
    setWindowTitle(toQString(Strings::SideNav::planAnApp()));
    // The form scrolls inside the sheet when the window is too short for all of it; the footer
    // with Cancel and Create stays below it, in sight.
    m_scroll = new QScrollArea(this);
    FocusInView::follow(*m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    useSlimScrollBar(*m_scroll);
    auto* outer = AppsViews::column(this, 0);
    outer->addWidget(m_scroll, 1);
    // It has no parent until the scroll area takes it over, and with it its ownership, at the end
    // of the constructor.
    m_content = new QWidget;
    auto* column = AppsViews::column(m_content, 16);
    column->setContentsMargins(24, 24, 24, 0);

    auto* heading = new QWidget(this);
    auto* headingColumn = AppsViews::column(heading, 6);
    auto* title =
        text(toQString(Strings::SideNav::planAnApp()), Palette::ink, Typeface::title(24), heading);
    auto titleFont = title->font();
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.576);
    title->setFont(titleFont);
    headingColumn->addWidget(title);
    headingColumn->addWidget(text(toQString(Strings::Plan::lead()), Palette::graphite,
                                  Typeface::system(13), heading, true));
    column->addWidget(heading);

    m_name = new CharterField(this);
    m_name->setPlaceholderText(toQString(Strings::Plan::namePlaceholder()));
    m_name->setText(toQString(m_form->name()));
    // textEdited fires for the user's typing only, not for setText().
    connect(m_name, &QLineEdit::textEdited, this,
            [this](const QString& typed) { m_form->setName(typed.toStdString()); });
    column->addWidget(field(toQString(Strings::Plan::name()), std::nullopt, nullptr, m_name, this));

    m_counter = text(QString(), Palette::graphite, Typeface::numeral(13), this);
    auto* box = new BriefBox(this);
    m_briefBox = box;
    box->setFixedHeight(kBriefHeight);
    auto* placeholder = text(toQString(Strings::Plan::whatItDoesPlaceholder()), Palette::graphite,
                             Typeface::system(13), box, true);
    placeholder->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_placeholder = placeholder;
    m_placeholder->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* placeholderEffect = new QGraphicsOpacityEffect(m_placeholder);
    placeholderEffect->setOpacity(0.8);
    m_placeholder->setGraphicsEffect(placeholderEffect);
    box->setPlaceholder(m_placeholder);
    // Created after the placeholder, the editor lies above it in the stacking order, and its
    // transparent base lets the placeholder show through.
    m_brief = new FormEditor(box);
    m_brief->setFont(Typeface::system(13));
    transparentEditor(*m_brief);
    m_brief->setPlainText(toQString(m_form->brief()));
    auto* boxLayout = AppsViews::column(box, 0);
    boxLayout->setContentsMargins(2, 4, 2, 4);
    boxLayout->addWidget(m_brief);
    // textChanged also fires when code sets the text. refresh() never sets the editor's text, so
    // writing to the form from here cannot loop.
    connect(m_brief, &QPlainTextEdit::textChanged, this,
            [this] { m_form->setBrief(m_brief->toPlainText().toStdString()); });
    column->addWidget(field(toQString(Strings::Plan::whatItDoes()),
                            toQString(Strings::Plan::whatItDoesNote()), m_counter, box, this));

    auto* stores = new QWidget(this);
    auto* storeRow = AppsViews::row(stores, 6);
    // The chips are stored in the order of PlanAppForm::stores, and refresh() matches the two by
    // index, so neither order may change alone.
    for (const auto store : PlanAppForm::stores) {
        const auto choice = StoreChoices::choice(store, std::nullopt);
        const QString name = toQString(choice.title);
        ChoiceChip::Values values;
        values.title = name;
        values.glyph = choice.glyph;
        values.help = name;
        auto* chip = new ChoiceChip(values, stores);
        chip->setAccessibleName(name);
        // The click only tells the form; refresh() decides which chip looks chosen.
        connect(chip, &QAbstractButton::clicked, this, [this, store] { m_form->setStore(store); });
        m_storeChips.push_back(chip);
        storeRow->addWidget(chip);
    }
    storeRow->addStretch(1);
    stores->setAccessibleName(toQString(Strings::Plan::store()));
    column->addWidget(
        field(toQString(Strings::Plan::store()), std::nullopt, nullptr, stores, this));

    m_countries = new QWidget(this);
    m_countryFlow = new FlowLayout(6, std::nullopt, m_countries);
    m_add = new AddCountryButton(m_countries);
    // The menu starts empty and belongs to the button; refreshCountries() fills it.
    m_add->setMenu(new QMenu(m_add));
    column->addWidget(field(toQString(Strings::Plan::countries()),
                            toQString(Strings::Plan::countriesNote()), nullptr, m_countries, this));

    // The keywords input has the charter field's look and grows from one line to three.
    auto* keywordsFrame = new FieldFrame(Palette::paper, CharterField::kCornerRadius, this);
    auto* keywordsLayout = AppsViews::column(keywordsFrame, 0);
    // The padding is 4 less than the charter field's because the text document brings its own
    // margin, 4 by default in Qt.
    keywordsLayout->setContentsMargins(
        CharterField::kHorizontalPadding - 4, CharterField::kVerticalPadding - 4,
        CharterField::kHorizontalPadding - 4, CharterField::kVerticalPadding - 4);
    m_keywords = new FormEditor(keywordsFrame);
    transparentEditor(*m_keywords);
    m_keywords->setPlaceholderText(toQString(Strings::Plan::keywordsPlaceholder()));
    m_keywords->setPlainText(toQString(m_form->keywords()));
    m_keywords->setFont(Typeface::system(13));
    keywordsLayout->addWidget(m_keywords);
    const auto fitKeywords = [this] {
        // For a plain text editor the document's height is counted in lines, not pixels. It is
        // held between 1 and 3, so an empty input keeps one line and a fourth line scrolls.
        const auto lines = std::clamp(
            static_cast<int>(m_keywords->document()->documentLayout()->documentSize().height()), 1,
            kKeywordLines);
        const QFontMetrics metrics(m_keywords->font());
        // With a line spacing of 16 and a document margin of 4, one line gives 16 + 8 + 2 = 26,
        // and five lines count as three: 48 + 8 + 2 = 58.
        m_keywords->setFixedHeight(metrics.lineSpacing() * lines +
                                   2 * int(m_keywords->document()->documentMargin()) + 2);
    };
    connect(m_keywords->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, this, fitKeywords);
    // The text was set before the connection, so the first height has to be worked out here.
    fitKeywords();
    connect(m_keywords, &QPlainTextEdit::textChanged, this,
            [this] { m_form->setKeywords(m_keywords->toPlainText().toStdString()); });
    column->addWidget(field(toQString(Strings::Plan::keywords()),
                            toQString(Strings::Plan::keywordsNote()), nullptr, keywordsFrame,
                            this));

    m_footer = new QWidget(this);
    auto* footer = m_footer;
    auto* footerRow = AppsViews::row(footer, 12);
    footerRow->setContentsMargins(24, 16, 24, 24);
    auto* outcome = new QWidget(footer);
    // refresh() puts the failure line in this column, which takes the spare width and keeps the
    // buttons at the right. The cast is unchecked and relies on column() making a QVBoxLayout.
    m_footerOutcome = static_cast<QVBoxLayout*>(AppsViews::column(outcome, 0));
    footerRow->addWidget(outcome, 1);
    footerRow->addSpacing(12);
    m_cancel = new OutlineButton(toQString(Strings::Plan::cancel()), false, footer);
    // The button and the Escape key both go through reject(), so the cancel callback runs either
    // way.
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { reject(); });
    footerRow->addWidget(m_cancel);
    // The label stays empty until refresh() sets it.
    m_create = new InkButton(QString(), false, footer);
    connect(m_create, &QAbstractButton::clicked, this, [this] { run(); });
    footerRow->addWidget(m_create);
    outer->addWidget(footer);

    // The form is shared and can outlive the sheet. With the sheet as context, the connection ends
    // when the sheet is destroyed.
    connect(m_form.get(), &PlanAppForm::changed, this, [this] { refresh(); });
    refresh();
    m_scroll->setWidget(m_content);
    // The scroll area fills the widget it is given; the form lies on the sheet's own surface.
    m_content->setAutoFillBackground(false);
    // The sheet is as tall as its form and footer at its width: a failure in the footer or a
    // third line of keywords makes it taller.
    m_placement = &SheetPlacement::apply(*this, [this] {
        // The form's height depends on its width because its texts wrap, so it is asked at the
        // fixed width: a form 500 high with a footer of 72 gives a sheet of 560 by 572.
        return QSize(kWidth, m_content->layout()->totalHeightForWidth(kWidth) +
                                 m_footer->sizeHint().height());
    });
    // The filters go on only after m_placement is set, since eventFilter() uses it without a
    // check.
    m_content->installEventFilter(this);
    m_footer->installEventFilter(this);
}

// Qt sends a LayoutRequest when something inside a widget changes its size needs. The filter only
// watches: the event still goes on to the widget.
bool PlanAppSheet::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_content || watched == m_footer) && event->type() == QEvent::LayoutRequest)
        m_placement->refit();
    return QDialog::eventFilter(watched, event);
}

// Builds one labelled block: the title with `trailing` at the right end of its row, then the
// content, then the note. Both widgets passed in are re-parented into the block. `trailing` may be
// null and the note absent, but `content` is required.
QWidget* PlanAppSheet::field(const QString& title, const std::optional<QString>& note,
                             QWidget* trailing, QWidget* content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = AppsViews::column(box, 6);
    auto* head = new QWidget(box);
    auto* headRow = AppsViews::row(head, 0);
    headRow->addWidget(eyebrowLabel(title, head), 0, Qt::AlignBottom);
    headRow->addStretch(1);
    headRow->addSpacing(8);
    if (trailing) {
        trailing->setParent(head);
        headRow->addWidget(trailing, 0, Qt::AlignBottom);
    }
    column->addWidget(head);
    content->setParent(box);
    column->addWidget(content);
    if (note) column->addWidget(text(*note, Palette::graphite, Typeface::system(11.5), box, true));
    return box;
}

// Brings all that depends on the form up to date, but leaves the name, brief and keywords inputs
// alone: a change made to those in the form by other code does not show in them.
void PlanAppSheet::refresh()
{
    // Negative once the brief is too long: 10 characters over gives -10 and turns the count and
    // the outline to the loss colour. Exactly at the limit, 0, still counts as within it.
    const auto left = m_form->briefLeft();
    m_counter->setText(QString::number(m_form->briefCount()) + "/" +
                       QString::number(AppPlanner::kBriefLimit));
    m_counter->setTone(left < 0 ? Palette::loss : Palette::graphite);
    // The header knows the box only as a QWidget, because its class is local to this source.
    static_cast<BriefBox*>(m_briefBox)->setOver(left < 0);
    m_placeholder->setVisible(m_form->brief().empty());

    for (std::size_t i = 0; i < m_storeChips.size(); ++i)
        m_storeChips[i]->setChosen(m_form->store() == PlanAppForm::stores[i]);
    refreshCountries();

    // The old line is taken out and a new one made on each refresh, so a cleared failure vanishes.
    // The pointer is reset so that the next refresh does not touch a discarded widget.
    if (m_outcome) m_footerOutcome->removeWidget(m_outcome);
    AppsViews::discard(m_outcome);
    m_outcome = nullptr;
    if (const auto& refused = m_form->refused()) {
        m_outcome = new OutcomeLine(toQString(*refused), false, m_footerOutcome->parentWidget());
        m_footerOutcome->addWidget(m_outcome);
    }
    const bool creating = m_form->creating();
    m_create->setLabel(new WorkLabel(toQString(Strings::Plan::create()), std::nullopt, creating,
                                     toQString(Strings::Plan::creating())));
    setWorking(*m_create, creating);
    // refusal() tells why the form cannot be created as it stands, and becomes the disabled
    // button's tooltip. refused() is the message of an attempt that failed, and goes in the
    // footer.
    const auto refusal = m_form->refusal();
    m_create->setEnabled(!refusal && !creating);
    m_create->setToolTip(refusal ? plainToolTip(toQString(refusal->message())) : QString());
}

void PlanAppSheet::refreshCountries()
{
    std::vector<std::string> shown;
    for (auto* chip : m_countryChips)
        shown.push_back(chip->property("code").toString().toStdString());
    // The chips are rebuilt only when the codes or their order differ, so other changes of the
    // form leave them standing. The menu below is refilled every time.
    if (shown != m_form->countries()) {
        // The add button is taken out first and put back last, which keeps it behind the final
        // chip.
        m_countryFlow->removeWidget(m_add);
        for (auto* chip : m_countryChips) {
            m_countryFlow->removeWidget(chip);
            AppsViews::discard(chip);
        }
        m_countryChips.clear();
        for (const auto& code : m_form->countries()) {
            ChoiceChip::Values values;
            values.title = countryTitle(code);
            values.chosen = true;
            values.help = toQString(Strings::Plan::removeCountry(Strings::countryName(code)));
            auto* chip = new ChoiceChip(values, m_countries);
            // The chip shows a flag and a name, so its code is kept as a property for the
            // comparison above to read back.
            chip->setProperty("code", toQString(code));
            // `code` refers into the form's own list, which a toggle changes, so the handler keeps
            // a copy.
            connect(chip, &QAbstractButton::clicked, this, [this, code] { m_form->toggle(code); });
            m_countryChips.push_back(chip);
            m_countryFlow->addWidget(chip);
            // A child created while its parent is already on screen stays hidden until it is
            // shown.
            chip->show();
        }
        m_countryFlow->addWidget(m_add);
    }
    auto* menu = m_add->menu();
    menu->clear();
    for (const auto& code : m_form->addable()) {
        menu->addAction(countryTitle(code), this, [this, code] { m_form->toggle(code); });
    }
}

void PlanAppSheet::run()
{
    // Return gets here without passing the Create button, so its disabled state is no guard and
    // both conditions are checked again.
    if (m_form->refusal() || m_form->creating()) return;
    // Set before the action starts, so a second Return during the wait is turned away. The earlier
    // failure is cleared for the new attempt.
    m_form->setCreating(true);
    m_form->setRefused(std::nullopt);
    // A QCoro task starts when it is called and runs on after its task object is dropped, so
    // nothing has to hold it.
    static_cast<void>(awaitCreate());
}

QCoro::Task<> PlanAppSheet::awaitCreate()
{
    // The form outlives a sheet cancelled meanwhile: the outcome lands on it either way.
    const auto form = m_form;
    const auto outcome = co_await m_createAction();
    // The sheet may be gone once the wait ends, so from here on only the local form is used, never
    // a member.
    form->setCreating(false);
    if (!outcome.succeeded) form->setRefused(outcome.message);
}

void PlanAppSheet::paintEvent(QPaintEvent*)
{
    // The scroll viewport, the form area and the sheet's other plain containers fill no
    // background, so this colour shows behind them.
    QPainter(this).fillRect(rect(), resolve(Palette::surface, *this));
}

void PlanAppSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A form that already has a name leaves the focus where Qt puts it.
    if (m_form->name().empty()) m_name->setFocus();
}

void PlanAppSheet::keyPressEvent(QKeyEvent* event)
{
    // Return is the sheet's default action wherever no input takes it for itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        run();
        // The key is accepted even when run() does nothing, so it never reaches QDialog, which
        // would press a default button of its own.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PlanAppSheet::reject()
{
    // The callback is copied first because closing may destroy the sheet and its members with it.
    // An empty callback is skipped.
    const auto cancel = m_cancelAction;
    QDialog::reject();
    if (cancel) cancel();
}

} // namespace tallisk
