#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QVariantAnimation;

namespace tallisk {

// The page area of the main window across app switches. A switch to another app rebuilds the
// content for the new app (nothing of the old one survives) and fades it in over 0.18 s (0.12 s
// with reduce motion) with no fade-out; a change of page alone changes nothing here, and neither
// does the first app coming where there was none. After a
// switch from an app, the content's own entrances are skipped (`Motion::revealsAtOnce`) until
// the user moves to another page, so the same page does not replay its entrance piece by piece.
// Pages are told apart by an identity text of the caller's. The fade is a veil of the page's
// paper laid over the new content and thinning away, which reads exactly as the content fading
// in over its background: an opacity effect on the content would hold the content's own effects
// (entrances) inside another, and Qt then keeps drawing some of them from stale pictures.
class AppSwitchFade final : public QWidget {
public:
    using Build = std::function<QWidget*(QWidget* parent)>;
    static constexpr int kFadeMilliseconds = 180;
    static constexpr int kReducedFadeMilliseconds = 120;

    AppSwitchFade(std::optional<std::string> app, std::optional<std::string> page, Build build,
                  QWidget* parent = nullptr);

    void setApp(std::optional<std::string> app);
    void setPage(std::optional<std::string> page);

    QWidget* content() const { return m_content; }
    double opacity() const;
    // Whether the content is told to skip its entrances now.
    bool revealsAtOnce() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Veil;
    void rebuild();
    void refreshReveals();

    std::optional<std::string> m_app;
    std::optional<std::string> m_page;
    Build m_build;
    // The app whose content has been faded in, and the page on which content shows at once after
    // a switch.
    std::optional<std::string> m_drawn;
    std::optional<std::string> m_quiet;
    bool m_fading = false;
    QWidget* m_content = nullptr;
    Veil* m_veil = nullptr;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace tallisk
