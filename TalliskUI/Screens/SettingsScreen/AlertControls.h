#pragma once

#include "AlertDelivery/AlertEmailPreview.h"
#include "Glyphs/Ph.h"
#include "Theme/Palette.h"

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVariantAnimation;

namespace tallisk {

class EasedSwitch;

// The on/off switch of the alert settings: a 36 × 20 capsule in ink when on and in rule when off,
// with a round knob in the surface colour that slides to the side of the state. Checkable: a click
// flips it and sends `clicked(bool)`; a disabled switch draws at 40 % and does not flip.
class InkSwitch final : public QAbstractButton {
public:
    static constexpr int kWidth = 36;
    static constexpr int kHeight = 20;
    static constexpr double kInset = 2;
    static constexpr double kDisabledOpacity = 0.4;

    // `name`: what the switch is read aloud as; the label is not drawn.
    InkSwitch(const QString& name, bool on, QWidget* parent = nullptr);

    // 0 at the leading side, 1 at the trailing: where the knob is drawn now.
    double knobLevel() const;
    // Takes the state without a click (the model changed it).
    void showOn(bool on);
    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void follow();

    EasedSwitch* m_knob;
    EasedSwitch* m_track;
};

// A switch row: the label widget, then the switch, padded 10 points above and below; a click
// anywhere on the row flips the switch, and a hover wash reaches 12 points past the row on each
// side (the row's layout leaves room for it).
class InkSwitchRow final : public QAbstractButton {
public:
    static constexpr int kBleed = 12;
    static constexpr int kPadding = 10;

    InkSwitchRow(QWidget* label, const QString& name, bool on, QWidget* parent = nullptr);
    InkSwitch& knob() const { return *m_switch; }
    void showOn(bool on) { m_switch->showOn(on); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    QWidget* m_content;
    InkSwitch* m_switch;
};

// The six boxes of a confirmation code. They show `code` as the caller holds it; every edit of
// the invisible field laid over them reaches `enter` as the field's whole new text, and Return
// reaches `submit`. In picture mode there is no field at all, and the current box is marked
// without keyboard focus.
class CodeBoxes final : public QWidget {
public:
    static constexpr int kCount = 6;
    static constexpr int kBoxWidth = 30;
    static constexpr int kBoxHeight = 36;
    static constexpr int kSpacing = 6;
    static constexpr double kShakeAmplitude = 5;

    CodeBoxes(const QString& code, bool editable, bool picture,
              std::function<void(const QString&)> enter, std::function<void()> submit,
              QWidget* parent = nullptr);

    void setCode(const QString& code);
    const QString& code() const { return m_code; }
    bool editable() const { return m_editable; }
    // The box marked as the one typed next; none while the code may not be typed.
    std::optional<int> current() const;
    // None in picture mode.
    QLineEdit* field() const { return m_field; }
    // Shakes the boxes once: three swings of at most 5 points.
    void shake();
    // The horizontal displacement of a shake at `shakes` (whole values rest in place).
    static double displacement(double shakes);
    double offset() const { return displacement(m_shakes); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_code;
    bool m_editable;
    bool m_picture;
    std::function<void(const QString&)> m_enter;
    std::function<void()> m_submit;
    QLineEdit* m_field = nullptr;
    double m_shakes = 0;
};

// A glyph before a text that wraps onto as many lines as it needs, both in one tone; the glyph
// stands by the first line. The text is plain text.
class GlyphText final : public QWidget {
public:
    GlyphText(const QString& text, Ph glyph, double glyphSize, PhWeight weight, const QFont& font,
              Tone tone, QWidget* parent = nullptr);
    QString text() const;
    Ph glyph() const { return m_glyph; }

private:
    Ph m_glyph;
    QWidget* m_text;
};

// A sample alert mail laid out as a mail: the sender and subject on a paper band, a rule, the
// paragraphs, a rule and the footer ending in the underlined stop line, on a rounded card. The
// texts are shown as they stand, never read as markup.
class MailPreview final : public QWidget {
public:
    static constexpr double kCornerRadius = 10;

    explicit MailPreview(const AlertEmailPreview& mail, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
