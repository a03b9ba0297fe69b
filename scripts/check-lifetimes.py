#!/usr/bin/env python3
"""Fails on the shapes of the window's code that free an object while something still uses it.

A view rebuilt from a click, a key or a model's change that a control's own handler sent must not
destroy that control on the spot: Qt goes on inside the control's event once the handler returns,
in freed memory. And an animation must not outlive what its step writes to. Three shapes are seen
in the source and refused, in TalliskUI/ and TalliskApp/:

- a widget destroyed at once outside a destructor: `delete` of a widget (a member, a local, a
  layout item's widget, a scroll area's taken widget, `sender()`, `this`, what a template or a
  generic lambda is given), `qDeleteAll` of widgets (`findChildren`, `children()` among them), a
  widget's unique pointer reset or assigned (but in its class's constructor, where it held none).
  Such a widget is discarded (`discard`, `discardAll`: out of its layout and hidden at once,
  deleted once the events under way are done) or deleted later;
- a scroll area given a new widget while it holds one, however the area is reached (a member, an
  accessor, the area itself): `setWidget` deletes the earlier widget at once, so that one is taken
  (and discarded) first. An area made in the same function (by `new`, or by a function of the
  tree that returns one it has just made and filled with nothing), or filled in its own
  constructor, holds none; a receiver whose type cannot be read is taken for an area;
- a step of an animation (`Motion::animate`, or a lambda on an animation's `valueChanged`) that
  writes through a pointer to an object that is not the animation's owner (for a connection, its
  sender or its context), is not named among the objects it changes (the animation stops when one
  of them goes) and is not a QPointer: a pointer it captured, a raw pointer in a struct it
  captured, a raw pointer member reached through `this`; and a step that captures everything
  (`[=]`, `[&]`).

What an expression is, is read from the code: a name's declaration (a local, a parameter, a
member or an accessor of the tree), an `auto` from its initialiser or the range it walks, a cast's
type, Qt's accessors (`widget()`, `takeWidget()`, `takeAt()`, `sender()`, `findChildren<T*>()`,
...), a template's parameter for any type. A `QObject*` is a widget unless each object it is
given is made (`new`, `std::make_unique`) of another class. A deleted expression whose type
cannot be read passes.

A line holding `lifetime:` in a comment, on it or just above it, with the reason the immediate
destruction is safe, is let through.
    scripts/check-lifetimes.py [source root, default: this checkout]
"""

import importlib.util
import os
import re
import sys
from collections import namedtuple
from pathlib import Path

_AWAITS = Path(__file__).resolve().parent / "check-awaits.py"
_spec = importlib.util.spec_from_file_location("check_awaits", _AWAITS)
_awaits = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_awaits)
tokens = _awaits.tokens
text_at = _awaits.text_at
is_word = _awaits.is_word
lambda_introducer = _awaits.lambda_introducer
matching_angle = _awaits.matching_angle

SOURCE_ENDINGS = {".h", ".hpp", ".cpp"}
CHECKED_FOLDERS = ("TalliskUI", "TalliskApp")
SKIPPED_FOLDERS = {"build", ".git", "node_modules"}
ALLOW = "lifetime:"

# Qt's widget classes the tree derives from or holds; the tree's own widgets are found from them.
QT_WIDGETS = {
    "QWidget", "QAbstractButton", "QPushButton", "QToolButton", "QCheckBox", "QRadioButton",
    "QLabel", "QFrame", "QLineEdit", "QTextEdit", "QPlainTextEdit", "QTextBrowser",
    "QAbstractScrollArea", "QScrollArea", "QScrollBar", "QDialog", "QMessageBox", "QMainWindow",
    "QStackedWidget", "QSplitter", "QSplitterHandle", "QComboBox", "QAbstractSpinBox", "QSpinBox",
    "QDoubleSpinBox", "QMenu", "QListView", "QTableView", "QTreeView", "QAbstractItemView",
    "QProgressBar", "QSlider", "QTabBar", "QTabWidget", "QGroupBox", "QChartView",
    "QGraphicsView", "QOpenGLWidget",
}
# The static types a widget may stand behind.
WIDGET_BASES = {"QObject"}
# Qt's animations, whose `valueChanged` runs a step at every frame.
ANIMATIONS = {"QVariantAnimation", "QPropertyAnimation", "QTimeLine"}
STEP_SIGNALS = {"valueChanged", "frameChanged"}
# What a template's parameter or a generic lambda's `auto` stands for: any type, a widget too.
ANY = "<any>"

CLASS = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{")
BASE = re.compile(r"(?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)(?:<[^>]*>)?")
# A declaration of a name in a text: `T* name`, `T& name`, `T name`, `QPointer<T> name`,
# `std::unique_ptr<T> name`, `std::vector<T*> name`, `T* name(…)` (an accessor).
# The text read before a name for its declaration, and the pieces it is read in.
DECLARATION_REACH = 160
PIECE = re.compile(r"[\w:]+|\S")
MADE = r"\b{name}\s*(?:=|\{{|\()\s*(?:new\s+|std::make_(?:unique|shared)\s*<\s*)([\w:]+)"
# Words that stand before a name without declaring it.
NOT_TYPES = {"return", "delete", "co_return", "co_await", "co_yield", "throw", "case", "else", "new",
             "sizeof", "goto", "emit", "Q_EMIT", "using", "typename", "class", "struct", "enum",
             "namespace", "public", "private", "protected", "const", "operator", "template",
             "static", "inline", "virtual", "explicit", "constexpr", "if", "while", "for",
             "switch", "do", "and", "or", "not"}
LISTS = {"vector", "QList", "QVector", "deque", "list", "array", "QSet", "set", "QVarLengthArray",
         "initializer_list", "span"}
CASTS = {"qobject_cast", "static_cast", "dynamic_cast", "reinterpret_cast", "const_cast"}
# Qt's accessors by what they return.
RETURNS = {
    **dict.fromkeys(("widget", "takeWidget", "takeCentralWidget", "centralWidget",
                     "parentWidget", "focusWidget", "nativeParentWidget", "viewport",
                     "cornerWidget", "currentWidget", "window", "focusProxy", "childAt",
                     "cellWidget", "indexWidget", "itemWidget"), "QWidget"),
    **dict.fromkeys(("takeAt", "itemAt", "replaceWidget"), "QLayoutItem"),
    "layout": "QLayout", "parent": "QObject", "sender": "QObject",
    "graphicsEffect": "QGraphicsEffect",
}
ELEMENTS = {"back", "front", "first", "last", "at", "value", "takeFirst", "takeLast", "takeAt",
            "constFirst", "constLast"}

# What an expression stands for: how it holds the object ("pointer", "guarded" for a QPointer,
# "owned" for a unique or shared pointer, "list" for a container of them, "value") and its class.
Kind = namedtuple("Kind", "holder type")


def word_index(texts):
    """For each word, the texts (by id) that hold it."""
    index = {}
    for text in texts:
        for word in set(re.findall(r"\w+", text)):
            index.setdefault(word, set()).add(id(text))
    return index


def class_bases(texts):
    bases = {}
    for text in texts:
        for m in CLASS.finditer(text):
            found = [b.group(1).split("::")[-1] for b in BASE.finditer(m.group(2)) if b.group(1)]
            bases.setdefault(m.group(1), set()).update(found)
    return bases


def derived_types(texts, roots):
    """The classes `roots` and every class of the texts that derives from one, by name."""
    bases = class_bases(texts)
    found = set(roots)
    grown = True
    while grown:
        grown = False
        for name, of in bases.items():
            if name not in found and of & found:
                found.add(name)
                grown = True
    return found


def widget_types(texts):
    """Qt's widget classes and every class of the texts that derives from one, by name."""
    return derived_types(texts, QT_WIDGETS)


def allowed(lines, line):
    """Whether the statement on `line` (1-based) carries the allow-mark with a reason, on it or
    in the comment just above it."""
    def marked(text):
        comment = text.split("//", 1)
        return len(comment) == 2 and ALLOW in comment[1] and comment[1].split(ALLOW, 1)[1].strip()

    if 0 < line <= len(lines) and marked(lines[line - 1]):
        return True
    at = line - 2
    while 0 <= at < len(lines) and lines[at].strip().startswith("//"):
        if marked(lines[at]):
            return True
        at -= 1
    return False


def body_head(toks, brace):
    """For the `{` at brace: ("lambda", its `[`), ("function", its parameters' `(`), or None."""
    j = brace - 1
    while is_word(text_at(toks, j)) and toks[j].text in ("const", "override", "final",
                                                         "noexcept", "mutable"):
        j -= 1
    # A trailing return type: back to its arrow.
    k = j
    while k >= 0 and (is_word(toks[k].text) or toks[k].text in ("::", "<", ">", ",", "*", "&")):
        k -= 1
    if text_at(toks, k) == "->" and text_at(toks, k - 1) in (")", "mutable", "const", "noexcept"):
        j = k - 1
        while is_word(text_at(toks, j)) and toks[j].text in ("const", "noexcept", "mutable"):
            j -= 1
    if text_at(toks, j) == "]" and toks[j].match >= 0 and lambda_introducer(toks, toks[j].match):
        return "lambda", toks[j].match
    # A constructor's member initialisers (`: m_a(a), m_b{b}`): back over them to its parameters.
    while text_at(toks, j) in (")", "}") and toks[j].match >= 0 and is_word(
            text_at(toks, toks[j].match - 1)) and text_at(toks, toks[j].match - 2) in (",", ":"):
        j = toks[j].match - 2
        if toks[j].text == ",":
            j -= 1
        else:
            j -= 1
            while is_word(text_at(toks, j)) and toks[j].text in ("noexcept", "const"):
                j -= 1
    if text_at(toks, j) != ")" or toks[j].match < 0:
        return None
    k = toks[j].match - 1
    if text_at(toks, k) == "]" and toks[k].match >= 0:
        return "lambda", toks[k].match
    if text_at(toks, k) in ("if", "while", "for", "switch", "catch"):
        return None
    return "function", toks[j].match


def enclosing_body(toks, at, opens):
    """The `{` of the innermost function or lambda body holding the token at `at`, and whether
    it is a destructor's."""
    brace, kind = enclosing_function(toks, at, opens)
    return brace, kind == "destructor"


def enclosing_function(toks, at, opens):
    """The `{` of the innermost function or lambda body holding `at`, and what it is: "lambda",
    "destructor", "constructor" (`Row::Row(`) or "function"."""
    for brace in reversed(opens[at]):
        head = body_head(toks, brace)
        if head is None:
            continue
        if head[0] == "lambda":
            return brace, "lambda"
        if text_at(toks, head[1] - 2) == "~":
            return brace, "destructor"
        name = text_at(toks, head[1] - 1)
        if text_at(toks, head[1] - 2) == "::" and text_at(toks, head[1] - 3) == name:
            return brace, "constructor"
        return brace, "function"
    return None, None


def outermost_function(toks, at, opens):
    """Where the outermost function holding `at` begins (its parameters' `(`), or 0."""
    for brace in opens[at]:
        head = body_head(toks, brace)
        if head is not None:
            return head[1]
    return 0


def enclosing_class(toks, at, opens):
    """The class whose member function (or body) holds `at`, by name, or None."""
    for brace in reversed(opens[at]):
        head = body_head(toks, brace)
        if head is not None:
            if head[0] == "function":
                # `Row::build(`, `Row::~Row(`: the class before the name's `::`.
                k = head[1] - 2
                if text_at(toks, k) == "~":
                    k -= 1
                if text_at(toks, k) == "::" and is_word(text_at(toks, k - 1)):
                    return toks[k - 1].text
            continue
        j = brace - 1
        while j >= 0 and toks[j].text not in (";", "{", "}"):
            if toks[j].text in ("class", "struct") and is_word(text_at(toks, j + 1)):
                return toks[j + 1].text
            j -= 1
    return None


def open_braces(toks):
    """For each token, the indices of the `{` that hold it, outermost first."""
    stack, held = [], []
    for i, token in enumerate(toks):
        held.append(tuple(stack))
        if token.text == "{":
            stack.append(i)
        elif token.text == "}" and stack:
            stack.pop()
    return held


def expression_end(toks, start):
    """The index after the expression that begins at `start`: at the statement's `;`, a `,` or
    the closer that ends it."""
    j = start
    while j < len(toks):
        t = toks[j].text
        if t in ("(", "[", "{") and toks[j].match > j:
            j = toks[j].match + 1
            continue
        if t in (")", "]", "}", ";", ","):
            break
        j += 1
    return j


def declared_kind(text):
    """The kind declared by the text that ends just before a name: `T* `, `T& `, `T `,
    `QPointer<T> `, `std::unique_ptr<T> `, `std::vector<T*> `, or None."""
    pieces = PIECE.findall(text)
    j, indirect = len(pieces) - 1, ""
    while j >= 0 and pieces[j] in ("const", "*", "&"):
        indirect = indirect or (pieces[j] if pieces[j] != "const" else "")
        j -= 1
    if j < 0:
        return None
    if pieces[j] == ">":
        depth, k = 0, j
        while k >= 0:
            depth += {">": 1, "<": -1}.get(pieces[k], 0)
            if depth == 0:
                break
            if pieces[k] in (";", "{", "}", "(", ")"):
                return None
            k -= 1
        if k <= 0 or not is_word(pieces[k - 1]):
            return None
        wrap = pieces[k - 1].split("::")[-1]
        inner = [w for w in pieces[k + 1:j] if is_word(w) and w != "const"]
        if not inner:
            return None
        element = inner[0].split("::")[-1]
        if wrap == "QPointer":
            return Kind("guarded", element)
        if wrap in ("unique_ptr", "shared_ptr"):
            return Kind("owned", element)
        if wrap in LISTS and len(inner) == 1 and pieces[j - 1] == "*":
            return Kind("list", element)
        return Kind("value", wrap)
    plain = pieces[j].split("::")[-1]
    if not is_word(plain) or plain in NOT_TYPES or plain == "auto" or (
            j > 0 and pieces[j - 1] in (".", "-", ">")):
        return None
    return Kind("pointer" if indirect == "*" else "reference" if indirect else "value", plain)


def in_captures(toks, at):
    """Whether the name at `at` begins a capture of a lambda's introducer."""
    if text_at(toks, at - 1) not in ("[", ","):
        return False
    j = at - 1
    while j >= 0:
        if toks[j].text in (")", "]", "}") and 0 <= toks[j].match < j:
            j = toks[j].match - 1
            continue
        if toks[j].text in ("(", "{", ";"):
            return False
        if toks[j].text == "[":
            return toks[j].match > at and lambda_introducer(toks, j)
        j -= 1
    return False


class Reader:
    """Reads what the expressions of one file are, from the file and the texts near it."""

    def __init__(self, toks, near, widgets, scrolls, animations, words=None, owning=None):
        self.toks = toks
        self.near = near
        self.words = words if words is not None else word_index(near)
        self.widgets = widgets
        self.scrolls = scrolls
        self.animations = animations
        self.opens = open_braces(toks)
        self.owning = owning
        self.members = {}
        self.made = {}
        self.reading = set()  # the declarations whose initialisers are being read

    # What a name is declared as.

    def declared_in_texts(self, name):
        """The kinds a name is declared with in the nearest text that declares it."""
        if name not in self.members:
            use = re.compile(re.escape(name) + r"\s*(?=[=;,){(\[])")
            holding = self.words.get(name, set())
            found = []
            for text in self.near:
                if id(text) not in holding:
                    continue
                for at in use.finditer(text):
                    if at.start() > 0 and (text[at.start() - 1].isalnum()
                                           or text[at.start() - 1] == "_"):
                        continue
                    kind = declared_kind(text[max(0, at.start() - DECLARATION_REACH):
                                                   at.start()])
                    if kind:
                        found.append(kind)
                if found:
                    break
            self.members[name] = found
        return self.members[name]

    def owning_names(self):
        """The names the texts declare as unique or shared pointers."""
        if self.owning is None:
            pattern = re.compile(r"_ptr\s*<[^;{}()]*>\s*(\w+)")
            self.owning = {m.group(1) for text in self.near for m in pattern.finditer(text)}
        return self.owning

    def made_as(self, name):
        """The classes the objects given to `name` are made of (`name = new T`), nearest text."""
        if name not in self.made:
            pattern = re.compile(MADE.format(name=re.escape(name)))
            found = []
            holding = self.words.get(name, set())
            for text in self.near:
                if id(text) not in holding:
                    continue
                found = [m.group(1).split("::")[-1] for m in pattern.finditer(text)]
                if found:
                    break
            self.made[name] = found
        return self.made[name]

    def local(self, name, at):
        """The kinds of the nearest declaration of `name` before `at` in its function (a local, a
        parameter, a lambda's parameter or init-capture, a range-for's element), or None."""
        toks = self.toks
        lowest = outermost_function(toks, at, self.opens)
        for k in range(at - 1, lowest - 1, -1):
            if toks[k].text != name or text_at(toks, k + 1) not in ("=", ";", ",", ")", ":", "{",
                                                                   "(", "["):
                continue
            if (text_at(toks, k + 1) == ":" and text_at(toks, k + 2) == ":") or k in self.reading:
                continue
            # An initialiser may name what it declares (`auto* w = w->parentWidget()` of an
            # outer `w`): it is read once.
            self.reading.add(k)
            try:
                found = self.declared_at(k, lowest)
            finally:
                self.reading.discard(k)
            if found is not None:
                return found
        return None

    def declared_at(self, k, lowest):
        """The kinds the name at k is declared with there, or None when it declares nothing."""
        toks = self.toks
        if text_at(toks, k + 1) == "=" and in_captures(toks, k):
            # A lambda's init-capture: what it is given.
            return self.kinds(k + 2, expression_end(toks, k + 2))
        j, pointer = k - 1, False
        while text_at(toks, j) in ("const", "*", "&", "&&"):
            pointer = pointer or toks[j].text in ("*", "&", "&&")
            j -= 1
        if text_at(toks, j) == ">":
            opener = matching_angle(toks, j, -1, lowest)
            if opener < lowest or not is_word(text_at(toks, opener - 1)):
                return None
            wrap = toks[opener - 1].text
            inner = [t.text for t in toks[opener + 1:j] if is_word(t.text) and t.text != "const"]
            inner_type = ANY if inner and inner[-1] in toks[k].templates else (
                inner[-1] if inner else None)
            if wrap == "QPointer":
                return [Kind("guarded", inner_type)]
            if wrap in ("unique_ptr", "shared_ptr"):
                return [Kind("owned", inner_type)]
            if wrap in LISTS and text_at(toks, j - 1) == "*":
                return [Kind("list", inner_type)]
            return [Kind("value", wrap)]
        word = text_at(toks, j)
        if not is_word(word) or word in NOT_TYPES or text_at(toks, j - 1) in (".", "->"):
            return None
        if word in toks[k].templates or (word == "auto" and text_at(toks, k + 1) not in (
                "=", ":", "{", "(")):
            # A template's parameter, or a generic lambda's: whatever it is given.
            return [Kind("pointer", ANY)]
        declared = [] if word == "auto" else [Kind("pointer" if pointer else "value", word)]
        if text_at(toks, k + 1) == "=":
            given = self.kinds(k + 2, expression_end(toks, k + 2))
        elif text_at(toks, k + 1) == ":":
            # A range-for: an element of what it walks.
            given = [Kind("pointer", g.type) for g in
                     self.kinds(k + 2, expression_end(toks, k + 2)) if g.holder == "list"]
        elif text_at(toks, k + 1) in ("(", "{") and toks[k + 1].match > k + 1:
            given = self.kinds(k + 2, toks[k + 1].match)
        else:
            given = []
        if declared and declared[0].type in WIDGET_BASES and given:
            return given
        return declared or given

    def name_kinds(self, name, at):
        found = self.local(name, at)
        if found is not None:
            return found
        # A member of a class template may be of its parameter's type: whatever it is given.
        found = [Kind(k.holder, ANY) if k.type in self.toks[at].templates else k
                 for k in self.declared_in_texts(name)]
        if any(k.type in WIDGET_BASES for k in found):
            made = self.made_as(name)
            if made:
                return [Kind(k.holder, t) for k in found for t in made]
        return found

    # What an expression is.

    def kinds(self, start, end):
        """The kinds of the expression toks[start:end]: a postfix chain of a name, `this`, a
        call, a cast or `new`."""
        toks = self.toks
        if start >= end:
            return []
        first = toks[start].text
        if first == "(" and toks[start].match == end - 1:
            return self.kinds(start + 1, end - 1)
        if first == "&":
            return [Kind("pointer", k.type) for k in self.kinds(start + 1, end)]
        if first == "new" and is_word(text_at(toks, start + 1)):
            j = start + 1
            while text_at(toks, j + 1) == "::" and is_word(text_at(toks, j + 2)):
                j += 2
            found, j = [Kind("pointer", toks[j].text)], j + 1
        elif first == "this":
            found, j = [Kind("pointer", enclosing_class(toks, start, self.opens))], start + 1
        elif first in CASTS and text_at(toks, start + 1) == "<":
            close = matching_angle(toks, start + 1, 1, end - 1)
            inner = [t.text for t in toks[start + 2:close] if is_word(t.text) and t.text != "const"]
            found = [Kind("pointer", inner[-1])] if inner else []
            j = close + 1
            j = toks[j].match + 1 if text_at(toks, j) == "(" and toks[j].match > j else j
        elif first == "std" and text_at(toks, start + 1) == "::" and text_at(
                toks, start + 2) in ("exchange", "move") and text_at(toks, start + 3) == "(":
            opener = start + 3
            found = self.kinds(opener + 1, expression_end(toks, opener + 1))
            j = toks[opener].match + 1
        elif is_word(first):
            j = start
            while text_at(toks, j + 1) == "::" and is_word(text_at(toks, j + 2)):
                j += 2
            name = toks[j].text
            found, j = self.call_or_name(name, j, start)
        else:
            return []
        return self.postfix(found, j, end)

    def call_or_name(self, name, j, at):
        """The kinds of the name or call at j, and where what follows it begins."""
        toks = self.toks
        template = None
        after = j + 1
        if text_at(toks, after) == "<" and name in ("findChild", "findChildren"):
            close = matching_angle(toks, after, 1, len(toks) - 1)
            words = [t.text for t in toks[after + 1:close] if is_word(t.text) and t.text != "const"]
            template = words[-1] if words else None
            after = close + 1
        if text_at(toks, after) == "(" and toks[after].match > after:
            return self.returned(name, template, []), toks[after].match + 1
        return self.name_kinds(name, at), j + 1

    def returned(self, method, template, receiver):
        """What a call of `method` returns, on a receiver of the kinds given."""
        if method in ELEMENTS and any(k.holder == "list" for k in receiver):
            return [Kind("pointer", k.type) for k in receiver if k.holder == "list"]
        if method in ("data", "get", "release") and receiver:
            return [Kind("pointer", k.type) for k in receiver]
        if method == "findChild":
            return [Kind("pointer", template or "QObject")]
        if method == "findChildren":
            return [Kind("list", template or "QObject")]
        if method == "children":
            return [Kind("list", "QObject")]
        if method in RETURNS:
            return [Kind("pointer", RETURNS[method])]
        return [k for k in self.declared_in_texts(method) if k.holder in ("pointer", "guarded")]

    def postfix(self, found, j, end):
        toks = self.toks
        while j < end:
            text = toks[j].text
            if text in (".", "->") and is_word(text_at(toks, j + 1)):
                member = toks[j + 1].text
                if text_at(toks, j + 2) == "(" and toks[j + 2].match > j + 2:
                    found = self.returned(member, None, found)
                    j = toks[j + 2].match + 1
                elif text_at(toks, j + 2) == "<" and member in ("findChild", "findChildren"):
                    found, j = self.call_or_name(member, j + 1, j + 1)
                else:
                    found = self.declared_in_texts(member)
                    j += 2
            elif text == "[" and toks[j].match > j:
                found = [Kind("pointer", k.type) for k in found if k.holder == "list"]
                j = toks[j].match + 1
            else:
                return []
        return found

    def makes_empty_area(self, function):
        """Whether `function` of the tree returns a scroll area it has just made and given no
        widget (a factory of empty areas)."""
        pattern = re.compile(r"\*\s*(?:\w+::)*" + re.escape(function) + r"\s*\([^;{}]*\)\s*\{")
        holding = self.words.get(function, set())
        for text in self.near:
            if id(text) not in holding:
                continue
            for m in pattern.finditer(text):
                body = tokens(text[m.end() - 1:])
                if not body or body[0].match < 0:
                    continue
                inside = [t.text for t in body[1:body[0].match]]
                made = {inside[k - 2] for k in range(2, len(inside) - 1)
                        if inside[k - 1] == "=" and inside[k] == "new"
                        and inside[k + 1] in self.scrolls}
                returned = {inside[k + 1] for k in range(len(inside) - 2)
                            if inside[k] == "return" and inside[k + 2] == ";"}
                return bool(made & returned) and "setWidget" not in inside
        return False

    # What the kinds are.

    def widget(self, kinds, holders=("pointer", "guarded", "owned")):
        """Whether the kinds may hold a widget: one of the tree's or Qt's widgets, a QObject, or
        what a template is given."""
        return any(k.holder in holders and (k.type in self.widgets or k.type in WIDGET_BASES
                                            or k.type == ANY) for k in kinds)


def destroyed(reader, start, end):
    """The words of a deleted expression toks[start:end], when it may be a widget, or None."""
    toks = reader.toks
    if reader.widget(reader.kinds(start, end)):
        return "".join(t.text for t in toks[start:end])
    return None


def immediate_destructions(reader, lines):
    """(line, what) for each widget destroyed at once outside a destructor."""
    toks, faults = reader.toks, []
    for i, token in enumerate(toks):
        what = None
        if token.text == "delete" and text_at(toks, i - 1) != "=":
            j = i + 1
            if text_at(toks, j) == "[" and text_at(toks, j + 1) == "]":
                j += 2
            found = destroyed(reader, j, expression_end(toks, j))
            if found:
                what = f"`delete {found}` destroys a widget at once"
        elif token.text == "qDeleteAll" and text_at(toks, i + 1) == "(" and toks[i + 1].match > i:
            first = expression_end(toks, i + 2)
            kinds = reader.kinds(i + 2, first)
            if text_at(toks, first) == ",":
                # The two iterators' form: what the first walks.
                kinds = reader.kinds(i + 2, first - 4) if [t.text for t in toks[first - 3:first]] \
                    == ["begin", "(", ")"] else []
            if reader.widget(kinds, ("list",)):
                inner = "".join(t.text for t in toks[i + 2:toks[i + 1].match])
                what = f"`qDeleteAll({inner})` destroys widgets at once"
        elif token.text in ("reset", "=") and is_word(text_at(toks, i - 1) if token.text == "="
                                                      else text_at(toks, i - 2)):
            # A member is empty when its constructor gives it its first widget.
            if token.text == "=" and enclosing_function(toks, i, reader.opens)[1] == "constructor":
                continue
            what = owned_widget_released(reader, i)
        if what is None:
            continue
        _, destructor = enclosing_body(toks, i, reader.opens)
        if destructor or allowed(lines, token.line):
            continue
        faults.append((token.line, what + " outside a destructor: discard it (or deleteLater)"))
    return faults


def owned_widget_released(reader, i):
    """What `name.reset(…)` or `name = …` at i destroys, when `name` owns a widget (its own
    member, a local, or a member of another object: `row->m_detail = nullptr`)."""
    toks = reader.toks
    if toks[i].text == "reset":
        if text_at(toks, i - 1) != "." or text_at(toks, i + 1) != "(":
            return None
        name_at = i - 2
    else:
        # An assignment, not a comparison, a compound assignment or a declaration.
        name_at = i - 1
        if text_at(toks, i + 1) == "=" or text_at(toks, i - 2) in (">", "*", "&", "::") or (
                is_word(text_at(toks, i - 2)) and toks[i - 2].text not in NOT_TYPES):
            return None
    name = toks[name_at].text
    if name not in reader.owning_names():
        return None
    through = text_at(toks, name_at - 1) in (".", "->") and text_at(toks, name_at - 2) != "this"
    kinds = reader.declared_in_texts(name) if through else reader.name_kinds(name, name_at)
    if not reader.widget([k for k in kinds if k.holder == "owned"]):
        return None
    spelt = "".join(t.text for t in toks[receiver_start(toks, name_at + 1):name_at + 1])
    if toks[i].text == "reset":
        return f"`{spelt}.reset()` destroys a widget at once"
    given = "".join(t.text for t in toks[i + 1:expression_end(toks, i + 1)])
    return f"`{spelt} = {given}` destroys the widget it held at once"


def receiver_start(toks, at):
    """Where the postfix chain that ends just before the token at `at` begins."""
    j = at - 1
    while j >= 0:
        text = toks[j].text
        if text in (")", "]") and 0 <= toks[j].match < j:
            j = toks[j].match - 1
            continue
        if text == ">" and text_at(toks, j + 1) == "(":
            k = matching_angle(toks, j, -1, 0)
            j = k - 1
            continue
        if is_word(text):
            if text_at(toks, j - 1) in (".", "->", "::"):
                j -= 2
                continue
            return j
        return j + 1
    return 0


def replaced_scroll_widgets(reader, lines):
    """(line, what) for each `….setWidget(…)` of a scroll area that deletes a widget it still
    holds."""
    toks, faults = reader.toks, []
    for i, token in enumerate(toks):
        if token.text != "setWidget" or text_at(toks, i + 1) != "(":
            continue
        before = text_at(toks, i - 1)
        if before in ("->", "."):
            start = receiver_start(toks, i - 1)
            if start >= i - 1:
                continue
            kinds = reader.kinds(start, i - 1)
            receiver = [t.text for t in toks[start:i - 1]]
        elif before in ("{", "}", ";", ")", ":", "else", "return"):
            # The area's own call.
            kinds = [Kind("pointer", enclosing_class(toks, i, reader.opens))]
            receiver = []
        else:
            continue
        if kinds and not any(k.type in reader.scrolls for k in kinds):
            continue
        body, function = enclosing_function(toks, i, reader.opens)
        if body is None:
            continue
        earlier = [t.text for t in toks[body:i]]
        # The area's constructor gives it its first widget.
        if not receiver and function == "constructor" and "setWidget" not in earlier:
            continue
        n = len(receiver)
        emptied = any(earlier[k:k + n] == receiver and earlier[k + n:k + n + 2] in (
            ["->", "takeWidget"], [".", "takeWidget"]) and (n or earlier[k - 1] not in (".", "->"))
            for k in range(len(earlier)))
        made = n == 1 and any(earlier[k] == receiver[0] and earlier[k + 1] == "=" and (
            earlier[k + 2] == "new" or made_by_factory(reader, earlier, k + 2))
            for k in range(len(earlier) - 3))
        if emptied or made or allowed(lines, token.line):
            continue
        spelt = "".join(receiver) + ("->" if before == "->" else "." if receiver else "")
        faults.append((token.line, f"`{spelt}setWidget(…)` deletes the widget it held at once: "
                                   f"discard `{spelt}takeWidget()` first"))
    return faults


def made_by_factory(reader, words, at):
    """Whether the call spelt from words[at] (`f(`, `Kit::f(`) is of a factory of empty areas."""
    while words[at + 1:at + 2] == ["::"] and at + 2 < len(words):
        at += 2
    return words[at + 1:at + 2] == ["("] and reader.makes_empty_area(words[at])


def split_arguments(toks, opener):
    """The top-level arguments of the call whose `(` is at `opener`, as index ranges."""
    close = toks[opener].match
    parts, start, i = [], opener + 1, opener + 1
    while i < close:
        t = toks[i]
        if t.text in ("(", "[", "{") and t.match > i:
            i = t.match + 1
            continue
        if t.text == ",":
            parts.append((start, i))
            start = i + 1
        i += 1
    if start < close:
        parts.append((start, close))
    return parts


def split_arguments_in(toks, opener, close):
    parts, current, i = [], [], opener + 1
    while i < close:
        t = toks[i]
        if t.text in ("(", "[", "{") and t.match > i:
            current.extend(toks[i:t.match + 1])
            i = t.match + 1
            continue
        if t.text == ",":
            parts.append(current)
            current = []
        else:
            current.append(t)
        i += 1
    if current:
        parts.append(current)
    return parts


def lambda_body(toks, start, end):
    """The `{` of the body of the lambda whose `[` is at start, before `end`, or None."""
    body = toks[start].match + 1
    while body < end and toks[body].text != "{":
        body = toks[body].match + 1 if toks[body].text == "(" and toks[body].match > body \
            else body + 1
    return body if body < end else None


def step_locals(toks, body):
    """The names the step declares itself, its parameters among them."""
    names = set()
    close = toks[body].match
    j = body - 1
    while j > 0 and toks[j].text != ")" and toks[j].text != "]":
        j -= 1
    if toks[j].text == ")" and toks[j].match >= 0:
        for k in range(toks[j].match + 1, j):
            if is_word(toks[k].text) and text_at(toks, k + 1) in (",", ")", "="):
                names.add(toks[k].text)
    for k in range(body + 1, close):
        if is_word(toks[k].text) and text_at(toks, k + 1) in ("=", ";", "(", "{", ":") and (
                is_word(text_at(toks, k - 1)) or text_at(toks, k - 1) in ("*", "&", ">")) and \
                text_at(toks, k - 1) not in NOT_TYPES:
            names.add(toks[k].text)
    return names


def judge_step(reader, lines, line, start, end, safe, advice):
    """(line, what) for what the step whose `[` is at `start` writes through unguarded."""
    toks, faults = reader.toks, []
    body = lambda_body(toks, start, end)
    if body is None:
        return []
    captures = split_arguments_in(toks, start, toks[start].match)
    by_value, by_reference, captured, this = set(), set(), set(), False
    for capture in captures:
        words = [t.text for t in capture]
        if words in (["="], ["&"]):
            faults.append((line, f"an animation step capturing everything ([{words[0]}]): name "
                                 "what it holds"))
            continue
        if words in (["this"], ["*", "this"]):
            this = True
            continue
        reference = words[0] == "&"
        if reference:
            words = words[1:]
        if not words or not is_word(words[0]):
            continue
        name = words[0]
        captured.add(name)
        if name in safe or any("QPointer" in w for w in words[1:]):
            continue
        # `[column = m_column]`: the object named among those the animation changes.
        if len(words) == 3 and words[1] == "=" and words[2] in safe:
            continue
        if len(words) == 1 and any(k.holder == "guarded" for k in reader.name_kinds(name, start)):
            continue
        (by_reference if reference else by_value).add(name)
    mine = step_locals(toks, body)

    def raw_member(name):
        kinds = reader.declared_in_texts(name)
        return any(k.holder == "pointer" for k in kinds) and not any(
            k.holder in ("guarded", "owned") for k in kinds)

    written = []
    for k in range(body + 1, toks[body].match):
        word = toks[k].text
        if not is_word(word) or text_at(toks, k + 1) not in ("->", "."):
            continue
        before = text_at(toks, k - 1)
        through_this = before == "->" and text_at(toks, k - 2) == "this"
        if before in (".", "->", "::") and not through_this:
            # A field reached through something the step holds: a raw pointer in a captured
            # struct, a raw member reached through a guard of this.
            if text_at(toks, k + 1) != "->" or word in safe:
                continue
            root = k
            while text_at(toks, root - 1) in (".", "->") and is_word(text_at(toks, root - 2)):
                root -= 2
            held = toks[root].text
            if held in mine or held in by_reference or not (held in captured or this):
                continue
            if raw_member(word):
                written.append("".join(t.text for t in toks[root:k + 1]))
        elif word in by_reference or (word in by_value and text_at(toks, k + 1) == "->"):
            written.append(word)
        elif this and text_at(toks, k + 1) == "->" and word not in mine | safe | captured | {
                "this"} and raw_member(word):
            # A member of this: a raw pointer to what this may replace or lose before the step
            # ends.
            written.append(word)
    if written and not allowed(lines, line):
        for name in dict.fromkeys(written):
            faults.append((line, f"an animation step writing through `{name}`, which may go "
                                 f"before it ends: {advice}, or hold a QPointer"))
    return faults


def animation_steps(reader, lines):
    """(line, what) for each animation step writing through a pointer nothing guards."""
    toks, faults = reader.toks, []
    for i, token in enumerate(toks):
        # `Motion::animate(`, or `animate(` where the namespace is open or the name brought in.
        called = (text_at(toks, i - 1) == "::" and text_at(toks, i - 2) == "Motion") or \
            text_at(toks, i - 1) in ("(", "=", ";", "{", "}", ",", "return", "")
        if token.text == "animate" and called and text_at(toks, i + 1) == "(" and \
                toks[i + 1].match > i:
            arguments = split_arguments(toks, i + 1)
            if not arguments:
                continue
            owner = [t.text for t in toks[arguments[0][0]:arguments[0][1]] if t.text != "*"]
            safe = {"this"} | ({owner[0]} if len(owner) == 1 else set())
            if len(arguments) > 1 and text_at(toks, arguments[1][0]) == "{":
                safe |= {t.text for t in toks[arguments[1][0]:arguments[1][1]] if is_word(t.text)}
            advice = "name it among the objects the animation changes"
        elif token.text == "connect" and text_at(toks, i + 1) == "(" and toks[i + 1].match > i:
            arguments = split_arguments(toks, i + 1)
            if len(arguments) < 3:
                continue
            signal = [t.text for t in toks[arguments[1][0]:arguments[1][1]]]
            if not (len(signal) >= 4 and signal[0] == "&" and signal[-1] in STEP_SIGNALS
                    and signal[-2] == "::" and signal[-3] in ANIMATIONS | reader.animations):
                continue
            # The connection ends with its sender or its context.
            safe = set()
            for start, end in arguments[:1] + arguments[2:3]:
                words = [t.text for t in toks[start:end] if t.text not in ("&", "*")]
                if len(words) == 1:
                    safe.add(words[0])
            advice = "make it the connection's context"
        else:
            continue
        for start, end in arguments:
            if text_at(toks, start) != "[":
                # A step named first: `auto step = [fade](double t) { … };`.
                start = named_lambda(reader, start, end)
                if start is None:
                    continue
                end = expression_end(toks, start)
            if lambda_introducer(toks, start):
                faults += judge_step(reader, lines, token.line, start, end, safe, advice)
    return faults


def named_lambda(reader, start, end):
    """The `[` of the lambda the argument toks[start:end] names (`step`, `std::move(step)`) when
    a local of its function is initialised with one, or None."""
    toks = reader.toks
    words = [t.text for t in toks[start:end]]
    if words[:4] == ["std", "::", "move", "("] and len(words) == 6:
        words = words[4:5]
    if len(words) != 1 or not is_word(words[0]):
        return None
    lowest = outermost_function(toks, start, reader.opens)
    for k in range(start - 1, lowest - 1, -1):
        if toks[k].text == words[0] and text_at(toks, k + 1) == "=" and \
                text_at(toks, k + 2) == "[" and toks[k + 2].match > k:
            return k + 2
    return None


def check_text(text, widgets, near=None, scrolls=None, animations=None, words=None,
               owning=None):
    """(line, what) for each fault of one file's text; `near` are the texts its members are
    looked up in, nearest first (by default the text alone), `words` their word index."""
    toks = tokens(text)
    lines = text.split("\n")
    near = near if near is not None else [text]
    scrolls = scrolls if scrolls is not None else derived_types(near, {"QScrollArea"})
    animations = animations if animations is not None else derived_types(near, ANIMATIONS)
    reader = Reader(toks, near, widgets, scrolls, animations, words, owning)
    faults = immediate_destructions(reader, lines)
    faults += replaced_scroll_widgets(reader, lines)
    faults += animation_steps(reader, lines)
    return sorted(set(faults))


def sources(root):
    for top in CHECKED_FOLDERS:
        for folder, folders, files in os.walk(root / top):
            folders[:] = sorted(f for f in folders
                                if f not in SKIPPED_FOLDERS and not f.startswith("build"))
            for name in sorted(files):
                if Path(name).suffix in SOURCE_ENDINGS:
                    yield Path(folder) / name


def check(root):
    """The report's lines, one per fault, for the tree under root."""
    texts = {path: path.read_text(encoding="utf-8", errors="replace") for path in sources(root)}
    widgets = widget_types(texts.values())
    scrolls = derived_types(texts.values(), {"QScrollArea"})
    animations = derived_types(texts.values(), ANIMATIONS)
    words = word_index(texts.values())
    owning = Reader([], list(texts.values()), widgets, scrolls, animations, words).owning_names()
    folders = {}
    for path, text in texts.items():
        folders.setdefault(path.parent, []).append((path, text))
    lines = []
    for path, text in texts.items():
        own = [texts[p] for p in (path.with_suffix(".h"), path.with_suffix(".cpp")) if p in texts]
        folder = [t for p, t in folders[path.parent] if p != path]
        near = [text] + own + folder + list(texts.values())
        for line, what in check_text(text, widgets, near, scrolls, animations, words, owning):
            lines.append(f"{path.relative_to(root)}:{line}: {what}")
    return lines


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[1]
    lines = check(root)
    for line in lines:
        print(line, file=sys.stderr)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
