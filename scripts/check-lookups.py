#!/usr/bin/env python3
"""Fails on a meta-object lookup over a class of the tree that has no meta-object of its own.

`findChild<T*>`, `findChildren<T*>`, `qobject_cast<T*>`, `qvariant_cast<T*>`, `QVariant::value<T*>`
and `canConvert<T*>` tell types apart by `T::staticMetaObject`, and `inherits("T")` or a
comparison with `metaObject()->className()` by the meta-object's name. A class without `Q_OBJECT`
has no meta-object of its own: `T::staticMetaObject` is its nearest Qt base's, so the lookup
takes any QWidget, any QLabel, whatever comes first, and a test over it cannot fail. Such a type
is looked up by its C++ type (tests/UI/Support/TypedChildren.h), or kept by pointer.

The check reads every C and C++ file of the tree outside build folders: it collects the classes
and structs the tree defines, with whether each definition's own body holds `Q_OBJECT`, and
refuses a lookup whose type (its last name, however qualified) is defined somewhere without it.
A name defined twice is judged by its weakest definition. A lookup over a template parameter is
refused too: the check cannot see what it stands for.
    scripts/check-lookups.py [source root, default: this checkout]
"""

import bisect
import os
import re
import sys
from pathlib import Path

SOURCE_ENDINGS = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".tcc", ".inl"}
SKIPPED_FOLDERS = {".git", "node_modules"}

# Comments, and the literals whose text must not be read as code.
LITERAL = re.compile(
    r"""(?=[RuUL"'/])(?:(?P<raw>R"(?P<delim>[^()\\\s]{0,16})\([\s\S]*?\)(?P=delim)")
      | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
      | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])+')
      | (?P<comment>//[^\n]*|/\*[\s\S]*?\*/))""",
    re.VERBOSE,
)

NAME = r"[A-Za-z_]\w*"
QUALIFIED = rf"(?:::\s*)?{NAME}(?:\s*::\s*{NAME})*"
# A lookup by meta-object: the function, then a pointer type in angle brackets.
LOOKUP = re.compile(
    rf"\b(?P<call>findChildren|findChild|qobject_cast|qvariant_cast|value|canConvert)\s*<\s*"
    rf"(?:const\s+|volatile\s+)*(?P<type>{QUALIFIED})\s*(?:const\s*)?\*\s*>"
)
# A lookup by the meta-object's name: `inherits("T")`, or a class name compared with a literal.
BY_NAME = re.compile(r"\binherits\s*\(\s*(?:QStringLiteral\s*\(\s*)?\"(?P<type>[\w:]+)\"")
CLASS_NAME = re.compile(
    r"className\s*\(\s*\)\s*\)?\s*(?:==|!=)\s*(?:QLatin1String\s*\(\s*|QStringLiteral\s*\(\s*|"
    r"std::string_view\s*\(\s*|QString\s*\(\s*)?\"(?P<type>[\w:]+)\""
    r"|\"(?P<before>[\w:]+)\"\s*\)?\s*(?:==|!=)\s*[\w.>\-()]*className\s*\(\s*\)"
)
# A class or struct definition: the name, then maybe bases, then the body's brace.
DEFINITION = re.compile(
    rf"(?<![\w.])(?P<enum>enum\s+)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?"
    rf"(?:{NAME}_EXPORT\s+)?(?P<name>{NAME}(?:::{NAME})*)\s*(?:final\s*)?(?::(?!:)[^;{{}}]*)?\{{"
)
TEMPLATE = re.compile(r"\btemplate\s*<")
TEMPLATE_PARAMETER = re.compile(rf"(?:typename|class)\s*(?:\.\.\.\s*)?(?P<name>{NAME})")


def blanked(text, keep_strings):
    """The text with comments (and, unless `keep_strings`, literals) turned to spaces, each line
    where it was."""

    def blank(m):
        if keep_strings and m.lastgroup in ("string", "raw", "delim"):
            return m.group(0)
        return re.sub(r"[^\n]", " ", m.group(0))

    return LITERAL.sub(blank, text)


def definitions(code):
    """(name, has Q_OBJECT) for each class and struct the code defines."""
    # The depth after each brace, so that a Q_OBJECT is placed in the body that holds it.
    braces = [m.start() for m in re.finditer(r"[{}]", code)]
    depths = []
    depth = 0
    for at in braces:
        depth += 1 if code[at] == "{" else -1
        depths.append(depth)
    closing = {}
    open_at = []
    for at, after in zip(braces, depths):
        if code[at] == "{":
            open_at.append(at)
        elif open_at:
            closing[open_at.pop()] = at
    marks = [m.start() for m in re.finditer(r"\bQ_OBJECT\b", code)]

    def depth_at(offset):
        i = bisect.bisect_right(braces, offset) - 1
        return depths[i] if i >= 0 else 0

    found = []
    for m in DEFINITION.finditer(code):
        if m.group("enum"):
            continue
        brace = m.end() - 1
        end = closing.get(brace, len(code))
        inside = depth_at(brace)
        first = bisect.bisect_right(marks, brace)
        owns = any(depth_at(at) == inside for at in marks[first:bisect.bisect_left(marks, end)])
        found.append((last_name(m.group("name")), owns))
    return found


def template_parameters(code):
    """The names the code's template parameter lists declare."""
    names = set()
    for m in TEMPLATE.finditer(code):
        depth = 0
        for i in range(m.end() - 1, len(code)):
            if code[i] == "<":
                depth += 1
            elif code[i] == ">":
                depth -= 1
                if depth == 0:
                    names.update(p.group("name") for p in
                                 TEMPLATE_PARAMETER.finditer(code[m.end():i]))
                    break
    return names


def last_name(qualified):
    return re.split(r"\s*::\s*", qualified.strip())[-1]


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def faults_in(text, unowned, code=None):
    """(line, what) for each lookup of the file's text over a type in `unowned`, the names of the
    tree's classes without a meta-object of their own, or over a template parameter. `code` is
    the text already blanked, when the caller has it."""
    if code is None:
        code = blanked(text, keep_strings=False)
    spoken = blanked(text, keep_strings=True) if "className" in text or "inherits" in text else ""
    parameters = template_parameters(code)
    faults = []
    for m in LOOKUP.finditer(code):
        name = last_name(m.group("type"))
        if m.group("call") == "value" and name not in unowned:
            continue
        written = f"{m.group('call')}<{m.group('type')}*>"
        if name in unowned:
            faults.append((line_of(code, m.start()), f"{written} over {name}, a class of the tree "
                           "without Q_OBJECT"))
        elif name in parameters:
            faults.append((line_of(code, m.start()), f"{written} over the template parameter "
                           f"{name}"))
    for pattern in (BY_NAME, CLASS_NAME):
        for m in pattern.finditer(spoken):
            name = last_name(m.group("type") or m.group("before"))
            if name in unowned:
                faults.append((line_of(spoken, m.start()), f"a meta-object named \"{name}\", a "
                               "class of the tree without Q_OBJECT"))
    return sorted(set(faults))


def sources(root):
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders
                            if f not in SKIPPED_FOLDERS and not f.startswith("build"))
        for name in sorted(files):
            if Path(name).suffix in SOURCE_ENDINGS:
                yield Path(folder) / name


def unowned_in(codes):
    """The names of the classes the codes define, where one definition at least has no
    Q_OBJECT."""
    unowned = set()
    for code in codes:
        for name, owns in definitions(code):
            if not owns:
                unowned.add(name)
    return unowned


def check(root):
    """The report's lines, one per fault, for the tree under root."""
    texts = {path: path.read_text(encoding="utf-8", errors="replace") for path in sources(root)}
    codes = {path: blanked(text, keep_strings=False) for path, text in texts.items()}
    unowned = unowned_in(codes.values())
    lines = []
    for path, text in texts.items():
        for line, what in faults_in(text, unowned, codes[path]):
            lines.append(f"{path.relative_to(root)}:{line}: {what}: Qt matches it by its nearest "
                         "base's meta-object and takes whatever comes first; look it up by type "
                         "(testing::typedChild, typedChildren) or keep a pointer to it")
    return lines


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[1]
    lines = check(root)
    for line in lines:
        print(line, file=sys.stderr)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
