#pragma once

#include "OnboardingWindow/StepPorts.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tallisk {

class OnboardingModel;
class OutlineButton;
class Panel;
class WrappedText;

// Puts the offer to find local words above other content of the first-run window: a panel naming
// the countries whose tracked keywords people search in another language, what the offer costs,
// and a button that opens the local-words sheet. The panel shows only while some keyword needs a
// local word; the content below shows throughout, with no gap above it when the panel is away.
// What it reads and opens goes through `ports`: without them it never shows the panel.
class LocalWordsOffer final : public QWidget {
public:
    // The proposals of a month that the cost note names.
    static constexpr std::int64_t kProposalsPerMonth = 20;
    // The most countries named before the rest are counted.
    static constexpr std::size_t kNamed = 5;

    LocalWordsOffer(OnboardingModel& model, StepPorts ports, QWidget* parent = nullptr);

    // Replaces the content below the offer (taking ownership); none leaves nothing below.
    void setBelow(QWidget* below);
    QWidget* below() const { return m_below; }

    // Reads the countries and the quota again; a read still under way is dropped.
    void read();
    // Opens the sheet, unless the window is a picture or nothing can open it.
    void open();

    // The countries in words: all of them up to five, else the first four and how many more.
    static std::string named(const std::vector<std::string>& countries);
    // The cost line: the cost note while no quota is known, else the proposals left.
    static std::string costLine(const std::optional<AIQuota>& quota);

    const LocalWordsOfferReading& reading() const { return m_reading; }
    // The offer panel; hidden while no country needs local words.
    Panel& panel() const { return *m_panel; }
    WrappedText& note() const { return *m_note; }
    WrappedText& cost() const { return *m_cost; }
    OutlineButton& findButton() const { return *m_find; }

private:
    void show(LocalWordsOfferReading reading);
    void fill();

    OnboardingModel& m_model;
    StepPorts m_ports;
    LocalWordsOfferReading m_reading;
    // Counts the reads, so that only the latest one lands.
    std::int64_t m_reads = 0;
    Panel* m_panel;
    QWidget* m_texts;
    WrappedText* m_note = nullptr;
    WrappedText* m_cost = nullptr;
    OutlineButton* m_find;
    QPointer<QWidget> m_below;
};

} // namespace tallisk
