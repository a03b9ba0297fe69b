#pragma once

#include "Screen/ScreenContext.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tallisk {

class AppModel;
class KeywordScreen;
class LocalWordNoteSlot;
struct KeywordDetailModel;

// The keyword's page in the window: the keyword view over the window model's read model of the
// phrase on screen, built anew whenever that read model changes (another day, another period). The
// period switch writes the window model's period, which reloads the read model.
class KeywordPage final : public QWidget {
public:
    // The app icons come from the context's icon source.
    explicit KeywordPage(const ScreenContext& context, QWidget* parent = nullptr);
    // Without an icon source: placeholders.
    explicit KeywordPage(AppModel& model, QWidget* parent = nullptr);

    // The view shown; null while the model holds no read model of the phrase.
    KeywordScreen* screen() const { return m_screen; }
    // Where the local-words note shows; null while no view is shown.
    LocalWordNoteSlot* localWordNote() const;

private:
    void rebuild();

    AppModel& m_model;
    const IconSource* m_icons = nullptr;
    KeywordScreen* m_screen = nullptr;
    std::shared_ptr<const KeywordDetailModel> m_shown;
    QPointer<LocalWordNoteSlot> m_note;
};

} // namespace tallisk
