#pragma once

#include "Records/HistoryStatus.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {
struct Day;
}

namespace tallisk::Strings::StoreHistory {

// The traffic page: the store traffic that the history import gathered and the listing changes
// read from archived captures of the store page.

// The page's header and panels.
inline constexpr Text lead{
    "How many people see your app when they search, open its page and download it, month by "
    "month; and each version of your listing the store and the Internet Archive kept.",
    "Combien de gens voient ton app en cherchant, ouvrent sa fiche et la téléchargent, mois par "
    "mois ; et chaque version de ta fiche que le store et l'Internet Archive ont gardée."};
inline constexpr Text competitorLead{
    "Each version of this app's listing that the store and the Internet Archive kept, and when it "
    "changed.",
    "Chaque version de la fiche de cette app que le store et l'Internet Archive ont gardée, et "
    "quand elle a changé."};
inline constexpr Text appStoreSearch{"App Store Search", "Recherche App Store"};
inline constexpr Text appStoreSearchDetail{
    "Seen, opened and first downloaded from search",
    "Vue, ouverte et téléchargée pour la première fois depuis la recherche"};
inline constexpr Text noKeywordsFromApple{
    "Apple gives no keywords here: only how often people found your app by searching.",
    "Apple ne donne pas les mots-clés ici : seulement combien de fois on a trouvé ton app en "
    "cherchant."};
inline constexpr Text playListing{"Google Play Listing", "Fiche Google Play"};
inline constexpr Text playListingDetail{"Visitors and installs from the listing",
                                        "Visiteurs et installations depuis la fiche"};
inline constexpr Text searchTerms{"Search Terms", "Termes de recherche"};
inline constexpr Text termsGrouped{
    "Google groups your search terms under “Other” until enough people search each one. Your "
    "totals are above.",
    "Google range tes termes de recherche sous « Other » tant que trop peu de gens cherchent "
    "chacun. Tes totaux sont au-dessus."};

// Column titles of the month table, also those of the exported table.
inline constexpr Text month{"Month", "Mois"};
inline constexpr Text searchImpressions{"Search Impressions", "Vues en recherche"};
inline constexpr Text pageViews{"Page Views", "Pages vues"};
inline constexpr Text firstDownloads{"First Downloads", "Premiers téléchargements"};
inline constexpr Text visitors{"Visitors", "Visiteurs"};
inline constexpr Text acquisitions{"Installs", "Installations"};
// A listing change: the value before and after it.
inline constexpr Text before{"Before", "Avant"};
inline constexpr Text after{"After", "Après"};
inline constexpr Text term{"Term", "Terme"};
inline constexpr Text chartDay{"Day", "Jour"};
// Over the new value of a field that the archive shows for the first time.
inline constexpr Text added{"first seen", "première apparition"};

// The listing copies kept by the web archive.
inline constexpr Text listingChanges{"Listing Changes", "Changements de fiche"};
inline constexpr Text noChange{"The words people search with didn't change in the pages kept.",
                               "Les mots qu'on cherche n'ont pas changé dans les pages gardées."};
inline constexpr Counted noChangeSoFar{
    {"Only 1 page read so far: a change shows once a second one is read.",
     "1 seule page lue pour l'instant : un changement se voit à partir de la deuxième."},
    {"The words people search with didn't change in the {n} pages read so far.",
     "Les mots qu'on cherche n'ont pas changé dans les {n} pages lues pour l'instant."}};
inline constexpr Counted pagesKept{
    {"1 page kept by the Internet Archive", "1 page gardée par l'Internet Archive"},
    {"{n} pages kept by the Internet Archive", "{n} pages gardées par l'Internet Archive"}};
inline constexpr Text readTheRest{"Read the Rest Now", "Tout lire maintenant"};
// `since` is a day written by `date`; the count is grouped by thousands.
std::string archiveDetail(std::int64_t pages, std::string_view since);
std::string readingPages(std::int64_t read, std::int64_t total);
std::string pagesLeft(std::int64_t read, std::int64_t total);
// The help of the read button: the pages left and the minutes the archive's pace takes for them.
std::string readTheRestHelp(std::int64_t pages);

// The state line of a history source.
inline constexpr Text notYet{"Read after the next measurement.", "Lu après la prochaine mesure."};
inline constexpr Text nothingYet{"Nothing yet.", "Rien pour l'instant."};
inline constexpr Text appleNotConnected{
    "Add an App Store Connect key in Settings › Store Connections: Apple sends your search "
    "traffic since your app's first day.",
    "Ajoute une clé App Store Connect dans Réglages › Connexions aux stores : Apple envoie ton "
    "trafic de recherche depuis le premier jour de ton app."};
inline constexpr Text applePreparing{
    "Apple is preparing your history: the first files take a day or two.",
    "Apple prépare ton historique : les premiers fichiers prennent un jour ou deux."};
inline constexpr Text appleRoleMissing{
    "Only an Admin key can ask Apple for these reports. Create one in App Store Connect › Users "
    "and Access › Integrations.",
    "Seule une clé Admin peut demander ces rapports à Apple. Crée-en une dans App Store Connect › "
    "Utilisateurs et accès › Intégrations."};
inline constexpr Text playNotConnected{
    "Add your Google Play service account, then the reports' Cloud Storage address, in Settings › "
    "Store Connections.",
    "Ajoute ton compte de service Google Play, puis l'adresse Cloud Storage des rapports, dans "
    "Réglages › Connexions aux stores."};
inline constexpr Text playPermissionMissing{
    "Your service account can't read the reports yet. In the Play Console's Users and "
    "permissions, its Account permissions need “View app information and download bulk reports "
    "(read-only)”. Once given, Google often takes a few hours, sometimes a day.",
    "Ton compte de service ne peut pas encore lire les rapports. Dans Utilisateurs et "
    "autorisations de la Play Console, ses autorisations du compte doivent comprendre « Afficher "
    "les informations sur les applications et télécharger les rapports groupés (lecture "
    "seule) ». Une fois le droit donné, Google met souvent quelques heures, parfois une "
    "journée."};
inline constexpr Text archiveReading{
    "Reading the Internet Archive's pages, a few after each measurement.",
    "Lecture des pages de l'Internet Archive, quelques-unes après chaque mesure."};
inline constexpr Text archiveNoCaptures{
    "The Internet Archive never kept this page. Small apps often have none.",
    "L'Internet Archive n'a jamais gardé cette page. Les petites apps n'en ont souvent aucune."};
// The outcome of reading the archive on demand: every page read, or a reading stopped before the
// end.
inline constexpr Counted allRead{{"The page is read.", "La page est lue."},
                                 {"All {n} pages read.", "Les {n} pages sont lues."}};
std::string stoppedReading(std::int64_t done, std::int64_t total);
// `day` is written by `date`.
std::string readUpTo(std::string_view day);
// The source's name inside a failure sentence.
std::string_view name(HistorySource source);
// The sentence of a failure's short name ("offline", "server(503)", ...) for a source.
std::string failure(std::string_view code, HistorySource source);
// The one-sentence state of a source; none stored yet reads as not yet read.
std::string state(const std::optional<HistoryStatus>& status, HistorySource source);

// "5 Mar 2024"; in French the first of a month is "1er mars 2024".
std::string date(const Day& day);
// A "yyyy-MM" month as "Mar 2024"; any other text unchanged.
std::string monthName(std::string_view month);

// The Play Console reports bucket, set in the store connections of the settings.
inline constexpr Text bucketTitle{"Google Play Reports", "Rapports Google Play"};
inline constexpr Text bucketExample{"gs://pubsite_prod_…", "gs://pubsite_prod_…"};
inline constexpr Text save{"Save", "Enregistrer"};
inline constexpr Text bucketHelp{
    "In the Play Console, open Download reports › Statistics, click “Copy Cloud Storage URI” and "
    "paste it here.",
    "Dans la Play Console, ouvre Télécharger les rapports › Statistiques, clique sur « Copier "
    "l'URI Cloud Storage » et colle-la ici."};
inline constexpr Text bucketInvalid{
    "This isn't a Play Console reports address: it starts with gs://pubsite_prod_.",
    "Ce n'est pas une adresse de rapports de la Play Console : elle commence par "
    "gs://pubsite_prod_."};
inline constexpr Text bucketSaved{"Saved: read after the next measurement.",
                                  "Enregistré : lu après la prochaine mesure."};

} // namespace tallisk::Strings::StoreHistory
