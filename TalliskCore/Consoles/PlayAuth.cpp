/*
 * Turns a service account's PEM key into a signed request for an access token. The PEM text is
 * reduced to DER bytes and loaded as a signing key, the key signs a JSON Web Token, and that token
 * becomes part of the form body of a POST. Nothing is sent here: the caller passes the finished
 * request to its transport and reads the answer.
 */
#include "Consoles/PlayAuth.h"

#include "Consoles/ConsoleHosts.h"
#include "Consoles/DER.h"
#include "Consoles/Detail/JWT.h"
#include "Consoles/PlayError.h"
#include "Text/Base64.h"

#include <cctype>

namespace tallisk::PlayAuth {

const std::string_view scope = consoleHosts::androidPublisherScope;
const std::string_view tokenURL = consoleHosts::googleTokenURL;

namespace {

// A fixed list rather than std::isspace, so the result does not depend on the locale and a
// negative char is harmless.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Letters, digits and "-._~" stay; every other byte is written %XX.
std::string formEncoded(std::string_view text)
{
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // std::isalnum may accept bytes above 0x7F in some locales, so the range test keeps those
        // on the escaping path.
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            out += c;
        } else if (c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: ':' is 0x3A and becomes "%3A".
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

} // namespace

SigningKey privateKey(std::string_view pem)
{
    std::string body;
    std::size_t start = 0;
    // With "<=" a text ending in a newline gives one last empty line; start then passes the size
    // and the loop ends.
    while (start <= pem.size()) {
        std::size_t end = pem.find('\n', start);
        if (end == std::string_view::npos) end = pem.size();
        const std::string_view line = pem.substr(start, end - start);
        if (!line.starts_with("-----")) {
            for (const char c : line) {
                if (!isSpace(c)) body += c;
            }
        }
        start = end + 1;
    }
    const auto der = base64Decode(body);
    if (!der) throw PlayError::unreadableKey();
    // The label is looked up in the original text, because the armour lines are no longer in the
    // body.
    const bool pkcs1 = pem.find("BEGIN RSA PRIVATE KEY") != std::string_view::npos;
    const auto rsa = pkcs1 ? std::optional<std::string>(*der) : DER::pkcs1(*der);
    if (!rsa) throw PlayError::unreadableKey();
    auto key = SigningKey::rsaPKCS1(*rsa);
    if (!key) throw PlayError::unreadableKey();
    return std::move(*key);
}

std::string assertion(const PlayServiceAccount& account, std::chrono::system_clock::time_point now,
                      std::string_view scope)
{
    const SigningKey key = privateKey(account.privateKeyPEM);
    const std::int64_t iat = jwt::issuedAt(now);
    // The expiry follows from the issue time: an iat of 1000 gives an exp of 4600.
    const std::string input =
        jwt::signingInput({{"alg", "RS256"}, {"typ", "JWT"}}, {{"aud", tokenURL},
                                                               {"exp", iat + lifetime},
                                                               {"iat", iat},
                                                               {"iss", account.clientEmail},
                                                               {"scope", scope}});
    const auto signature = key.signRS256(input);
    if (!signature) throw PlayError::unreadableKey();
    // The signature covers exactly these input bytes, so they are joined to it unchanged.
    return input + "." + base64URLEncode(*signature);
}

HTTPRequest tokenRequest(std::string_view assertion)
{
    std::string body = "grant_type=" + formEncoded("urn:ietf:params:oauth:grant-type:jwt-bearer") +
                       "&assertion=" + formEncoded(assertion);
    return HTTPRequest(std::string(tokenURL), "POST",
                       {{"Content-Type", "application/x-www-form-urlencoded"}}, std::move(body));
}

} // namespace tallisk::PlayAuth
