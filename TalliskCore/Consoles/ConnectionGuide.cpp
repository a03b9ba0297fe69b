/*
 * Maps each service to the content of its guide through plain switches, and builds the steps
 * afresh on each call. steps() uses linked() for a step with a console button and plain() for one
 * without, so link and button title are set together or not at all. The raw names have one source,
 * rawValue(), which serviceFromRaw() searches backwards. Nothing is cached, so a caller that keeps
 * its steps over a change of language keeps the old texts.
 */
#include "Consoles/ConnectionGuide.h"

#include "Consoles/ConsoleHosts.h"
#include "Strings/Guide.h"

namespace tallisk::ConnectionGuide {

namespace {

Step plain(const Strings::Text& text)
{
    return Step{std::string(text()), std::nullopt, std::nullopt};
}

Step linked(const Strings::Text& text, std::string_view link, const Strings::Text& linkTitle)
{
    return Step{std::string(text()), std::string(link), std::string(linkTitle())};
}

} // namespace

std::string_view rawValue(Service service)
{
    switch (service) {
    case Service::appStoreConnect:
        return "appStoreConnect";
    case Service::googlePlay:
        return "googlePlay";
    case Service::appleAds:
        return "appleAds";
    }
    // Reached only by a value outside the enumeration. The switches have no default label, so a
    // compiler can warn when a new service lacks a case.
    return "appStoreConnect";
}

std::optional<Service> serviceFromRaw(std::string_view raw)
{
    // Compares whole names, case included: "googlePlay" is found, "googleplay" gives none. A
    // service left out of allCases would not be found either.
    for (Service service : allCases) {
        if (rawValue(service) == raw) return service;
    }
    return std::nullopt;
}

std::string_view title(Service service)
{
    switch (service) {
    case Service::appStoreConnect:
        return "App Store Connect";
    case Service::googlePlay:
        return "Google Play";
    case Service::appleAds:
        return "Apple Ads";
    }
    return {};
}

std::string_view unlocks(Service service)
{
    namespace Guide = Strings::Guide;
    switch (service) {
    case Service::appStoreConnect:
        return Guide::ascUnlocks();
    case Service::googlePlay:
        return Guide::playUnlocks();
    case Service::appleAds:
        return Guide::adsUnlocks();
    }
    return {};
}

std::vector<Step> steps(Service service)
{
    namespace Guide = Strings::Guide;
    switch (service) {
    case Service::appStoreConnect:
        return {linked(Guide::asc1, consoleHosts::appStoreConnectKeys, Guide::openASC),
                plain(Guide::asc2), plain(Guide::asc3), plain(Guide::asc4)};
    case Service::googlePlay:
        return {linked(Guide::play1, consoleHosts::cloudServiceAccounts, Guide::openCloud),
                plain(Guide::play2),
                linked(Guide::play3, consoleHosts::cloudPlayDeveloperAPI, Guide::openAPI),
                linked(Guide::play4, consoleHosts::playConsole, Guide::openPlayConsole),
                plain(Guide::play5),
                plain(Guide::play6)};
    case Service::appleAds:
        return {linked(Guide::ads1, consoleHosts::appleAdsConsole, Guide::openAppleAds),
                plain(Guide::ads2), plain(Guide::ads3), plain(Guide::ads4), plain(Guide::ads5)};
    }
    return {};
}

} // namespace tallisk::ConnectionGuide
