#!/usr/bin/env python3
"""Fails on the shapes of the window's code that free an object while something still uses it.

A view rebuilt from a click, a key or a model's change that a control's own handler sent must not
destroy that control on the spot: Qt goes on inside the control's event once the handler returns,
in freed memory. And an animation must not outlive what its step writes to. Three shapes are seen
in the source and refused, in TalliskUI/ and TalliskApp/:

- a widget destroyed at once outside a destructor: `delete` of a widget (a member, a local, a
  layout item's widget, a scroll area's taken widget), `qDeleteAll` of widgets, `reset` of a
  widget's unique pointer. Such a widget is discarded (`discard`, `discardAll`: out of its layout
  and hidden at once, deleted once the events under way are done) or deleted later;
- a scroll area held as a member given a new widget while it holds one: `setWidget` deletes the
  earlier widget at once, so that one is taken (and discarded) first;
- a step of `Motion::animate` that writes through a pointer it captured to an object that is not
  the animation's owner, is not named among the objects it changes (the animation stops when one
  of them goes) and is not a QPointer; and a step that captures everything (`[=]`, `[&]`).

A line holding `lifetime:` in a comment, on it or just above it, with the reason the immediate
destruction is safe, is let through.
    scripts/check-lifetimes.py [source root, default: this checkout]
"""

import importlib.util
import os
import re
import sys
from pathlib import Path

_AWAITS = Path(__file__).resolve().parent / "check-awaits.py"
_spec = importlib.util.spec_from_file_location("check_awaits", _AWAITS)
_awaits = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_awaits)
tokens = _awaits.tokens
text_at = _awaits.text_at
is_word = _awaits.is_word
lambda_introducer = _awaits.lambda_introducer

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

CLASS = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{")
BASE = re.compile(r"(?:public|protected|private)?\s*(?:virtual\s+)?([\w:]+)(?:<[^>]*>)?")
# A member's or a local's declared type: `T* name`, `QPointer<T> name`, `std::unique_ptr<T> name`,
# `std::vector<T*> name` (its element's type).
DECLARED = r"(?:QPointer<\s*([\w:]+)\s*>|std::unique_ptr<\s*([\w:]+)\s*>|<\s*([\w:]+)\s*\*\s*>|([\w:]+)\s*\*)\s*(?:const\s+)?{name}\b"


def widget_types(texts):
    """Qt's widget classes and every class of the texts that derives from one, by name."""
    bases = {}
    for text in texts:
        for m in CLASS.finditer(text):
            found = [b.group(1).split("::")[-1] for b in BASE.finditer(m.group(2)) if b.group(1)]
            bases.setdefault(m.group(1), set()).update(found)
    widgets = set(QT_WIDGETS)
    grown = True
    while grown:
        grown = False
        for name, of in bases.items():
            if name not in widgets and of & widgets:
                widgets.add(name)
                grown = True
    return widgets


def declared_types(name, texts):
    """The types `name` is declared with in the texts, the nearest texts first."""
    pattern = re.compile(DECLARED.format(name=re.escape(name)))
    for text in texts:
        found = [next(g for g in m.groups() if g).split("::")[-1] for m in pattern.finditer(text)]
        found = [t for t in found if t not in ("const", "auto", "return", "delete")]
        if found:
            return found
    return []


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


def enclosing_body(toks, at, opens):
    """The `{` of the innermost function or lambda body holding the token at `at`, and whether
    it is a destructor's."""
    for brace in reversed(opens[at]):
        j = brace - 1
        while is_word(text_at(toks, j)) and toks[j].text in ("const", "override", "final",
                                                             "noexcept", "mutable"):
            j -= 1
        if text_at(toks, j) == "]" and toks[j].match >= 0 and lambda_introducer(toks, toks[j].match):
            return brace, False
        if text_at(toks, j) != ")" or toks[j].match < 0:
            continue
        k = toks[j].match - 1
        if text_at(toks, k) == "]":
            return brace, False
        if text_at(toks, k) in ("if", "while", "for", "switch", "catch"):
            continue
        return brace, text_at(toks, k - 1) == "~"
    return None, False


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


def expression(toks, start):
    """The tokens from `start` to the statement's `;` (or the closer that ends it)."""
    j, depth = start, 0
    while j < len(toks):
        t = toks[j].text
        if t in ("(", "[", "{"):
            depth += 1
        elif t in (")", "]", "}"):
            if depth == 0:
                break
            depth -= 1
        elif t == ";" and depth == 0:
            break
        j += 1
    return toks[start:j]


def destroys_widget(expr, near, widgets):
    """What the deleted expression is, when it is a widget: its words, or None."""
    texts = [t.text for t in expr]
    joined = "".join(texts)
    if joined.endswith("widget()") or "takeWidget()" in joined or "takeCentralWidget()" in joined:
        return joined
    if joined.endswith(".data()"):
        texts = texts[:-4]
    if texts[:2] == ["this", "->"]:
        texts = texts[2:]
    name = None
    if len(texts) == 1 and is_word(texts[0]):
        name = texts[0]
    elif len(texts) >= 3 and is_word(texts[0]) and texts[1] == "." and texts[2] in (
            "back", "front"):
        name = texts[0]
    elif len(texts) >= 4 and is_word(texts[0]) and texts[1] == "[":
        name = texts[0]
    if name is None:
        return None
    types = declared_types(name, near)
    return joined if any(t in widgets for t in types) else None


def immediate_destructions(toks, lines, near, widgets, opens):
    """(line, what) for each widget destroyed at once outside a destructor."""
    faults = []
    for i, token in enumerate(toks):
        what = None
        if token.text == "delete" and text_at(toks, i - 1) != "=":
            j = i + 1
            if text_at(toks, j) == "[" and text_at(toks, j + 1) == "]":
                j += 2
            expr = expression(toks, j)
            found = destroys_widget(expr, near, widgets) if expr else None
            if found:
                what = f"`delete {found}` destroys a widget at once"
        elif token.text == "qDeleteAll" and text_at(toks, i + 1) == "(":
            inner = toks[i + 2:toks[i + 1].match]
            found = destroys_widget(inner, near, widgets) if inner else None
            if found:
                what = f"`qDeleteAll({found})` destroys widgets at once"
        elif (token.text == "reset" and text_at(toks, i - 1) == "." and text_at(toks, i + 1) == "("
              and is_word(text_at(toks, i - 2))):
            name = toks[i - 2].text
            pattern = re.compile(r"std::unique_ptr<\s*([\w:]+)\s*>\s*" + re.escape(name) + r"\b")
            types = [m.group(1).split("::")[-1] for text in near for m in pattern.finditer(text)]
            if any(t in widgets for t in types):
                what = f"`{name}.reset()` destroys a widget at once"
        if what is None:
            continue
        _, destructor = enclosing_body(toks, i, opens)
        if destructor or allowed(lines, token.line):
            continue
        faults.append((token.line, what + " outside a destructor: discard it (or deleteLater)"))
    return faults


def replaced_scroll_widgets(toks, lines, opens):
    """(line, what) for each `m_….setWidget(…)` that deletes a widget the area still holds."""
    faults = []
    for i, token in enumerate(toks):
        if token.text != "setWidget" or text_at(toks, i - 1) != "->" or text_at(toks, i + 1) != "(":
            continue
        name = text_at(toks, i - 2)
        if not name.startswith("m_"):
            continue
        body, _ = enclosing_body(toks, i, opens)
        if body is None:
            continue
        before = [t.text for t in toks[body:i]]
        emptied = any(before[k] == name and before[k + 1:k + 3] == ["->", "takeWidget"]
                      for k in range(len(before) - 2))
        made = any(before[k] == name and before[k + 1:k + 3] == ["=", "new"]
                   for k in range(len(before) - 2))
        if emptied or made or allowed(lines, token.line):
            continue
        faults.append((token.line, f"`{name}->setWidget(…)` deletes the widget it held at once: "
                                   f"discard `{name}->takeWidget()` first"))
    return faults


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


def guarded(name, text):
    return re.search(r"QPointer(?:<[^;]*?>)?\s+(?:const\s+)?" + re.escape(name) + r"\b", text)


def animation_steps(toks, text, lines):
    """(line, what) for each step of `Motion::animate` writing through a pointer nothing guards."""
    faults = []
    for i, token in enumerate(toks):
        if not (token.text == "animate" and text_at(toks, i - 1) == "::"
                and text_at(toks, i - 2) == "Motion" and text_at(toks, i + 1) == "("):
            continue
        if toks[i + 1].match < 0:
            continue
        arguments = split_arguments(toks, i + 1)
        if not arguments:
            continue
        owner = [t.text for t in toks[arguments[0][0]:arguments[0][1]] if t.text != "*"]
        safe = {"this"} | ({owner[0]} if len(owner) == 1 else set())
        if len(arguments) > 1 and text_at(toks, arguments[1][0]) == "{":
            safe |= {t.text for t in toks[arguments[1][0]:arguments[1][1]] if is_word(t.text)}
        for start, end in arguments:
            if not (text_at(toks, start) == "[" and lambda_introducer(toks, start)):
                continue
            close = toks[start].match
            body = close + 1
            while body < end and toks[body].text != "{":
                body = toks[body].match + 1 if toks[body].text in ("(",) else body + 1
            if body >= end:
                continue
            captures = split_arguments_in(toks, start, close)
            for capture in captures:
                words = [t.text for t in capture]
                if words in (["="], ["&"]):
                    faults.append((token.line, f"an animation step capturing everything "
                                               f"([{words[0]}]): name what it holds"))
                    continue
                by_reference = words[0] == "&"
                if by_reference:
                    words = words[1:]
                if not words or not is_word(words[0]):
                    continue
                name = words[0]
                if name in safe or any("QPointer" in w for w in words[1:]):
                    continue
                # `[column = m_column]`: the object named among those the animation changes.
                if len(words) == 3 and words[1] == "=" and words[2] in safe:
                    continue
                if guarded(name, text):
                    continue
                step = toks[body:toks[body].match]
                used = any(step[k].text == name and text_at(step, k + 1) == "->"
                           and text_at(step, k - 1) not in (".", "->", "::")
                           for k in range(len(step)))
                used = used or (by_reference and any(
                    step[k].text == name and text_at(step, k + 1) == "."
                    and text_at(step, k - 1) not in (".", "->", "::") for k in range(len(step))))
                if used and not allowed(lines, token.line):
                    faults.append((token.line, f"an animation step writing through `{name}`, "
                                               "which may go before it ends: name it among the "
                                               "objects the animation changes, or hold a QPointer"))
    return faults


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


def check_text(text, widgets, near=None):
    """(line, what) for each fault of one file's text; `near` are the texts its members are
    looked up in, nearest first (by default the text alone)."""
    toks = tokens(text)
    lines = text.split("\n")
    near = near if near is not None else [text]
    opens = open_braces(toks)
    faults = immediate_destructions(toks, lines, near, widgets, opens)
    faults += replaced_scroll_widgets(toks, lines, opens)
    faults += animation_steps(toks, text, lines)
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
    lines = []
    for path, text in texts.items():
        own = [texts[p] for p in (path.with_suffix(".h"), path.with_suffix(".cpp")) if p in texts]
        folder = [t for p, t in texts.items() if p.parent == path.parent and p != path]
        near = [text] + own + folder + list(texts.values())
        for line, what in check_text(text, widgets, near):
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
