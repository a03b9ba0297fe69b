#pragma once

#include "Window/RootView.h"

#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "OnboardingWindow/OnboardingFooter.h"
#include "OnboardingWindow/OnboardingView.h"
#include "OnboardingWindow/StepPages.h"
#include "Pages/PageSwitch.h"
#include "Platform/FilePreferences.h"

#include "Support/StepsRig.h"
#include "Support/TemporaryFolder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QShortcut>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tallisk::testing {

// The program's window over a model that starts up on the step world, with the first-run window
// built as the program builds it. The computer is in the United States.
struct FirstRunWindow : StepWorld {
    QLocale locale;
    TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    std::unique_ptr<AppModel> model;
    std::unique_ptr<RootView> window;

    explicit FirstRunWindow(QSize size = QSize(1280, 820), Environment environment = {})
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        AppModel::Services services;
        services.clock = clock;
        model = std::make_unique<AppModel>(std::move(services));
        AppModel& app = *model;
        RootView::Parts parts;
        parts.page = [&app](QWidget* parent) -> QWidget* { return new PageSwitch(app, parent); };
        parts.clock = clock;
        parts.onboarding = [&app](QWidget* parent) -> QWidget* {
            return new OnboardingView(app.onboarding(), false,
                                      StepPages::factory(StepPages::portsOf(app)), parent);
        };
        window =
            std::make_unique<RootView>(app, preferences, std::move(environment), std::move(parts));
        window->resize(size);
        window->show();
        AppModel::RuntimeOpener open = [runtime = data]() -> std::shared_ptr<PageContext> {
            return runtime;
        };
        QCoro::waitFor(model->startUp(std::move(open)));
    }
    ~FirstRunWindow()
    {
        window.reset();
        model.reset();
        QLocale::setDefault(locale);
    }

    OnboardingModel& flow() const { return model->onboarding(); }
    OnboardingView* onboarding() const
    {
        return dynamic_cast<OnboardingView*>(window->onboarding());
    }
    template <typename Page> Page* page() const
    {
        return onboarding() ? dynamic_cast<Page*>(onboarding()->page()) : nullptr;
    }
    // Presses the footer's primary button once it can be pressed, and waits for the next step.
    bool next(OnboardingStep to)
    {
        auto& button = onboarding()->footer().primaryButton();
        if (!runUntil([&] { return button.isEnabled(); })) return false;
        button.click();
        return runUntil([&] { return onboarding() && onboarding()->shownStep() == to; });
    }
};

// Types `text` into a field key by key, as the keyboard would.
inline void typeInto(QLineEdit& field, const QString& text)
{
    field.setFocus();
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&field, &press);
    }
}

// A key typed in `field` as the application delivers it: the focus widget is first asked whether
// it takes the key itself (a shortcut override); if not, the window's shortcut for the key fires
// (a shortcut matches the keypad's keys without their keypad modifier) and the field never sees
// the key.
inline void pressKey(QLineEdit& field, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    field.setFocus();
    QKeyEvent override(QEvent::ShortcutOverride, key, modifiers, QStringLiteral("\r"));
    override.ignore();
    QApplication::sendEvent(&field, &override);
    if (override.isAccepted()) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QStringLiteral("\r"));
        QApplication::sendEvent(&field, &press);
        return;
    }
    for (QShortcut* shortcut : field.window()->findChildren<QShortcut*>()) {
        if (shortcut->key() == QKeySequence(key) && shortcut->isEnabled()) {
            Q_EMIT shortcut->activated();
            return;
        }
    }
}

inline void pressReturn(QLineEdit& field)
{
    pressKey(field, Qt::Key_Return, Qt::NoModifier);
}

// The keypad's Enter.
inline void pressEnter(QLineEdit& field)
{
    pressKey(field, Qt::Key_Enter, Qt::KeypadModifier);
}

inline ChoiceChip* chipWithID(const std::vector<std::pair<std::string, ChoiceChip*>>& chips,
                              const std::string& id)
{
    const auto found = std::find_if(chips.begin(), chips.end(),
                                    [&id](const auto& chip) { return chip.first == id; });
    return found == chips.end() ? nullptr : found->second;
}

} // namespace tallisk::testing
