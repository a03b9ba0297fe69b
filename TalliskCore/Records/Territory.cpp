/*
 * Translates three-letter territory codes into lower-case two-letter country codes. The pairs sit
 * in one compact text, which table() splits into a map on its first call; country() then looks
 * codes up in that map. The splitter does not check the text, so its layout must be kept exactly:
 * a colon inside each pair, one space between pairs, none at the end. Each line of the literal but
 * the last therefore ends in a space, because adjacent literals are joined without a gap.
 */
#include "Records/Territory.h"

#include "Text/ASCIIText.h"

namespace tallisk::Territory {

namespace {

// Pairs of alpha-3 and alpha-2 codes, single spaces between them, by alpha-3 code.
constexpr std::string_view kTerritoryPairs =
    "ABW:AW AFG:AF AGO:AO AIA:AI ALA:AX ALB:AL AND:AD ANT:AN ARE:AE ARG:AR ARM:AM ASM:AS "
    "ATA:AQ ATF:TF ATG:AG AUS:AU AUT:AT AZE:AZ BDI:BI BEL:BE BEN:BJ BES:BQ BFA:BF BGD:BD "
    "BGR:BG BHR:BH BHS:BS BIH:BA BLM:BL BLR:BY BLZ:BZ BMU:BM BOL:BO BRA:BR BRB:BB BRN:BN "
    "BTN:BT BVT:BV BWA:BW CAF:CF CAN:CA CCK:CC CHE:CH CHL:CL CHN:CN CIV:CI CMR:CM COD:CD "
    "COG:CG COK:CK COL:CO COM:KM CPV:CV CRI:CR CUB:CU CUW:CW CXR:CX CYM:KY CYP:CY CZE:CZ "
    "DEU:DE DJI:DJ DMA:DM DNK:DK DOM:DO DZA:DZ ECU:EC EGY:EG ERI:ER ESH:EH ESP:ES EST:EE "
    "ETH:ET FIN:FI FJI:FJ FLK:FK FRA:FR FRO:FO FSM:FM GAB:GA GBR:GB GEO:GE GGY:GG GHA:GH "
    "GIB:GI GIN:GN GLP:GP GMB:GM GNB:GW GNQ:GQ GRC:GR GRD:GD GRL:GL GTM:GT GUF:GF GUM:GU "
    "GUY:GY HKG:HK HMD:HM HND:HN HRV:HR HTI:HT HUN:HU IDN:ID IMN:IM IND:IN IOT:IO IRL:IE "
    "IRN:IR IRQ:IQ ISL:IS ISR:IL ITA:IT JAM:JM JEY:JE JOR:JO JPN:JP KAZ:KZ KEN:KE KGZ:KG "
    "KHM:KH KIR:KI KNA:KN KOR:KR KWT:KW LAO:LA LBN:LB LBR:LR LBY:LY LCA:LC LIE:LI LKA:LK "
    "LSO:LS LTU:LT LUX:LU LVA:LV MAC:MO MAF:MF MAR:MA MCO:MC MDA:MD MDG:MG MDV:MV MEX:MX "
    "MHL:MH MKD:MK MLI:ML MLT:MT MMR:MM MNE:ME MNG:MN MNP:MP MOZ:MZ MRT:MR MSR:MS MTQ:MQ "
    "MUS:MU MWI:MW MYS:MY MYT:YT NAM:NA NCL:NC NER:NE NFK:NF NGA:NG NIC:NI NIU:NU NLD:NL "
    "NOR:NO NPL:NP NRU:NR NZL:NZ OMN:OM PAK:PK PAN:PA PCN:PN PER:PE PHL:PH PLW:PW PNG:PG "
    "POL:PL PRI:PR PRK:KP PRT:PT PRY:PY PSE:PS PYF:PF QAT:QA REU:RE ROU:RO RUS:RU RWA:RW "
    "SAU:SA SDN:SD SEN:SN SGP:SG SGS:GS SHN:SH SJM:SJ SLB:SB SLE:SL SLV:SV SMR:SM SOM:SO "
    "SPM:PM SRB:RS SSD:SS STP:ST SUR:SR SVK:SK SVN:SI SWE:SE SWZ:SZ SXM:SX SYC:SC SYR:SY "
    "TCA:TC TCD:TD TGO:TG THA:TH TJK:TJ TKL:TK TKM:TM TLS:TL TON:TO TTO:TT TUN:TN TUR:TR "
    "TUV:TV TWN:TW TZA:TZ UGA:UG UKR:UA UMI:UM URY:UY USA:US UZB:UZ VAT:VA VCT:VC VEN:VE "
    "VGB:VG VIR:VI VNM:VN VUT:VU WLF:WF WSM:WS YEM:YE ZAF:ZA ZMB:ZM ZWE:ZW";

} // namespace

const std::map<std::string, std::string, std::less<>>& table()
{
    // A function-local static: C++ initialises it once, safely across threads.
    static const auto pairs = [] {
        std::map<std::string, std::string, std::less<>> made;
        std::size_t start = 0;
        // First round: start 0, the space is at 6, the pair is "ABW:AW" with its colon at 3, so
        // "ABW" maps to "aw", and start moves to 7.
        while (start < kTerritoryPairs.size()) {
            std::size_t end = kTerritoryPairs.find(' ', start);
            // The last pair has no space after it and runs to the end of the text; start then
            // passes the size and the loop ends.
            if (end == std::string_view::npos) end = kTerritoryPairs.size();
            const std::string_view pair = kTerritoryPairs.substr(start, end - start);
            const std::size_t colon = pair.find(':');
            // emplace keeps the first entry when a key repeats, so a second pair for the same
            // three-letter code would be ignored without notice.
            made.emplace(std::string(pair.substr(0, colon)),
                         lowercasedASCII(pair.substr(colon + 1)));
            start = end + 1;
        }
        return made;
    }();
    return pairs;
}

std::optional<std::string> country(std::string_view code)
{
    const auto& pairs = table();
    // The keys are upper case and compared exactly, so the code is raised first: "fra" becomes
    // "FRA" and gives "fr". "FR" stays two letters, matches no key and gives none.
    const auto found = pairs.find(uppercasedASCII(code));
    if (found == pairs.end()) return std::nullopt;
    // Returned as a copy, so the caller can change it without touching the shared table.
    return found->second;
}

} // namespace tallisk::Territory
