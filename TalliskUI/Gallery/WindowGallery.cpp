#include "WindowGallery.h"

#include "AppModel/AppModel.h"
#include "GalleryKit.h"
#include "Theme/Panel.h"
#include "Platform/FilePreferences.h"
#include "Strings/Notice.h"
#include "Pages/PageSwitch.h"
#include "Window/RootView.h"
#include "Work/ModelClock.h"

#include <QPointer>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

namespace tallisk {

namespace {

TrackedApp windowGalleryApp(std::int64_t id, Store store, std::string storeID, std::string name)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.storeID = std::move(storeID);
    app.name = std::move(name);
    app.isMine = true;
    return app;
}

// Preferences in a temporary folder that lasts as long as they do.
struct GalleryPreferences {
    QTemporaryDir folder;
    FilePreferences preferences{folder.filePath("preferences.json").toStdString()};
};

std::shared_ptr<Preferences> galleryPreferences()
{
    auto held = std::make_shared<GalleryPreferences>();
    return {held, &held->preferences};
}

// The page owns the model the window shows, and makes room for the whole window in the gallery's
// own.
class WindowGalleryPage final : public QWidget {
public:
    explicit WindowGalleryPage(QWidget* parent)
        : QWidget(parent),
          m_model(AppModel::Services{nullptr, std::make_shared<SystemModelClock>(), nullptr})
    {
        Product habits;
        habits.id = "mine|Habit Garden";
        habits.name = "Habit Garden";
        habits.isMine = true;
        habits.ios = windowGalleryApp(1, Store::appStore, "1000001", "Habit Garden");
        habits.android =
            windowGalleryApp(2, Store::googlePlay, "com.example.habits", "Habit Garden");
        Product tides;
        tides.id = "mine|Quiet Tides";
        tides.name = "Quiet Tides";
        tides.isMine = true;
        tides.ios = windowGalleryApp(3, Store::appStore, "1000003", "Quiet Tides");
        m_model.setProducts({habits, tides});
        m_model.setAppPhraseCounts({{1, 18}, {2, 6}, {3, 4}});
        m_model.setLastProductID(habits.id);
        m_model.setPage(Page::keywordTable());
        m_model.setKeywordReturn(Page::keywordTable());
        m_model.setPage(Page::keyword(1, 7));

        MeasuringProblem measuring;
        measuring.kind = MeasuringProblem::Kind::silent;
        measuring.fix = MeasuringFix{MeasuringFix::Case::measureNow, {}};
        m_model.setMeasuringProblem(measuring);
        m_model.mutate<AppModel::Prop::problems>([](auto& problems) {
            problems["keyword"] = Strings::Notice::readFailed("the disk is full");
        });

        RootView::Parts parts;
        parts.page = [](const ScreenContext& context, QWidget* page) {
            return new PageSwitch(context, page);
        };
        parts.openSettings = [] {};
        auto* page = new GalleryKit::Page(this);
        const auto card = GalleryKit::panelColumn(page);
        auto* window = new RootView(m_model, galleryPreferences(), processEnvironment(),
                                    std::move(parts), card.body);
        m_window = window;
        window->setWindowFlags(Qt::Widget);
        window->setFixedSize(window->openingSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)));
        card.column->addWidget(window);
        page->column()->addWidget(card.panel);
        page->column()->addStretch(1);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page);
        // Set without its expiry, so that the picture catches it whenever it is taken.
        m_model.setNotice(Strings::Notice::copied(3));
    }

    // The window refers to the model: it goes while the model stands.
    ~WindowGalleryPage() override { delete m_window; }

protected:
    void showEvent(QShowEvent* event) override
    {
        // The gallery's window grows to hold the whole main window.
        QWidget* top = window();
        const QSize whole = sizeHint();
        if (top != this && top->width() < whole.width() + 40)
            top->resize(whole.width() + 40, whole.height() + 40);
        QWidget::showEvent(event);
    }

private:
    AppModel m_model;
    QPointer<RootView> m_window;
};

} // namespace

QWidget* windowGalleryPage(QWidget* parent)
{
    return new WindowGalleryPage(parent);
}

} // namespace tallisk
