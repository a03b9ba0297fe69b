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
default is made in the caller's awaiting statement: a coroutine is a function or lambda whose
return type is a task (written before its name, after its parameters, or as an alias of one) or
whose body awaits. `co_yield` is judged as `co_await` is. What a lambda's body does belongs to its
own statements, each judged alone.

A name made with parentheses may be an aggregate the source does not spell: a template's parameter
(`T(s)`, which is an aggregate when the template is given one) and `decltype(x)(s)` where `x` is
declared as an aggregate, as a template's parameter or as what the check cannot read. Digraphs
(`<%` `%>` `<:` `:>` `%:`) and the alternative tokens (`bitand`, `and`, ...) are read as the
punctuators they spell.

A macro is read as what it stands for: a statement that uses one that awaits is an awaiting
statement, one that uses a macro holding a braced list, a closure or an aggregate holds them, and
the statements of a macro's own body are judged as any other. A name made with parentheses is
looked up as the compiler does, from the scope it is written in, outward, through type aliases:
an aggregate somewhere else that has its name (or a class with constructors that does) changes
nothing.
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
      | (?P<preprocessor>^[ \t]*(?:\#|%:)(?:\\\n|[^\n])*)
      | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
      | (?P<word>[A-Za-z_]\w*)
      | (?P<digraph><%|%>|<:(?!:[^:>])|:>)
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
    __slots__ = ("text", "line", "match", "templates")

    def __init__(self, text, line):
        self.text = text
        self.line = line
        self.match = -1
        self.templates = frozenset()  # the template parameters named where the token stands


DEFINE = re.compile(r"[ \t]*(?:#|%:)[ \t]*define[ \t]+(\w+)(\([^)]*\))?(.*)", re.DOTALL)
# The other spellings of punctuators, read as the compiler reads them: `Rec<%s%>` is `Rec{s}`,
# `[bitand x]` captures by reference.
DIGRAPHS = {"<%": "{", "%>": "}", "<:": "[", ":>": "]"}
ALTERNATIVES = {"and": "&&", "or": "||", "not": "!", "bitand": "&", "bitor": "|", "xor": "^",
                "compl": "~", "and_eq": "&=", "or_eq": "|=", "xor_eq": "^=", "not_eq": "!="}


class Macro:
    __slots__ = ("name", "line", "body")

    def __init__(self, name, line, body):
        self.name = name
        self.line = line
        self.body = body


def tokens(text, macros=None):
    """The file's tokens, comments and preprocessor lines left out, each literal one token; each
    `#define` goes to `macros` (when given), its body's tokens on the directive's line."""
    found = []
    line = 1
    for m in TOKEN.finditer(text):
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        piece = m.group(0)
        if kind in ("raw", "string"):
            found.append(Token('""', line))
        elif kind == "char":
            found.append(Token("''", line))
        elif kind == "preprocessor" and macros is not None:
            define = DEFINE.match(piece)
            if define:
                body = tokens(" " + define.group(3).replace("\\\n", " "))
                for token in body:
                    token.line = line
                macros.append(Macro(define.group(1), line, body))
        elif kind == "digraph":
            found.append(Token(DIGRAPHS[piece], line))
        elif kind == "word" and piece in ALTERNATIVES:
            found.append(Token(ALTERNATIVES[piece], line))
        elif kind not in ("comment", "preprocessor", "space"):
            found.append(Token(piece, line))
        line += piece.count("\n")
    match_brackets(found)
    mark_template_parameters(found)
    return found


def match_brackets(found):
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


def mark_template_parameters(found):
    """Gives each token the names of the template parameters of the templates it is in: from a
    `template <…>` head to the end of the declaration it heads (its body's closing brace)."""
    for i, token in enumerate(found):
        # `template <…>`, or a lambda's own `[…]<…>`.
        if text_at(found, i + 1) != "<" or not (token.text == "template" or (
                token.text == "]" and token.match >= 0 and lambda_introducer(found, token.match))):
            continue
        close = matching_angle(found, i + 1, 1, len(found) - 1)
        names, part, depth = set(), [], 0
        for t in found[i + 2:close + 1]:
            if t.text in ("<", "(", "[", "{"):
                depth += 1
            elif t.text in (">", ")", "]", "}") and depth > 0:
                depth -= 1
            elif t.text in (",", ">") and depth == 0:
                kept = part[:part.index("=")] if "=" in part else part
                if len(kept) >= 2 and is_word(kept[-1]) and kept[-1] not in ("typename", "class"):
                    names.add(kept[-1])
                part = []
                continue
            part.append(t.text)
        if not names:
            continue
        j = close + 1
        while j < len(found) and found[j].text not in (";", "{"):
            j = found[j].match + 1 if found[j].text in ("(", "[") and found[j].match > j else j + 1
        end = found[j].match if j < len(found) and found[j].text == "{" and found[j].match > j \
            else j
        for k in range(close + 1, min(end + 1, len(found))):
            found[k].templates = found[k].templates | names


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
    # A function's body after its trailing return type.
    j = i - 1
    while j >= 0 and (is_word(toks[j].text) or toks[j].text[0].isdigit()
                      or toks[j].text in ("::", "<", ">", ",", "*", "&", "&&")):
        j -= 1
    if text_at(toks, j) == "->":
        j -= 1
        while text_at(toks, j) in QUALIFIERS:
            j -= 1
        if text_at(toks, j) == ")":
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


# Words before a `(` that make no declarator of it.
KEYWORDS = {"if", "while", "switch", "for", "catch", "return", "co_return", "co_await", "co_yield",
            "sizeof", "alignof", "alignas", "decltype", "noexcept", "requires", "throw", "static_assert",
            "operator", "new", "delete", "typeid", "static_cast", "const_cast", "reinterpret_cast",
            "dynamic_cast"}
# What may follow a function's parameters before its trailing return type, its body or its end.
QUALIFIERS = {"const", "volatile", "noexcept", "override", "final", "mutable", "constexpr",
              "consteval", "&", "&&", "throw"}
AWAITS = {"co_await", "co_yield"}


def qualified_before(toks, i):
    """The words of the qualified name ending at the word at i (`a::b::c`), and where it starts; a
    leading `::` is kept as an empty first word."""
    words, j = [toks[i].text], i
    while text_at(toks, j - 1) == "::":
        if is_word(text_at(toks, j - 2)):
            words.insert(0, toks[j - 2].text)
            j -= 2
        else:
            words.insert(0, "")
            j -= 1
            break
    return words, j


def head_of(toks, i):
    """The first token of what stands before the `{` at i in its statement: back to a `;`, a brace
    or the opener that holds it, over whole bracketed groups."""
    j = i - 1
    while j >= 0:
        text = toks[j].text
        if text in (";", "{", "}", "(", "["):
            break
        if text in (")", "]") and 0 <= toks[j].match < j:
            j = toks[j].match - 1
            continue
        j -= 1
    return j + 1


def depth_zero(toks, start, end):
    """The indices in [start, end) outside any bracket or template argument list, each bracket's
    opener kept."""
    kept, j = [], start
    end = min(end, len(toks))
    while j < end:
        text = toks[j].text
        if text in OPENERS and toks[j].match > j:
            kept.append(j)
            j = toks[j].match + 1
            continue
        if text == "<":
            j = matching_angle(toks, j, 1, end - 1) + 1
            continue
        kept.append(j)
        j += 1
    return kept


def brace_kind(toks, i):
    """What the `{` at i opens, and the words it adds to the scope names are looked up from:
    ("namespace", words), ("class", words), ("function", the qualifiers of a definition written
    out of its class) or ("other", [])."""
    head = head_of(toks, i)
    top = depth_zero(toks, head, i)
    texts = [toks[j].text for j in top]
    if "namespace" in texts:
        at = texts.index("namespace")
        return "namespace", [t for t in texts[at + 1:] if is_word(t) and t != "inline"]
    if "=" in texts or "enum" in texts:
        return "other", []
    keys = [n for n, t in enumerate(texts) if t in ("class", "struct", "union")]
    if keys:
        words = [t for t in texts[keys[-1] + 1:] if t not in ("[", "(", "alignas")]
        name = []
        for n, t in enumerate(words):
            if is_word(t) and (n == 0 or words[n - 1] == "::"):
                name.append(t)
            elif t != "::":
                break
        return ("class", name) if name and name[-1] != "final" else ("other", [])
    for j in top:
        if toks[j].text == "(" and is_word(text_at(toks, j - 1)) and toks[j - 1].text not in KEYWORDS:
            words, _ = qualified_before(toks, j - 1)
            return "function", [w for w in words[:-1] if w]
    return "other", []


class Tree:
    """What the check knows of the whole tree: its class types by their qualified names (each an
    aggregate or not), its type aliases (a task's among them) and its macros."""

    def __init__(self):
        self.types = {}        # qualified name -> {file: whether an aggregate}
        self.aliases = {}      # qualified name -> {file: (scope, target)}
        self.macros = {}       # name -> [Macro]
        self.summaries = None  # name -> (awaits, [(line, what)])
        self.parsed = {}       # file -> (text, its tokens, each token's scope, its macros)
        self.by_last = None    # a qualified name's last word -> the names
        self.looked_up = {}

    def tokens_of(self, text, file=None):
        """The file's tokens, each one's scope and the file's macros, as read."""
        known = self.parsed.get(file)
        if not known or known[0] is not text:
            self.read(text, file)
        return self.parsed[file][1:]

    def read(self, text, file=None):
        """Adds one file's types, aliases and macros; its tokens and each token's scope."""
        macros = []
        toks = tokens(text, macros)
        for macro in macros:
            self.macros.setdefault(macro.name, []).append(macro)
        self.summaries, self.by_last, self.looked_up = None, None, {}
        scope_at = [()] * len(toks)
        stack = [((), len(toks))]
        for i, token in enumerate(toks):
            while len(stack) > 1 and i > stack[-1][1]:
                stack.pop()
            scope = stack[-1][0]
            scope_at[i] = scope
            if token.text == "{" and token.match > i:
                kind, words = brace_kind(toks, i)
                if kind == "class":
                    self.types.setdefault(scope + tuple(words), {})[file] = not self.constructed(
                        toks, i, words[-1])
                stack.append((scope + tuple(words), token.match))
            elif token.text == "using" and is_word(text_at(toks, i + 1)) and \
                    text_at(toks, i + 2) == "=":
                self.alias(toks, i + 3, scope, toks[i + 1].text, file)
            elif token.text == "using" and text_at(toks, i + 1) not in ("namespace", "enum"):
                # A using-declaration: the name it brings is an alias of what it names.
                end = i + 1
                while text_at(toks, end) == "::" or is_word(text_at(toks, end)):
                    end += 1
                if text_at(toks, end) == ";" and end - i > 2 and is_word(toks[end - 1].text):
                    self.alias(toks, i + 1, scope, toks[end - 1].text, file, end)
            elif token.text == "typedef":
                end = i + 1
                while end < len(toks) and toks[end].text != ";":
                    end = toks[end].match + 1 if toks[end].text in OPENERS and toks[end].match > end \
                        else end + 1
                if is_word(text_at(toks, end - 1)):
                    self.alias(toks, i + 1, scope, toks[end - 1].text, file, end - 1)
        self.parsed[file] = (text, toks, scope_at, macros)

    def alias(self, toks, start, scope, name, file, end=None):
        if end is None:
            end = start
            while end < len(toks) and toks[end].text != ";":
                end += 1
        target = [j for j in depth_zero(toks, start, end) if is_word(toks[j].text)
                  and toks[j].text not in ("typename", "const", "struct", "class", "volatile")]
        if not target:
            return
        words, _ = qualified_before(toks, target[-1])
        self.aliases.setdefault(scope + (name,), {})[file] = (scope, tuple(words))

    @staticmethod
    def constructed(toks, opener, name):
        """Whether the class body at `opener` declares a constructor of `name` or inherits one."""
        j = opener + 1
        while j < toks[opener].match:
            text = toks[j].text
            if text == "{" and toks[j].match > j:
                j = toks[j].match + 1
                continue
            # A declaration's start: after a member, an access label, a specifier or a template
            # head, not a type's argument (`std::function<Rec(int)>`).
            if text == name and text_at(toks, j + 1) == "(" and text_at(toks, j - 1) in (
                    ";", "{", "}", ":", ")", ">", "]", "explicit", "constexpr", "consteval",
                    "inline"):
                return True
            if text == "using" and text_at(toks, j + 1) != name:
                k = j + 1
                while k + 2 < len(toks) and toks[k + 1].text == "::":
                    if toks[k + 2].text == toks[k].text and text_at(toks, k + 3) == ";":
                        return True
                    k += 2
            j += 1
        return False

    def named(self, scope, words, file):
        """What `words` names looked up from `scope`, as the compiler does: the nearest enclosing
        scope that has the name, the file's own definitions before the others'; for a name none of
        them has (one brought in by a using-directive), every type and alias of the tree named so.
        A list of (file, whether an aggregate, None) for types and (file, scope, target) for
        aliases."""
        if words and words[0] == "":
            scopes, words = [()], words[1:]
        else:
            scopes = [scope[:k] for k in range(len(scope), -1, -1)]
        words = tuple(words)
        if not words:
            return []
        for mine in (True, False):
            for outer in scopes:
                key = outer + words
                found = [(f, v, None) for f, v in self.types.get(key, {}).items()
                         if (f == file) == mine]
                found += [(f, s, t) for f, (s, t) in self.aliases.get(key, {}).items()
                          if (f == file) == mine]
                if found:
                    return found
        if self.by_last is None:
            self.by_last = {}
            for key in list(self.types) + list(self.aliases):
                self.by_last.setdefault(key[-1], set()).add(key)
        found = []
        for key in self.by_last.get(words[-1], ()):
            if key[-len(words):] == words:
                found += [(f, v, None) for f, v in self.types.get(key, {}).items()]
                found += [(f, s, t) for f, (s, t) in self.aliases.get(key, {}).items()]
        return found

    def aggregate(self, scope, words, file=None):
        """Whether the type named `words`, looked up from `scope`, is an aggregate (or an alias
        of one)."""
        key = ("aggregate", scope, tuple(words), file)
        if key not in self.looked_up:
            self.looked_up[key] = False  # an alias of itself names no aggregate
            self.looked_up[key] = any(
                value if target is None else self.aggregate(value, list(target), f)
                for f, value, target in self.named(scope, words, file))
        return self.looked_up[key]

    def task(self, scope, words, file=None):
        """Whether the type named `words`, looked up from `scope`, is a coroutine's task (or an
        alias of one)."""
        if words[-1] == "Task":
            return True
        key = ("task", scope, tuple(words), file)
        if key not in self.looked_up:
            self.looked_up[key] = False
            self.looked_up[key] = any(
                target is not None and self.task(value, list(target), f)
                for f, value, target in self.named(scope, words, file))
        return self.looked_up[key]

    def summary(self, name):
        """(whether the macro awaits, the temporaries it makes where it is used)."""
        if self.summaries is None:
            self.summaries = {}
        if name in self.summaries:
            return self.summaries[name]
        self.summaries[name] = (False, [])  # a macro that names itself adds nothing more
        awaits, made = False, []
        for macro in self.macros[name]:
            body = macro.body
            awaits = awaits or any(t.text in AWAITS for t in body)
            # A body of statements brings its blocks to no expression; a body that is one brace
            # is a braced list.
            statements = any(t.text == ";" for t in body)
            made += [(macro.line, what) for _, what in
                     faults_in(body, 0, len(body) - 1, self, [()] * len(body), skip_blocks=statements)]
            for t in body:
                if t.text in self.macros and t.text != name:
                    their_awaits, theirs = self.summary(t.text)
                    awaits = awaits or their_awaits
                    made += [(macro.line, what) for _, what in theirs]
        self.summaries[name] = (awaits, made)
        return self.summaries[name]

    def awaits_at(self, toks, i):
        text = toks[i].text
        return text in AWAITS or (text in self.macros and self.summary(text)[0])


def faults_in(toks, start, end, tree, scope_at, file=None, skip_blocks=False):
    """(line, what) for each temporary GCC 12 destroys twice in toks[start..end]."""
    faults = []
    i = start
    while i <= end:
        text = toks[i].text
        if is_word(text) and text_at(toks, i + 1) in ("(", "<"):
            words, first = qualified_before(toks, i)
            after = matching_angle(toks, i + 1, 1, end) + 1 if text_at(toks, i + 1) == "<" else i + 1
            if (text_at(toks, after) == "(" and text not in KEYWORDS
                    and text_at(toks, first - 1) not in (".", "->", "~", "struct", "class")
                    and tree.aggregate(scope_at[i], words, file)):
                faults.append((toks[i].line, f"an aggregate {'::'.join(words)}(…)"))
            # A template's parameter may be given an aggregate: `T(s)` initialises it then.
            elif (text_at(toks, after) == "(" and words[0] in toks[i].templates
                  and text_at(toks, first - 1) not in (".", "->", "~")):
                faults.append((toks[i].line, f"a {'::'.join(words)}(…) of a template's parameter, "
                                             "which may be an aggregate"))
        if text == "decltype" and text_at(toks, i + 1) == "(" and toks[i + 1].match > i \
                and text_at(toks, toks[i + 1].match + 1) == "(":
            operand = toks[i + 1:toks[i + 1].match + 1]
            if decltype_may_be_aggregate(toks, i, tree, scope_at, file):
                faults.append((toks[i].line,
                               f"a decltype{''.join(t.text for t in operand)}(…) of a type that "
                               "may be an aggregate"))
        if text in tree.macros and text not in AWAITS:
            faults += [(toks[i].line, f"{what} (from the macro {text})")
                       for _, what in tree.summary(text)[1]]
        if text == "[" and toks[i].match > i and lambda_introducer(toks, i):
            captured = captures_by_value(toks, i)
            if captured:
                faults.append((toks[i].line, "a closure capturing " + ", ".join(captured)))
            i = toks[i].match + 1
            continue
        if text == "{" and toks[i].match > i:
            if opens_lambda_body(toks, i) or (skip_blocks and opens_block(toks, i)):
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


def declaration_before(toks, at, name):
    """The type words of the nearest declaration of `name` before `at` (a local or a parameter)
    and whether it declares a pointer or a reference, or None."""
    for k in range(at - 1, -1, -1):
        if toks[k].text != name or text_at(toks, k + 1) not in (",", ")", "=", ";", "{"):
            continue
        j, indirect = k - 1, False
        while text_at(toks, j) in ("const", "volatile", "&", "&&", "*"):
            indirect = indirect or toks[j].text != "const"
            j -= 1
        if text_at(toks, j) == ">":
            j = matching_angle(toks, j, -1, 0) - 1
        if not is_word(text_at(toks, j)) or toks[j].text in KEYWORDS | STATEMENT_WORDS - {"auto"}:
            continue
        words, first = qualified_before(toks, j)
        if text_at(toks, first - 1) in (".", "->"):
            continue
        return words, indirect
    return None


def decltype_may_be_aggregate(toks, at, tree, scope_at, file):
    """Whether `decltype(…)(…)` at `at` may make an aggregate: the operand is a name declared as
    an aggregate, a template's parameter or a type the check cannot read (`auto`, or no
    declaration in the file)."""
    opener = at + 1
    operand = toks[opener + 1:toks[opener].match]
    if len(operand) != 1 or not is_word(operand[0].text):
        return True
    declared = declaration_before(toks, at, operand[0].text)
    if declared is None:
        return True
    words, indirect = declared
    if indirect:
        return False
    if words[0] in toks[at].templates or words[-1] in ("auto", "decltype"):
        return True
    return tree.aggregate(scope_at[at], words, file)


def after_parameters(toks, close):
    """The first token after a parameter list's qualifiers, and the index of the `->` of its
    trailing return type when it has one (or -1)."""
    j = close + 1
    while text_at(toks, j) in QUALIFIERS:
        j = toks[j + 1].match + 1 if text_at(toks, j + 1) == "(" and toks[j + 1].match > j else j + 1
    if text_at(toks, j) != "->":
        return j, -1
    arrow = j
    j += 1
    while j < len(toks) and toks[j].text not in ("{", ";", "=", "requires"):
        j = matching_angle(toks, j, 1, len(toks) - 1) + 1 if toks[j].text == "<" else j + 1
    return min(j, len(toks)), arrow


def names_task(toks, start, end, tree, scope, file):
    """Whether the type in toks[start..end) is a task: its outermost name is one."""
    top = [j for j in depth_zero(toks, start, end) if is_word(toks[j].text)]
    return bool(top) and tree.task(scope, qualified_before(toks, top[-1])[0], file)


def is_coroutine(toks, opener, tree, scope_at, file=None):
    """Whether the `(` at opener holds the parameters of a coroutine: one that returns a task,
    before its name or after its parameters, or whose body awaits or returns with `co_return`."""
    close = toks[opener].match
    before = text_at(toks, opener - 1)
    scope = scope_at[opener]
    if before == "]":
        declarator = True
    elif is_word(before) and before not in KEYWORDS:
        declarator = True
        _, first = qualified_before(toks, opener - 1)
        k = first - 1
        if text_at(toks, k) == ">":
            k = matching_angle(toks, k, -1, 0)
            if text_at(toks, k - 1) == "Task":
                return True
        elif is_word(text_at(toks, k)) and tree.task(scope, qualified_before(toks, k)[0], file):
            return True
    else:
        return False
    end, arrow = after_parameters(toks, close)
    if arrow >= 0 and names_task(toks, arrow + 1, end, tree, scope, file):
        return True
    if declarator and text_at(toks, end) == "{" and toks[end].match > end:
        j = end + 1
        while j < toks[end].match:
            if toks[j].text == "{" and toks[j].match > j and opens_lambda_body(toks, j):
                j = toks[j].match + 1
                continue
            if toks[j].text in AWAITS or toks[j].text == "co_return" or \
                    (toks[j].text in tree.macros and tree.summary(toks[j].text)[0]):
                return True
            j += 1
    return False


def braced_defaults(toks, tree, scope_at, file=None):
    """(line, parameter) for each coroutine's parameter whose default is made by aggregate
    initialisation or a braced list."""
    faults = []
    for j, token in enumerate(toks):
        if token.text != "(" or token.match < j or not is_coroutine(toks, j, tree, scope_at, file):
            continue
        close = token.match
        k = j + 1
        while k < close:
            if toks[k].text == "=" and text_at(toks, k - 1) not in ("=", "!", "<", ">"):
                m = k + 1
                while m < close and toks[m].text not in (",",):
                    if toks[m].text == "{" or (faults_in(toks, m, m, tree, scope_at, file)
                                               and toks[m].text != "["):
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


def check_text(text, tree=None, file=None):
    """(line, what) for each fault of one file's text; `tree` knows the tree's types and macros,
    by default those the text defines."""
    if tree is None:
        tree = Tree()
        tree.read(text, file)
    toks, scope_at, macros = tree.tokens_of(text, file)
    faults = []
    seen = set()
    for i in range(len(toks)):
        if not tree.awaits_at(toks, i):
            continue
        start, end = statement_span(toks, i)
        if (start, end) in seen:
            continue
        seen.add((start, end))
        faults.extend(faults_in(toks, start, end, tree, scope_at, file))
    faults.extend(braced_defaults(toks, tree, scope_at, file))
    # The statements of the file's own macros.
    for macro in macros:
        body = macro.body
        blank = [()] * len(body)
        for i in range(len(body)):
            if tree.awaits_at(body, i):
                start, end = statement_span(body, i)
                faults.extend(faults_in(body, start, end, tree, blank, file))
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
    tree = Tree()
    for path, text in texts.items():
        tree.read(text, path)
    lines = []
    for path, text in texts.items():
        for line, what in check_text(text, tree, path):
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
