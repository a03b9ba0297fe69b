#include "Storage/Detail/SchemaScripts.h"

namespace tallisk::schema {

const std::string_view kCoreTables = R"SQL(
CREATE TABLE app (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    store TEXT NOT NULL,
    store_id TEXT NOT NULL,
    name TEXT NOT NULL,
    label TEXT,
    is_mine INTEGER NOT NULL DEFAULT 0,
    UNIQUE (store, store_id)
);
CREATE TABLE market (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    store TEXT NOT NULL,
    country TEXT NOT NULL,
    language TEXT NOT NULL,
    storefront_id TEXT,
    enabled INTEGER NOT NULL DEFAULT 1,
    UNIQUE (store, country, language)
);
CREATE TABLE concept (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    label TEXT NOT NULL UNIQUE
);
CREATE TABLE phrase (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    concept_id INTEGER NOT NULL REFERENCES concept(id) ON DELETE CASCADE,
    market_id INTEGER NOT NULL REFERENCES market(id) ON DELETE CASCADE,
    text TEXT NOT NULL,
    UNIQUE (market_id, text)
);
CREATE TABLE tracking (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    phrase_id INTEGER NOT NULL REFERENCES phrase(id) ON DELETE CASCADE,
    since TEXT NOT NULL,
    PRIMARY KEY (app_id, phrase_id)
);
CREATE TABLE run (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    day TEXT NOT NULL,
    "trigger" TEXT NOT NULL,
    started_at DATETIME NOT NULL,
    ended_at DATETIME,
    report TEXT
);
CREATE INDEX run_day ON run(day);
CREATE TABLE observation (
    day TEXT NOT NULL,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    phrase_id INTEGER NOT NULL REFERENCES phrase(id) ON DELETE CASCADE,
    sample INTEGER NOT NULL,
    status_kind TEXT NOT NULL,
    rank INTEGER,
    rank_min INTEGER,
    rank_max INTEGER,
    detail TEXT,
    samples INTEGER,
    total_count INTEGER,
    measured_at DATETIME NOT NULL,
    source TEXT NOT NULL,
    raw_ref TEXT,
    run_id INTEGER REFERENCES run(id) ON DELETE SET NULL,
    PRIMARY KEY (day, app_id, phrase_id, sample)
);
CREATE INDEX observation_series ON observation(app_id, phrase_id, day);
CREATE TABLE serp (
    day TEXT NOT NULL,
    phrase_id INTEGER NOT NULL REFERENCES phrase(id) ON DELETE CASCADE,
    rank INTEGER NOT NULL,
    store_id TEXT NOT NULL,
    name TEXT NOT NULL,
    subtitle TEXT,
    PRIMARY KEY (day, phrase_id, rank)
);
CREATE TABLE snapshot (
    day TEXT NOT NULL,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    country TEXT NOT NULL,
    fields TEXT NOT NULL,
    taken_at DATETIME NOT NULL,
    PRIMARY KEY (day, app_id, country)
);
CREATE TABLE change_event (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    country TEXT NOT NULL,
    field TEXT NOT NULL,
    "before" TEXT,
    "after" TEXT,
    day TEXT NOT NULL
);
CREATE INDEX change_event_app ON change_event(app_id, country, day);
CREATE TABLE experiment (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    change_id INTEGER NOT NULL REFERENCES change_event(id) ON DELETE CASCADE,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    country TEXT NOT NULL,
    opened_on TEXT NOT NULL,
    verdict_on TEXT NOT NULL,
    verdict TEXT
);
CREATE TABLE popularity (
    week TEXT NOT NULL,
    country TEXT NOT NULL,
    term TEXT NOT NULL,
    popularity INTEGER NOT NULL,
    in_genre INTEGER,
    rank_in_genre INTEGER,
    fetched_at DATETIME NOT NULL,
    PRIMARY KEY (week, country, term)
);
CREATE TABLE alert (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    day TEXT NOT NULL,
    kind TEXT NOT NULL,
    subject TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL,
    created_at DATETIME NOT NULL,
    notified INTEGER NOT NULL DEFAULT 0,
    UNIQUE (day, kind, subject)
);
CREATE TABLE setting (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
CREATE TABLE canary (
    day TEXT NOT NULL,
    market TEXT NOT NULL,
    kind TEXT NOT NULL,
    passed INTEGER,
    detail TEXT NOT NULL DEFAULT '',
    checked_at DATETIME NOT NULL,
    PRIMARY KEY (day, market, kind)
);
CREATE TABLE host_day (
    day TEXT NOT NULL,
    host TEXT NOT NULL,
    state TEXT NOT NULL,
    PRIMARY KEY (day, host)
);
)SQL";

} // namespace tallisk::schema
