#!/usr/bin/env python3
"""Fails when a statement that awaits makes a temporary GCC 12 destroys twice.

GCC 12 runs the destructor of some temporaries of a full-expression that holds a `co_await` twice:
those made by aggregate initialisation (a braced list, with or without a type before it, an
aggregate default argument) and closures (a lambda that captures by value), wherever they sit in
the statement, not only in the awaited operand. A string, a container or a class with
constructors, a value a function returns and a named variable moved or copied into the call are
destroyed once. What is destroyed twice frees twice, or drops a shared count once too often.

The source cannot tell an aggregate from a class with constructors, nor a trivial capture from one
that frees, so the rule is the one that is always safe: a statement that awaits holds no braced
list and no lambda that captures anything but references and `this`; such a value is named in a
statement of its own first. A coroutine's parameters take no braced default either, since the
default is made in the caller's awaiting statement. What a lambda's body does belongs to its own
statements, each judged alone.
    scripts/check-awaits.py [source root, default: this checkout]
"""

import os
import re
import sys
from pathlib import Path

SOURCE_ENDINGS = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".tcc", ".inl"}
# What the check reads: everything written for the compiler in the tree, outside build folders.
SKIPPED_FOLDERS = {"build", ".git", "node_modules"}

TOKEN = re.compile(
    r"""(?P<raw>R"(?P<delim>[^()\\\s]{0,16})\([\s\S]*?\)(?P=delim)")
      | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
      | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
      | (?P<comment>//[^\n]*|/\*[\s\S]*?\*/)
      | (?P<preprocessor>^[ \t]*\#(?:\\\n|[^\n])*)
      | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
      | (?P<word>[A-Za-z_]\w*)
      | (?P<punct>::|->|&&|\|\||[^\s\w])
      | (?P<space>\s+)""",
    re.VERBOSE | re.MULTILINE,
)

OPENERS = {"(": ")", "[": "]", "{": "}"}
CLOSERS = {v: k for k, v in OPENERS.items()}
# Words after which a `{` opens a statement block, not a braced list.
BLOCK_WORDS = {"else", "do", "try", "const", "override", "final", "noexcept", "mutable", "volatile"}
# Words before a `(` whose parentheses hold a condition, a full-expression of its own.
# Words that begin a statement or an operand, never part of a type's name.
STATEMENT_WORDS = {"co_await", "co_return", "co_yield", "return", "throw", "case", "else", "do",
                   "new", "delete", "sizeof", "const", "constexpr", "static", "auto"}
CONDITION_WORDS = {"if", "while", "switch", "for", "catch", "constexpr"}


class Token:
    __slots__ = ("text", "line", "match")

    def __init__(self, text, line):
        self.text = text
        self.line = line
        self.match = -1


def tokens(text):
    """The file's tokens, comments and preprocessor lines left out, each literal one token."""
    found = []
    line = 1
    for m in TOKEN.finditer(text):
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        piece = m.group(0)
        if kind in ("raw", "string"):
            found.append(Token('""', line))
        elif kind == "char":
            found.append(Token("''", line))
        elif kind not in ("comment", "preprocessor", "space"):
            found.append(Token(piece, line))
        line += piece.count("\n")
    stack = []
    for i, token in enumerate(found):
        if token.text in OPENERS:
            stack.append(i)
        elif token.text in CLOSERS:
            while stack and found[stack[-1]].text != CLOSERS[token.text]:
                stack.pop()
            if stack:
                opener = stack.pop()
                found[opener].match = i
                token.match = opener
    return found


def text_at(toks, i):
    return toks[i].text if 0 <= i < len(toks) else ""


def is_word(text):
    return bool(text) and (text[0].isalpha() or text[0] == "_")


def matching_angle(toks, at, step, bound):
    """The index of the angle bracket that closes (step 1) or opens (step -1) the one at `at`, or
    `bound` when none does before it."""
    opener, closer = ("<", ">") if step > 0 else (">", "<")
    depth = 0
    j = at
    while (j <= bound) if step > 0 else (j >= bound):
        if toks[j].text == opener:
            depth += 1
        elif toks[j].text == closer:
            depth -= 1
            if depth == 0:
                return j
        j += step
    return j


def lambda_introducer(toks, i):
    """Whether the `[` at i begins a lambda rather than a subscript or an attribute."""
    before = text_at(toks, i - 1)
    if text_at(toks, i + 1) == "[" or before == "[":
        return False
    if before in (")", "]", '""') or (is_word(before) and before not in ("return", "co_return",
                                                                           "co_await", "co_yield")):
        return False
    return True


def opens_lambda_body(toks, i):
    """Whether the `{` at i is a lambda's body."""
    j = i - 1
    # A trailing return type: back over its words to the arrow.
    k = j
    while k >= 0 and (is_word(toks[k].text) or toks[k].text in ("::", "<", ">", ",", "*", "&")):
        k -= 1
    if text_at(toks, k) == "->":
        j = k - 1
    while is_word(text_at(toks, j)) and toks[j].text in ("mutable", "noexcept", "constexpr"):
        j -= 1
    if text_at(toks, j) == ")" and toks[j].match >= 0:
        j = toks[j].match - 1
        while is_word(text_at(toks, j)) and toks[j].text in ("mutable", "constexpr"):
            j -= 1
    if text_at(toks, j) == "]" and toks[j].match >= 0:
        return lambda_introducer(toks, toks[j].match)
    return False


def opens_block(toks, i):
    """Whether the `{` at i opens a statement block or a body, not a braced list."""
    before = text_at(toks, i - 1)
    if before in (";", "{", "}", ")", ":", "") or before in BLOCK_WORDS:
        return True
    # A type's or a namespace's body.
    j = i - 1
    while j >= 0 and toks[j].text not in (";", "{", "}", "(", ")", "="):
        if toks[j].text in ("class", "struct", "union", "enum", "namespace"):
            return True
        j -= 1
    return False


def statement_span(toks, at):
    """The first and last token of the full-expression that holds the `co_await` at `at`."""
    i = at - 1
    start = 0
    while i >= 0:
        text = toks[i].text
        if text in (";",):
            start = i + 1
            break
        if text in CLOSERS and toks[i].match >= 0:
            if text == "}":
                opener = toks[i].match
                if opens_block(toks, opener) and not opens_lambda_body(toks, opener):
                    start = i + 1
                    break
            i = toks[i].match - 1
            continue
        if text in OPENERS:
            if text == "{" and (opens_block(toks, i) or opens_lambda_body(toks, i)):
                start = i + 1
                break
            if text == "(" and text_at(toks, i - 1) in CONDITION_WORDS:
                start = i + 1
                break
        i -= 1
    # Forward to the statement's end: a `;`, or the closer of what holds it.
    j = start
    while j < len(toks):
        text = toks[j].text
        if text == ";":
            break
        if text in OPENERS and toks[j].match > j:
            j = toks[j].match + 1
            continue
        if text in CLOSERS:
            break
        j += 1
    return start, j - 1


def captures_by_value(toks, opener):
    """The captures of the lambda introduced at `opener` other than references and `this`."""
    close = toks[opener].match
    parts, current, depth = [], [], 0
    for t in toks[opener + 1:close]:
        if t.text in OPENERS:
            depth += 1
        elif t.text in CLOSERS:
            depth -= 1
        if t.text == "," and depth == 0:
            parts.append(current)
            current = []
        else:
            current.append(t.text)
    if current:
        parts.append(current)
    kept = []
    for part in parts:
        if part == ["&"] or part == ["this"] or part[0] == "&":
            continue
        kept.append("".join(part) if len(part) < 4 else "".join(part[:3]) + "…")
    return kept


STRUCT = re.compile(r"\b(?:struct|class)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*(?::[^;{()]*)?\{")


# A declaration that begins with a name and its parentheses, at a line's start or after a member
# list's punctuation: a constructor when the name is the type's (other names only make the set
# larger, so that fewer types count as aggregates); and a definition out of its class.
CONSTRUCTOR = re.compile(
    r"(?:^|[;{}:])[ \t]*(?:explicit\s+|constexpr\s+)*(\w+)\s*\(|\b(\w+)::(\w+)\s*\(", re.MULTILINE)


def aggregates_in(texts):
    """The names of the types the texts define without a constructor of their own: an aggregate
    is made by aggregate initialisation with parentheses too (`Rec(name)`)."""
    defined, constructed = set(), set()
    for text in texts:
        defined.update(m.group(1) for m in STRUCT.finditer(text))
        for m in CONSTRUCTOR.finditer(text):
            if m.group(1):
                constructed.add(m.group(1))
            elif m.group(2) == m.group(3):
                constructed.add(m.group(2))
    return defined - constructed


def faults_in(toks, start, end, aggregates=frozenset()):
    """(line, what) for each temporary GCC 12 destroys twice in toks[start..end]."""
    faults = []
    i = start
    while i <= end:
        text = toks[i].text
        if (text in aggregates and text_at(toks, i + 1) in ("(", "<")
                and text_at(toks, i - 1) not in (".", "->", "~", "struct", "class")):
            faults.append((toks[i].line, f"an aggregate {text}(…)"))
        if text == "[" and toks[i].match > i and lambda_introducer(toks, i):
            captured = captures_by_value(toks, i)
            if captured:
                faults.append((toks[i].line, "a closure capturing " + ", ".join(captured)))
            i = toks[i].match + 1
            continue
        if text == "{" and toks[i].match > i:
            if opens_lambda_body(toks, i):
                i = toks[i].match + 1
                continue
            j = i - 1
            while j >= start and ((is_word(toks[j].text) and toks[j].text not in STATEMENT_WORDS)
                                  or toks[j].text in ("::", "<", ">")):
                if toks[j].text == ">" and j > start:
                    # back over template arguments to their `<`
                    j = matching_angle(toks, j, -1, start)
                j -= 1
            name = "".join(t.text for t in toks[j + 1:i])
            faults.append((toks[i].line, f"a braced list {name}{{…}}" if name else "a braced list {…}"))
            i = toks[i].match + 1
            continue
        i += 1
    return faults


def braced_defaults(toks, aggregates=frozenset()):
    """(line, parameter) for each coroutine task's parameter whose default is made by aggregate
    initialisation or a braced list."""
    faults = []
    for i, token in enumerate(toks):
        if token.text != "Task" or text_at(toks, i + 1) != "<":
            continue
        # The declarator after the return type: its name, then its parameters.
        j = matching_angle(toks, i + 1, 1, len(toks) - 1) + 1
        while j < len(toks) and (is_word(toks[j].text) or toks[j].text in ("::", "~")):
            j += 1
        if text_at(toks, j) != "(" or toks[j].match < j:
            continue
        close = toks[j].match
        k = j + 1
        while k < close:
            if toks[k].text == "=" and text_at(toks, k - 1) not in ("=", "!", "<", ">"):
                m = k + 1
                while m < close and toks[m].text not in (",",):
                    if toks[m].text == "{" or (toks[m].text in aggregates
                                               and text_at(toks, m + 1) == "("):
                        faults.append((toks[k].line, "a braced default argument"))
                        break
                    if toks[m].text in OPENERS and toks[m].match > m:
                        m = toks[m].match
                    m += 1
                k = m
                continue
            if toks[k].text in OPENERS and toks[k].match > k:
                k = toks[k].match
            k += 1
    return faults


def check_text(text, aggregates=None):
    """(line, what) for each fault of one file's text; `aggregates` are the tree's aggregate
    types' names, by default those the text defines."""
    toks = tokens(text)
    if aggregates is None:
        aggregates = aggregates_in([text])
    faults = []
    seen = set()
    for i, token in enumerate(toks):
        if token.text != "co_await":
            continue
        start, end = statement_span(toks, i)
        if (start, end) in seen:
            continue
        seen.add((start, end))
        faults.extend(faults_in(toks, start, end, aggregates))
    faults.extend(braced_defaults(toks, aggregates))
    return sorted(set(faults))


def sources(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders
                            if f not in SKIPPED_FOLDERS and not f.startswith("build"))
        for name in sorted(files):
            if Path(name).suffix in SOURCE_ENDINGS:
                yield Path(folder) / name


def check(root):
    """The report's lines, one per fault, for the tree under root."""
    texts = {path: path.read_text(encoding="utf-8", errors="replace") for path in sources(root)}
    aggregates = aggregates_in(texts.values())
    lines = []
    for path, text in texts.items():
        if "co_await" not in text and "Task<" not in text:
            continue
        for line, what in check_text(text, aggregates):
            lines.append(f"{path.relative_to(root)}:{line}: {what} in a statement that awaits: "
                         "GCC 12 destroys it twice; name it in a statement of its own first")
    return lines


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[1]
    lines = check(root)
    for line in lines:
        print(line, file=sys.stderr)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
