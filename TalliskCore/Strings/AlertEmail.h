#pragma once

#include "Records/AlertEmailError.h"
#include "Records/AlertTopic.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Strings/Text.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::AlertEmail {

// The alerts section of the settings: where alerts go, the e-mail address in each of its states,
// the webhook row, what to send, and the preview of an alert e-mail; the status lines of the
// settings model; and the one-sentence problems of the e-mail relay.

// Section header and where alerts go.
inline constexpr Text title{"Alerts", "Alertes"};
// The short form below 2 apps, the counted one from 2 on.
std::string lead(std::int64_t apps);
inline constexpr Text whereTitle{"Where Alerts Go", "Où vont les alertes"};
inline constexpr Text notificationsTitle{"Notifications on this computer",
                                         "Notifications sur cet ordinateur"};
inline constexpr Text notificationsDetail{
    "Store problems at once; the rest in one summary a day.",
    "Les problèmes de store tout de suite ; le reste dans un seul résumé par jour."};
inline constexpr Text notificationsOff{
    "Off: nothing shows on this computer. The e-mail and the webhook still get the alerts.",
    "Coupées : rien ne s'affiche sur cet ordinateur. L'e-mail et le webhook reçoivent toujours les "
    "alertes."};

// The e-mail row, by state of the address. The texts that name the sender give Brand's address.
inline constexpr Text emailTitle{"E-mail", "E-mail"};
std::string emailNone();
inline constexpr Text add{"Add", "Ajouter"};
// In a build that names no mail relay, in place of the way to add an address.
inline constexpr Text noRelay{
    "This copy of Ranquill sends no e-mails: alerts still show on this computer.",
    "Cette copie de Ranquill n'envoie pas d'e-mails : les alertes s'affichent toujours sur cet "
    "ordinateur."};
inline constexpr Text addressField{"E-mail address", "Adresse e-mail"};
inline constexpr Text sendCode{"Send a Code", "Envoyer un code"};
inline constexpr Text sendingCode{"Sending…", "Envoi…"};
inline constexpr Text cancel{"Cancel", "Annuler"};
// `address`: where the code went.
std::string enterCode(std::string_view address);
inline constexpr Text codeField{"Code", "Code"};
inline constexpr Text verifying{"Checking…", "Vérification…"};
inline constexpr Text newCode{"Send a New Code", "Renvoyer un code"};
inline constexpr Text otherAddress{"Another Address", "Autre adresse"};
inline constexpr Text verified{"Verified", "Vérifiée"};
// `day`: the day of the confirmation in the user's calendar.
std::string verifiedOn(const Day& day);
std::string emailNote();
inline constexpr Text change{"Change", "Changer"};
inline constexpr Text remove{"Remove", "Retirer"};
inline constexpr Text removeQuestion{"Stop E-mail Alerts?", "Arrêter les alertes par e-mail ?"};
inline constexpr Text removeMessage{
    "Ranquill forgets this address and e-mails nothing more. You can add one again at any time.",
    "Ranquill oublie cette adresse et n'envoie plus rien. Tu pourras en ajouter une quand tu "
    "veux."};

// Outcome and status lines of the settings model.
inline constexpr Text confirmed{"Address confirmed: the alerts go there too from now on.",
                                "Adresse confirmée : les alertes y partent aussi désormais."};
inline constexpr Text removedNotTold{
    "Removed here. The server is told as soon as this computer reaches it.",
    "Retirée ici. Le serveur est prévenu dès que cet ordinateur le joint."};
inline constexpr Text emailPaused{"Paused: nothing is e-mailed until you turn it back on.",
                                  "En pause : rien n'est envoyé tant que tu ne le rallumes pas."};
inline constexpr Text nothingSentYet{
    "Nothing e-mailed yet: the next alert goes there too.",
    "Rien d'envoyé pour l'instant : la prochaine alerte y part aussi."};
// `when`: Webhook::when of the last e-mail sent; a full stop follows it.
std::string lastSent(std::string_view when);
// `problem`: the sentence of `problem()` for the recorded problem, which ends the line.
std::string notSent(std::string_view problem);

// The webhook row.
inline constexpr Text webhookTitle{"Slack, Discord, Telegram or ntfy",
                                   "Slack, Discord, Telegram ou ntfy"};
inline constexpr Text webhookDetail{
    "Paste the address of an incoming webhook: it gets the same alerts.",
    "Colle l'adresse d'un webhook entrant : il reçoit les mêmes alertes."};

// What to send: a switch per topic, with how often the topic is sent.
inline constexpr Text whatTitle{"What to Send", "Ce qui part"};
inline constexpr Text whatNote{
    "Each switch counts for the notifications, the e-mails and the webhook alike.",
    "Chaque interrupteur vaut pour les notifications, les e-mails et le webhook."};
std::string_view topic(AlertTopic topic);
std::string_view cadence(AlertTopic topic);

// The preview of an alert e-mail; `inEnglish` shows only under the French interface, as the
// e-mails themselves are written in English.
inline constexpr Text previewTitle{"What an E-mail Looks Like", "À quoi ressemble un e-mail"};
inline constexpr Text example{"Example", "Exemple"};
inline constexpr Text inEnglish{"The e-mails are written in English.",
                                "Les e-mails sont écrits en anglais."};

// One sentence for a failure of the relay; a refusal until a given time ends with `when` of it.
std::string problem(const AlertEmailError& error, std::chrono::system_clock::time_point now,
                    const Calendar& calendar);
// How far ahead `date` lies: "now", "in 20 seconds", "in 5 minutes", "at 14:05",
// "tomorrow at 09:00", "on 5 March at 09:00"; days and clock times in the calendar's zone.
std::string when(std::chrono::system_clock::time_point date,
                 std::chrono::system_clock::time_point now, const Calendar& calendar);

} // namespace tallisk::Strings::AlertEmail
