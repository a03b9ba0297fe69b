#pragma once

#include "Records/Calendar.h"
#include "Records/WebhookFailure.h"
#include "Strings/Text.h"

#include <chrono>
#include <string>
#include <string_view>

namespace tallisk::Strings::Webhook {

// The webhook panel of the alert settings: the address field and its buttons, the removal's
// confirmation, the line of the last delivery and the outcome lines; the message a test sends.

// `ntfyHost`: the public ntfy server that the address parser recognises.
std::string accepted(std::string_view ntfyHost);
inline constexpr Text field{"Address", "Adresse"};
inline constexpr Text save{"Save", "Enregistrer"};
inline constexpr Text saving{"Saving…", "Enregistrement…"};
inline constexpr Text test{"Send a Test", "Envoyer un test"};
inline constexpr Text testing{"Sending…", "Envoi…"};
inline constexpr Text remove{"Remove", "Retirer"};
inline constexpr Text cancel{"Cancel", "Annuler"};
inline constexpr Text removeQuestion{"Remove This Address?", "Retirer cette adresse ?"};
inline constexpr Text removeMessage{
    "Alerts will show on this computer only. You can paste the address again at any time.",
    "Les alertes ne s'afficheront plus que sur cet ordinateur. Tu pourras recoller l'adresse quand "
    "tu veux."};

// Outcomes of saving, testing and removing. `reason`: Errors::plain of the error, no full stop.
inline constexpr Text saved{"Saved: every alert goes there too from now on.",
                            "Enregistrée : chaque alerte y part aussi désormais."};
std::string saveFailed(std::string_view reason);
std::string removeFailed(std::string_view reason);
inline constexpr Text testBody{"This is a test: Ranquill’s alerts will arrive here too.",
                               "Ceci est un test : les alertes de Ranquill arriveront aussi ici."};
// `service`: the name `service()` gives.
std::string testSent(std::string_view service);
// `reason`: `noneKept` or a text of `failure()`.
std::string notSent(std::string_view reason);
inline constexpr Text noneKept{
    "no address is kept in the keyring; paste it again",
    "aucune adresse n'est gardée dans le trousseau ; colle-la de nouveau"};
// The service of the kind stored with the address, compared exactly: "slack", "discord",
// "telegram", "ntfy"; any other kind is a plain web address.
std::string_view service(std::string_view kind);

// The line of the last delivery. `when`: the text of `when()`.
inline constexpr Text nothingYet{
    "Nothing sent yet: the next alert goes there too.",
    "Rien d'envoyé pour l'instant : la prochaine alerte y part aussi."};
std::string lastSent(std::string_view when);
std::string lastFailed(std::string_view when, std::string_view reason);
// "today at 14:05", "yesterday at 23:59", "on 3 March at 09:00", in the calendar's zone.
std::string when(std::chrono::system_clock::time_point event,
                 std::chrono::system_clock::time_point now, const Calendar& calendar);

// Why a delivery failed, to follow a colon: lower case, no full stop.
std::string failure(const WebhookFailure& failure);
// Why a pasted address is not taken: a whole sentence.
std::string_view problem(WebhookAddressProblem problem);

} // namespace tallisk::Strings::Webhook
