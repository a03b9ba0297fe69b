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

const std::string_view kStoreApps = R"SQL(
CREATE TABLE store_app (
    store TEXT NOT NULL,
    store_id TEXT NOT NULL,
    country TEXT NOT NULL,
    name TEXT NOT NULL,
    icon_url TEXT,
    rating REAL,
    rating_count INTEGER,
    seen_at DATETIME NOT NULL,
    PRIMARY KEY (store, store_id, country)
);
)SQL";

const std::string_view kProposals = R"SQL(
CREATE TABLE proposal (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    store TEXT NOT NULL,
    country TEXT NOT NULL,
    locale TEXT NOT NULL,
    created_at DATETIME NOT NULL,
    model TEXT NOT NULL,
    facts_hash TEXT NOT NULL,
    facts TEXT NOT NULL,
    fields TEXT NOT NULL,
    targets TEXT NOT NULL,
    dropped TEXT NOT NULL,
    why TEXT NOT NULL,
    findings TEXT NOT NULL,
    repaired INTEGER NOT NULL DEFAULT 0,
    input_tokens INTEGER NOT NULL,
    output_tokens INTEGER NOT NULL,
    cache_write_tokens INTEGER NOT NULL,
    cache_read_tokens INTEGER NOT NULL,
    served_by_fallback INTEGER NOT NULL DEFAULT 0,
    prepared_at DATETIME,
    prepared_detail TEXT
);
CREATE INDEX proposal_app ON proposal(app_id, locale, created_at);
)SQL";

const std::string_view kProposalRemoved = R"SQL(
ALTER TABLE proposal ADD COLUMN removed TEXT NOT NULL DEFAULT '[]';
)SQL";

const std::string_view kSuggestions = R"SQL(
CREATE TABLE suggestion (
    day TEXT NOT NULL,
    market TEXT NOT NULL,
    prefix TEXT NOT NULL,
    terms TEXT NOT NULL,
    fetched_at DATETIME NOT NULL,
    PRIMARY KEY (day, market, prefix)
);
)SQL";

const std::string_view kHistory = R"SQL(
CREATE TABLE search_traffic (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    day TEXT NOT NULL,
    territory TEXT NOT NULL,
    metric TEXT NOT NULL,
    value INTEGER NOT NULL,
    processing_date TEXT NOT NULL,
    PRIMARY KEY (app_id, day, territory, metric)
);
CREATE TABLE play_listing_traffic (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    day TEXT NOT NULL,
    traffic_source TEXT NOT NULL,
    search_term TEXT NOT NULL,
    visitors INTEGER NOT NULL,
    acquisitions INTEGER NOT NULL,
    PRIMARY KEY (app_id, day, traffic_source, search_term)
);
CREATE TABLE archived_listing (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    captured_at TEXT NOT NULL,
    address TEXT NOT NULL,
    fields TEXT NOT NULL,
    PRIMARY KEY (app_id, captured_at)
);
CREATE TABLE history_status (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    source TEXT NOT NULL,
    status TEXT NOT NULL,
    checked_at DATETIME NOT NULL,
    PRIMARY KEY (app_id, source)
);
CREATE TABLE history_file (
    source TEXT NOT NULL,
    file_id TEXT NOT NULL,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    read_at DATETIME NOT NULL,
    PRIMARY KEY (source, file_id)
);
)SQL";

const std::string_view kPopularitySource = R"SQL(
ALTER TABLE popularity ADD COLUMN source TEXT NOT NULL DEFAULT 'appleads';
)SQL";

const std::string_view kNotes = R"SQL(
CREATE TABLE concept_note (
    concept_id INTEGER PRIMARY KEY REFERENCES concept(id) ON DELETE CASCADE,
    note TEXT NOT NULL,
    updated_at DATETIME NOT NULL
);
CREATE TABLE concept_tag (
    concept_id INTEGER NOT NULL REFERENCES concept(id) ON DELETE CASCADE,
    tag TEXT NOT NULL,
    PRIMARY KEY (concept_id, tag)
);
CREATE INDEX concept_tag_tag ON concept_tag(tag);
)SQL";

const std::string_view kCharts = R"SQL(
CREATE TABLE chart_rank (
    day TEXT NOT NULL,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    country TEXT NOT NULL,
    chart TEXT NOT NULL,
    genre INTEGER NOT NULL,
    genre_name TEXT,
    rank INTEGER,
    listed INTEGER NOT NULL,
    read_at DATETIME NOT NULL,
    PRIMARY KEY (day, app_id, country, chart)
);
CREATE INDEX chart_rank_app ON chart_rank(app_id, day);
)SQL";

const std::string_view kPopularityEstimates = R"SQL(
CREATE TABLE popularity_estimate (
    store TEXT NOT NULL,
    country TEXT NOT NULL,
    term TEXT NOT NULL,
    day TEXT NOT NULL,
    value INTEGER NOT NULL,
    letters INTEGER,
    place INTEGER,
    typed TEXT,
    estimated_at DATETIME NOT NULL,
    PRIMARY KEY (store, country, term, day)
);
)SQL";

const std::string_view kTheirKeywords = R"SQL(
CREATE TABLE their_keyword_run (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    competitor TEXT NOT NULL,
    country TEXT NOT NULL,
    day TEXT NOT NULL,
    started_at DATETIME NOT NULL,
    finished_at DATETIME,
    PRIMARY KEY (app_id, competitor, country, day)
);
CREATE TABLE their_keyword (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    competitor TEXT NOT NULL,
    country TEXT NOT NULL,
    day TEXT NOT NULL,
    term TEXT NOT NULL,
    source TEXT NOT NULL,
    their_rank INTEGER,
    your_rank INTEGER,
    median_reviews INTEGER,
    reviews_known INTEGER,
    searched_at DATETIME NOT NULL,
    PRIMARY KEY (app_id, competitor, country, day, term)
);
)SQL";

const std::string_view kIconPrints = R"SQL(
CREATE TABLE icon_print (
    store TEXT NOT NULL,
    identity TEXT NOT NULL,
    print TEXT NOT NULL,
    read_at DATETIME NOT NULL,
    PRIMARY KEY (store, identity)
);
)SQL";

const std::string_view kRatingDays = R"SQL(
CREATE TABLE rating_day (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    country TEXT NOT NULL,
    day TEXT NOT NULL,
    rating REAL NOT NULL,
    rating_count INTEGER,
    exact INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (app_id, country, day)
);
-- Ratings the listings already hold, as number texts; json_extract is reached only for valid JSON.
INSERT OR IGNORE INTO rating_day (app_id, country, day, rating, rating_count, exact)
SELECT app_id, country, day, rating, rating_count, 0
FROM (
    SELECT app_id, country, day,
           CASE WHEN json_valid(fields)
                THEN CAST(json_extract(fields, '$.fields.rating') AS REAL) END AS rating,
           CASE WHEN json_valid(fields)
                THEN CAST(json_extract(fields, '$.fields.ratingCount') AS INTEGER) END AS rating_count
    FROM snapshot
)
WHERE rating > 0 AND (rating_count IS NULL OR rating_count > 0);
)SQL";

const std::string_view kReviews = R"SQL(
CREATE TABLE review (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    review_id TEXT NOT NULL,
    rating INTEGER NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    author TEXT NOT NULL,
    written_at DATETIME NOT NULL,
    country TEXT,
    language TEXT,
    reply_id TEXT,
    reply_body TEXT,
    reply_at DATETIME,
    reply_pending INTEGER NOT NULL DEFAULT 0,
    read_at DATETIME NOT NULL,
    PRIMARY KEY (app_id, review_id)
);
CREATE INDEX review_written ON review(app_id, written_at);
CREATE TABLE review_status (
    app_id INTEGER PRIMARY KEY REFERENCES app(id) ON DELETE CASCADE,
    status TEXT NOT NULL,
    checked_at DATETIME NOT NULL
);
)SQL";

const std::string_view kLocalWords = R"SQL(
CREATE TABLE local_word (
    phrase_id INTEGER PRIMARY KEY REFERENCES phrase(id) ON DELETE CASCADE,
    asked_on TEXT,
    keep INTEGER NOT NULL DEFAULT 0,
    reason TEXT NOT NULL DEFAULT '',
    words TEXT NOT NULL DEFAULT '[]',
    used_phrase_id INTEGER REFERENCES phrase(id) ON DELETE SET NULL,
    used_on TEXT
);
CREATE INDEX local_word_used ON local_word(used_phrase_id);
)SQL";

const std::string_view kNameWatch = R"SQL(
CREATE TABLE name_watch (
    day TEXT NOT NULL,
    market TEXT NOT NULL,
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    term TEXT NOT NULL,
    attempt INTEGER NOT NULL,
    rank INTEGER NOT NULL,
    store_id TEXT NOT NULL,
    name TEXT,
    is_self INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (day, market, app_id, term, rank)
);
CREATE INDEX name_watch_app ON name_watch(app_id, day);
)SQL";

const std::string_view kKeywordOpportunities = R"SQL(
CREATE TABLE keyword_opportunity (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    store TEXT NOT NULL,
    country TEXT NOT NULL,
    language TEXT NOT NULL,
    week TEXT NOT NULL,
    term_key TEXT NOT NULL,
    term TEXT NOT NULL,
    source TEXT NOT NULL,
    answered INTEGER NOT NULL DEFAULT 1,
    rank INTEGER,
    depth INTEGER NOT NULL,
    corrected TEXT,
    difficulty INTEGER,
    popularity INTEGER,
    estimated INTEGER,
    found_on TEXT NOT NULL,
    searched_at DATETIME NOT NULL,
    PRIMARY KEY (app_id, store, country, language, week, term_key)
);
CREATE INDEX keyword_opportunity_found ON keyword_opportunity(app_id, found_on);
)SQL";

const std::string_view kNiches = R"SQL(
CREATE TABLE niche_run (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    store TEXT NOT NULL,
    country TEXT NOT NULL,
    genre INTEGER NOT NULL,
    day TEXT NOT NULL,
    started_at DATETIME NOT NULL,
    ended_at DATETIME,
    ending TEXT,
    apps INTEGER,
    phrases INTEGER NOT NULL DEFAULT 0,
    searched INTEGER NOT NULL DEFAULT 0,
    scored INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX niche_run_niche ON niche_run(store, country, genre, day);
CREATE TABLE niche_phrase (
    run_id INTEGER NOT NULL REFERENCES niche_run(id) ON DELETE CASCADE,
    ordinal INTEGER NOT NULL,
    phrase TEXT NOT NULL,
    source TEXT NOT NULL,
    shared_by INTEGER NOT NULL,
    searched_at DATETIME,
    corrected TEXT,
    results INTEGER,
    reviews_known INTEGER,
    weak INTEGER,
    median_ratings INTEGER,
    difficulty INTEGER,
    average_rating REAL,
    top TEXT,
    popularity INTEGER,
    popularity_estimated INTEGER,
    score INTEGER,
    PRIMARY KEY (run_id, ordinal)
);
)SQL";

const std::string_view kAlertDismissals = R"SQL(
CREATE TABLE alert_dismissal (
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    through TEXT NOT NULL,
    dismissed_at DATETIME NOT NULL,
    PRIMARY KEY (kind, subject)
);
)SQL";

const std::string_view kAppBriefs = R"SQL(
CREATE TABLE app_brief (
    app_id INTEGER PRIMARY KEY REFERENCES app(id) ON DELETE CASCADE,
    text TEXT NOT NULL,
    updated_at DATETIME NOT NULL
);
ALTER TABLE proposal ADD COLUMN description TEXT;
)SQL";

const std::string_view kAlertEmails = R"SQL(
CREATE TABLE alert_email (
    key TEXT PRIMARY KEY,
    kind TEXT NOT NULL,
    day TEXT NOT NULL,
    outcome TEXT NOT NULL,
    at DATETIME NOT NULL
);
CREATE INDEX alert_email_day ON alert_email(day);
)SQL";

const std::string_view kNicheIdeas = R"SQL(
CREATE TABLE niche_idea (
    run_id INTEGER NOT NULL REFERENCES niche_run(id) ON DELETE CASCADE,
    ordinal INTEGER NOT NULL,
    title TEXT NOT NULL,
    phrases TEXT NOT NULL,
    why TEXT NOT NULL,
    asked_at DATETIME NOT NULL,
    PRIMARY KEY (run_id, ordinal)
);
)SQL";

const std::string_view kCompetitorApps = R"SQL(
CREATE TABLE competitor_app (
    app_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    competitor_id INTEGER NOT NULL REFERENCES app(id) ON DELETE CASCADE,
    since TEXT NOT NULL,
    PRIMARY KEY (app_id, competitor_id)
);
CREATE INDEX competitor_app_competitor ON competitor_app(competitor_id);
)SQL";

// The indexes the page reads need to stay bounded by day as the history grows. The partial
// indexes cover the finals alone: a page never asks for samples across days. A query reaches a
// partial index only when its WHERE repeats the index's condition as literals, never as bound
// values. The top-ten index carries the columns its condition fixes as well: SQLite 3.40 still
// reads them from the table otherwise, and the index would not cover the read.
const std::string_view kReadIndexes = R"SQL(
CREATE INDEX observation_final ON observation(app_id, day) WHERE sample = -1;
CREATE INDEX observation_top_ten
    ON observation(phrase_id, day, app_id, sample, status_kind, rank)
    WHERE sample = -1 AND status_kind = 'measured' AND rank <= 10;
CREATE INDEX popularity_term ON popularity(term, country, week);
)SQL";

// The best measured final of every phrase of an app, read without touching the table: ordered by
// rank within each phrase, with the day kept for the span the read asks for. Like the top-ten
// index it carries the columns its condition fixes, which SQLite would read from the table.
const std::string_view kBestRankIndex = R"SQL(
CREATE INDEX observation_best ON observation(app_id, phrase_id, rank, day, sample, status_kind)
    WHERE sample = -1 AND status_kind = 'measured';
)SQL";

// The rating pages read a few weeks of days, of one app or of all: without the first two, each read
// would walk an app's whole history (the key leads with the country) or the whole table. The
// competitor relations read the apps seen in the top ten of an app's phrases over 90 days: by day
// alone, that read looked up every result row of every phrase in the table. The overview's top-ten
// days count three months of an app's finals by outcome and rank alone, from the index.
const std::string_view kReadIndexesTwo = R"SQL(
CREATE INDEX rating_day_app_day ON rating_day(app_id, day);
CREATE INDEX rating_day_day ON rating_day(day);
CREATE INDEX serp_top_ten ON serp(phrase_id, day, store_id) WHERE rank <= 10;
CREATE INDEX observation_final_outcome
    ON observation(app_id, day, phrase_id, status_kind, rank) WHERE sample = -1;
)SQL";

// Failed searches count against a competitor's daily search budget, though no phrase is kept.
const std::string_view kTheirKeywordFailures = R"SQL(
ALTER TABLE their_keyword_run ADD COLUMN failed_searches INTEGER NOT NULL DEFAULT 0;
)SQL";

// The data mark reads the size of the tables that grow with the history, and the totals it watches
// in them, from tallies the triggers keep, rather than counting millions of rows on each read; the
// latest times come from their indexes. A row replaced on conflict fires the delete triggers only
// with recursive triggers on, which every connection sets. The last index serves the latest listing
// of one app in one country, which the key (led by the day) would find only by walking every day.
const std::string_view kRowTallies = R"SQL(
CREATE TABLE row_tally (
    name TEXT PRIMARY KEY,
    row_count INTEGER NOT NULL,
    total REAL NOT NULL
);
INSERT INTO row_tally (name, row_count, total) SELECT 'observation', count(*), total(rank) FROM observation;
INSERT INTO row_tally (name, row_count, total) SELECT 'serp', count(*), 0 FROM serp;
INSERT INTO row_tally (name, row_count, total) SELECT 'snapshot', count(*), 0 FROM snapshot;
INSERT INTO row_tally (name, row_count, total) SELECT 'popularity', count(*), 0 FROM popularity;
INSERT INTO row_tally (name, row_count, total)
SELECT 'keyword_opportunity', count(*), total(popularity) FROM keyword_opportunity;
CREATE TRIGGER observation_tally_added AFTER INSERT ON observation BEGIN
    UPDATE row_tally SET row_count = row_count + 1, total = total + coalesce(new.rank, 0)
    WHERE name = 'observation';
END;
CREATE TRIGGER observation_tally_removed AFTER DELETE ON observation BEGIN
    UPDATE row_tally SET row_count = row_count - 1, total = total - coalesce(old.rank, 0)
    WHERE name = 'observation';
END;
CREATE TRIGGER observation_tally_ranked AFTER UPDATE OF rank ON observation BEGIN
    UPDATE row_tally SET total = total - coalesce(old.rank, 0) + coalesce(new.rank, 0)
    WHERE name = 'observation';
END;
CREATE TRIGGER serp_tally_added AFTER INSERT ON serp BEGIN
    UPDATE row_tally SET row_count = row_count + 1 WHERE name = 'serp';
END;
CREATE TRIGGER serp_tally_removed AFTER DELETE ON serp BEGIN
    UPDATE row_tally SET row_count = row_count - 1 WHERE name = 'serp';
END;
CREATE TRIGGER snapshot_tally_added AFTER INSERT ON snapshot BEGIN
    UPDATE row_tally SET row_count = row_count + 1 WHERE name = 'snapshot';
END;
CREATE TRIGGER snapshot_tally_removed AFTER DELETE ON snapshot BEGIN
    UPDATE row_tally SET row_count = row_count - 1 WHERE name = 'snapshot';
END;
CREATE TRIGGER popularity_tally_added AFTER INSERT ON popularity BEGIN
    UPDATE row_tally SET row_count = row_count + 1 WHERE name = 'popularity';
END;
CREATE TRIGGER popularity_tally_removed AFTER DELETE ON popularity BEGIN
    UPDATE row_tally SET row_count = row_count - 1 WHERE name = 'popularity';
END;
CREATE TRIGGER keyword_opportunity_tally_added AFTER INSERT ON keyword_opportunity BEGIN
    UPDATE row_tally SET row_count = row_count + 1, total = total + coalesce(new.popularity, 0)
    WHERE name = 'keyword_opportunity';
END;
CREATE TRIGGER keyword_opportunity_tally_removed AFTER DELETE ON keyword_opportunity BEGIN
    UPDATE row_tally SET row_count = row_count - 1, total = total - coalesce(old.popularity, 0)
    WHERE name = 'keyword_opportunity';
END;
CREATE TRIGGER keyword_opportunity_tally_popularity
AFTER UPDATE OF popularity ON keyword_opportunity BEGIN
    UPDATE row_tally SET total = total - coalesce(old.popularity, 0) + coalesce(new.popularity, 0)
    WHERE name = 'keyword_opportunity';
END;
CREATE INDEX observation_measured_at ON observation(measured_at);
CREATE INDEX snapshot_taken_at ON snapshot(taken_at);
CREATE INDEX snapshot_app_country ON snapshot(app_id, country, day);
)SQL";

// The competitor relations look for a few apps in 90 days of the result pages of an app's
// phrases: by app and phrase, each is one seek, where the day-led index reads every result of the
// span. Led by the app, it serves no read that does not name the apps. Like the other partial
// indexes it carries the column its condition fixes.
const std::string_view kReadIndexesThree = R"SQL(
CREATE INDEX serp_top_ten_apps ON serp(store_id, phrase_id, day, rank) WHERE rank <= 10;
)SQL";

// The store history's daily totals sum every territory's figures of each day: through the keys
// alone, each row was a lookup into the table for its value, a tenth of a second on two years of
// a busy app. These indexes hold the figures themselves, so the sums read the index only.
const std::string_view kHistoryTotalsIndexes = R"SQL(
CREATE INDEX search_traffic_totals ON search_traffic(app_id, day, metric, value);
CREATE INDEX play_listing_totals ON play_listing_traffic(app_id, day, visitors, acquisitions);
)SQL";

} // namespace tallisk::schema
