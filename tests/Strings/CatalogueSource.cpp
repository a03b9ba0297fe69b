/*
 * Reads the catalogue's sources as plain text and lists the English and French literals they
 * write, pair by pair. catalogueLiterals picks the files, the Lexer turns each one into tokens,
 * and readFile walks these for initialisers of Text or Counted. Nothing is compiled, so the result
 * rests on how declarations are spelled. A file that cannot be opened or split into tokens, or an
 * initialiser whose literals do not pair up, throws std::runtime_error instead of being passed
 * over.
 */
#include "CatalogueSource.h"

#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace tallisk::testing {

namespace {

// Just enough of C++'s lexical rules for the catalogue's sources: comments and preprocessor
// lines are skipped, string literals are decoded (adjacent ones joined, as the compiler does),
// everything else is an identifier, a number or one punctuation character.
struct Token {
    // The kind matters as much as the text: a literal holding "{" has the same text as a brace,
    // and only the kind keeps it from being counted as one.
    enum class Kind { identifier, literal, number, punctuation };
    Kind kind;
    std::string text;
};

// Good for one pass: tokens() moves m_at to the end and nothing sets it back, so a second call
// would return an empty list. The tokens own their text and may outlive the source.
class Lexer {
public:
    Lexer(std::string_view source, std::string file) : m_source(source), m_file(std::move(file)) {}

    std::vector<Token> tokens()
    {
        std::vector<Token> out;
        bool lineStart = true;
        while (m_at < m_source.size()) {
            const char c = m_source[m_at];
            if (c == '\n') {
                lineStart = true;
                ++m_at;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++m_at;
            } else if (lineStart && c == '#') {
                // Skipping takes the newline too, and lineStart is still true, so a directive on
                // the next line is recognised as well.
                skipPast('\n');
            } else if (startsWith("//")) {
                skipPast('\n');
                // The newline went with the comment, so the flag is set by hand; otherwise a #
                // line after "code; // note" would be read as code.
                lineStart = true;
            } else if (startsWith("/*")) {
                const auto end = m_source.find("*/", m_at + 2);
                if (end == std::string_view::npos) fail("an unclosed comment");
                m_at = end + 2;
            } else if (c == '"') {
                std::string text = literal();
                // Blanks and comments leave no token, so literals split over several lines are
                // still neighbours here: "ab" "cd" becomes one token, abcd. Kept apart, they would
                // upset the pairing in readFile.
                if (!out.empty() && out.back().kind == Token::Kind::literal)
                    out.back().text += text;
                else
                    out.push_back({Token::Kind::literal, std::move(text)});
                lineStart = false;
            } else if (c == '\'') {
                character();
                // Only a placeholder is kept, so a brace or quote inside a character literal never
                // reaches the brace counting.
                out.push_back({Token::Kind::number, "'"});
                lineStart = false;
            } else if (isASCIIDigit(c)) {
                // Digit separators ("999'499") and suffixes belong to the number.
                const std::size_t start = m_at;
                while (m_at < m_source.size() &&
                       (isASCIIAlphanumeric(m_source[m_at]) || m_source[m_at] == '.' ||
                        m_source[m_at] == '\'' || m_source[m_at] == '_'))
                    ++m_at;
                out.push_back(
                    {Token::Kind::number, std::string(m_source.substr(start, m_at - start))});
                lineStart = false;
            } else if (isASCIILetter(c) || c == '_') {
                const std::size_t start = m_at;
                while (m_at < m_source.size() &&
                       (isASCIIAlphanumeric(m_source[m_at]) || m_source[m_at] == '_'))
                    ++m_at;
                const std::string_view word = m_source.substr(start, m_at - start);
                // Prefixed literals (u8"", R"()") would be read wrongly below.
                if (m_at < m_source.size() && m_source[m_at] == '"')
                    fail("a prefixed string literal");
                out.push_back({Token::Kind::identifier, std::string(word)});
                lineStart = false;
            } else {
                // Operators are not joined: "::" gives two ':' tokens, which initialiser accepts
                // one by one.
                out.push_back({Token::Kind::punctuation, std::string(1, c)});
                ++m_at;
                lineStart = false;
            }
        }
        return out;
    }

private:
    // The offset is where reading stopped: the opening of an unclosed comment, but the end of the
    // line for an unclosed string.
    [[noreturn]] void fail(std::string_view what) const
    {
        throw std::runtime_error(m_file + ": " + std::string(what) + " at byte " +
                                 std::to_string(m_at));
    }

    bool startsWith(std::string_view text) const { return m_source.substr(m_at).starts_with(text); }

    void skipPast(char end)
    {
        const auto found = m_source.find(end, m_at);
        m_at = found == std::string_view::npos ? m_source.size() : found + 1;
    }

    // The value of `count` digits of `base` from here on (fewer when the digits stop first).
    char32_t number(int base, std::size_t count)
    {
        // Digits build up from the left: octal 101 gives 1, then 8, then 65. A digit too large for
        // the base ends the number and stays unread.
        char32_t value = 0;
        std::size_t taken = 0;
        while (taken < count && m_at < m_source.size()) {
            const auto digit = hexDigitValue(m_source[m_at]);
            if (!digit || *digit >= base) break;
            value = value * static_cast<char32_t>(base) + static_cast<char32_t>(*digit);
            ++m_at;
            ++taken;
        }
        if (taken == 0) fail("an empty numeric escape");
        return value;
    }

    // One escape sequence after its backslash, appended to `out` as the compiler stores it.
    void escape(std::string& out)
    {
        if (m_at >= m_source.size()) fail("a broken escape");
        const char c = m_source[m_at++];
        switch (c) {
        case 'n':
            out += '\n';
            return;
        case 't':
            out += '\t';
            return;
        case 'r':
            out += '\r';
            return;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
            // The switch has already consumed the first octal digit, so step back to let number()
            // read it with the others.
            --m_at;
            out += static_cast<char>(number(8, 3));
            return;
        case 'x':
            out += static_cast<char>(number(16, 2));
            return;
        case 'u':
            appendUTF8(out, number(16, 4));
            return;
        case 'U':
            appendUTF8(out, number(16, 8));
            return;
        case '\\':
        case '"':
        case '\'':
        case '?':
            out += c;
            return;
        default:
            fail(std::string("an unknown escape \\") + c);
        }
    }

    std::string literal()
    {
        ++m_at;
        std::string out;
        while (true) {
            if (m_at >= m_source.size() || m_source[m_at] == '\n') fail("an unclosed string");
            const char c = m_source[m_at++];
            // Only an unescaped quote gets here, as escape() consumes the one in \" along with its
            // backslash.
            if (c == '"') return out;
            if (c == '\\')
                escape(out);
            else
                out += c;
        }
    }

    void character()
    {
        ++m_at;
        std::string ignored;
        while (true) {
            if (m_at >= m_source.size() || m_source[m_at] == '\n') fail("an unclosed character");
            const char c = m_source[m_at++];
            if (c == '\'') return;
            // Decoded only to move past it: in '\'' the middle quote must not end the literal.
            if (c == '\\') escape(ignored);
        }
    }

    // A view, not a copy: the source must outlive the Lexer.
    std::string_view m_source;
    std::string m_file;
    std::size_t m_at = 0;
};

bool isPunctuation(const Token& token, char c)
{
    return token.kind == Token::Kind::punctuation && token.text.size() == 1 && token.text[0] == c;
}

bool isWord(const Token& token, std::string_view word)
{
    return token.kind == Token::Kind::identifier && token.text == word;
}

// Where the initialiser of the declaration whose type names Text or Counted at `at` opens, and the
// declared name; none when the tokens there are no such declaration (a parameter, a reference bound
// to an expression, a function, an alias of another text).
std::optional<std::pair<std::size_t, std::string>> initialiser(const std::vector<Token>& tokens,
                                                               std::size_t at)
{
    // The last identifier before the brace is the declared name. In "array<Text, 3> names{" the
    // comma, the 3 and the > are passed over as parts of the type, and names remains.
    std::string name;
    for (std::size_t i = at + 1; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (isPunctuation(token, '{')) return std::pair{i, name};
        if (isPunctuation(token, '=')) {
            if (i + 1 < tokens.size() && isPunctuation(tokens[i + 1], '{'))
                return std::pair{i + 1, name};
            return std::nullopt;
        }
        if (token.kind == Token::Kind::identifier) {
            name = token.text;
            continue;
        }
        const bool partOfType = token.kind == Token::Kind::number || isPunctuation(token, '&') ||
                                isPunctuation(token, '<') || isPunctuation(token, '>') ||
                                isPunctuation(token, ',') || isPunctuation(token, ':') ||
                                isPunctuation(token, '[') || isPunctuation(token, ']');
        // An opening parenthesis ends the search here, so the body of a function returning Text is
        // not taken for an initialiser.
        if (!partOfType) return std::nullopt;
    }
    return std::nullopt;
}

std::string contents(const std::filesystem::path& file)
{
    // Binary mode keeps the bytes as stored, so the offsets in error messages match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void readFile(const std::filesystem::path& file, std::vector<CatalogueLiteral>& out)
{
    const std::string source = contents(file);
    const std::string name = file.filename().string();
    const std::vector<Token> tokens = Lexer(source, name).tokens();
    // Inside parentheses a Text is a parameter, never a text of its own.
    int parentheses = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (isPunctuation(tokens[i], '(')) ++parentheses;
        if (isPunctuation(tokens[i], ')')) --parentheses;
        const bool textType = isWord(tokens[i], "Text") || isWord(tokens[i], "Counted");
        // The definitions of the types themselves hold no text.
        if (!textType || parentheses > 0 ||
            (i > 0 && (isWord(tokens[i - 1], "struct") || isWord(tokens[i - 1], "class"))))
            continue;
        const auto found = initialiser(tokens, i);
        if (!found) continue;
        const auto& [open, declared] = *found;
        std::vector<std::string> literals;
        // Nested braces are counted so that a list of pairs is read to its outer end: {{"a", "b"},
        // {"c", "d"}} goes 1, 2, 1, 2, 1, 0 and yields four literals.
        int depth = 0;
        std::size_t end = open;
        for (; end < tokens.size(); ++end) {
            if (isPunctuation(tokens[end], '{')) ++depth;
            if (isPunctuation(tokens[end], '}') && --depth == 0) break;
            if (tokens[end].kind == Token::Kind::literal) literals.push_back(tokens[end].text);
        }
        const std::string where = name + ": " + declared;
        // Order alone tells the languages apart, English first. One literal too few would shift
        // every later pair, so an odd count stops the reading.
        if (literals.empty() || literals.size() % 2 != 0)
            throw std::runtime_error(where + ": the texts are not pairs of English and French");
        for (std::size_t pair = 0; pair < literals.size(); pair += 2) {
            const std::string suffix =
                literals.size() > 2 ? " #" + std::to_string(pair / 2 + 1) : std::string();
            out.push_back({where + suffix, literals[pair], literals[pair + 1]});
        }
        // Go on from the closing brace, so that a Text named inside the initialiser is not read as
        // another declaration.
        i = end;
    }
}

} // namespace

std::vector<CatalogueLiteral> catalogueLiterals(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the list, and which bad file is reported
    // first, the same on each run. Subfolders are not entered.
    std::sort(files.begin(), files.end());
    std::vector<CatalogueLiteral> literals;
    for (const auto& file : files)
        readFile(file, literals);
    return literals;
}

} // namespace tallisk::testing
