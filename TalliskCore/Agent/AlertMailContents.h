#pragma once

#include "Agent/AlertMailer.h"
#include "NextSteps/NextSteps.h"
#include "Records/Day.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// What each alert mail pass holds, read from the database. The items carry facts only (app names,
// keywords, country codes, ranks, store and listing fields): the relay writes the mail. Each
// item's keys remember it once mailed, so an alert reaches the mailbox once however often the
// passes run: "alert:" and the alert row for the mails made from alert rows, "summary:" and the
// day for the day's summary.
//
// The builders keep no state; a database error is thrown unchanged and nothing partial is
// returned. Rows that do not fit (an alert without id, a subject matching no tracked app, an
// intruder no longer found...) make no item and stop nothing.
namespace AlertMailContents {

// The store problems of `today`: one item per store and problem, carrying the key of every
// hostBlocked or formatChanged alert behind it, in the order of each item's first alert.
std::vector<AlertMailer::Item> storeProblems(const TalliskDatabase& db, Day today);
// The day's rank moves of the user's apps, the biggest first; none when nothing moved.
std::optional<AlertMailer::Item> summary(const TalliskDatabase& db, Day day);
// The apps new on the user's app names, from the alerts of `day` and the day before.
std::vector<AlertMailer::Item> nameIntruders(const TalliskDatabase& db, Day day);
// The competitors' name, subtitle or short description changes, from the alerts of `day` and the
// day before; one item per alert.
std::vector<AlertMailer::Item> rivalChanges(const TalliskDatabase& db, Day day);

// The week's better keywords: at most one item per own app, from the report's better-keyword steps
// that `dismissed` (the stored put-aside steps) does not hide, each step giving its first market
// measured in the week of `day`; keyed "better:", the last complete week's first day, "|" and the
// app's id.
std::vector<AlertMailer::Item> betterKeywords(const TalliskDatabase& db, Day day,
                                              const std::optional<std::string>& dismissed,
                                              const NextSteps::Hooks& hooks = {});

// The builders as the mailer takes them.
AlertMailer::Contents standard();

} // namespace AlertMailContents

} // namespace tallisk
