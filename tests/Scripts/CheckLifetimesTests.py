"""The rule of scripts/check-lifetimes.py, on small sources of the shapes the window's code writes."""

import importlib.util
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-lifetimes.py"
spec = importlib.util.spec_from_file_location("check_lifetimes", SCRIPT)
check_lifetimes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_lifetimes)

# What every case may use: a widget of the tree's own, a widget derived from it, plain QObjects,
# a scroll area of the tree's own, a struct holding an effect.
HEADER = """
class Panel : public QWidget {};
class DetailPanel final : public Panel {};
struct Fade {
    QGraphicsOpacityEffect* effect = nullptr;
    QPointer<QGraphicsOpacityEffect> guarded;
};
class Row final : public QWidget {
    QWidget* m_detail = nullptr;
    QPointer<DetailPanel> m_panel;
    std::vector<DetailPanel*> m_panels;
    std::unique_ptr<QLabel> m_label;
    std::unique_ptr<QTimer> m_ticker;
    QVariantAnimation* m_animation = nullptr;
    QScrollArea* m_scroll = nullptr;
    QScrollArea* area() const;
    QGraphicsOpacityEffect* m_fade = nullptr;
    QObject* m_watch = new QTimer;
    QObject* m_other = nullptr;
};
class Sheet final : public QScrollArea {};
"""

# (name, the body of Row::rebuild(), the start of the fault reported or None when it passes).
CASES = [
    # Destroyed at once: a press inside the widget may be what called the rebuild.
    ("deletedMember", "delete m_detail;\nm_detail = new QWidget(this);", "`delete m_detail`"),
    ("deletedGuardedMember", "delete m_panel.data();", "`delete m_panel.data()`"),
    ("deletedThroughThis", "delete this->m_panel;", "`delete this->m_panel`"),
    ("deletedLocal", "DetailPanel* old = m_panel;\nm_panel = make();\ndelete old;", "`delete old`"),
    ("deletedLayoutItemsWidget",
     "while (QLayoutItem* item = layout()->takeAt(0)) {\n    delete item->widget();\n"
     "    delete item;\n}", "`delete item->widget()`"),
    ("deletedTakenWidget", "delete m_scroll->takeWidget();", "`delete m_scroll->takeWidget()`"),
    ("deletedElement", "delete m_panels.back();\nm_panels.pop_back();", "`delete m_panels.back()`"),
    ("deletedAll", "qDeleteAll(m_panels);", "`qDeleteAll(m_panels)`"),
    ("resetUniquePointer", "m_label.reset();", "`m_label.reset()`"),
    ("scrollAreaRefilled", "m_scroll->setWidget(new QWidget);", "`m_scroll->setWidget(…)`"),
    # The same destructions, however they are spelt: what the code destroys is read from it.
    ("deletedSender", "delete sender();", "`delete sender()`"),
    ("deletedItself", "connect(button, &QPushButton::clicked, this, [this] { delete this; });",
     "`delete this`"),
    ("deletedAsAnObject", "QObject* old = m_panel;\ndelete old;", "`delete old`"),
    ("deletedObjectOfUnknownClass", "delete m_other;", "`delete m_other`"),
    ("deletedAfterLeavingItsParent",
     "auto* old = std::exchange(m_detail, nullptr);\nold->setParent(nullptr);\ndelete old;",
     "`delete old`"),
    ("deletedAutoOfATakenItem",
     "while (auto* item = layout()->takeAt(0)) {\n    auto* widget = item->widget();\n"
     "    delete widget;\n    delete item;\n}", "`delete widget`"),
    ("deletedAutoTakenWidget", "auto* old = m_scroll->takeWidget();\ndelete old;",
     "`delete old`"),
    ("deletedInAGenericLambda", "auto drop = [](auto* w) { delete w; };\ndrop(m_detail);",
     "`delete w`"),
    ("deletedAllChildren",
     "connect(button, &QPushButton::clicked, this, [this] {\n"
     "    qDeleteAll(findChildren<DetailPanel*>(Qt::FindDirectChildrenOnly));\n});",
     "`qDeleteAll(findChildren<DetailPanel*>(Qt::FindDirectChildrenOnly))`"),
    ("uniquePointerReassigned", "m_label = std::make_unique<QLabel>();",
     "`m_label = std::make_unique<QLabel>()`"),
    ("uniquePointerOfAnotherRowReset", "Row* other = next();\nother->m_label.reset();",
     "`other->m_label.reset()`"),
    ("uniquePointerEmptiedFromItsClick",
     "connect(m_label.get(), &QLabel::linkActivated, this, [this] { m_label = nullptr; });",
     "`m_label = nullptr`"),
    ("scrollAreaRefilledThroughAnAccessor", "area()->setWidget(new QWidget);",
     "`area()->setWidget(…)`"),
    # What is safe: discarded, deleted later, not a widget, or only a layout's item.
    ("discarded", "discard(m_detail);\ndiscardAll(*layout());\nm_panel->deleteLater();", None),
    ("layoutItemsOnly",
     "while (QLayoutItem* item = layout()->takeAt(0)) {\n    if (QWidget* w = item->widget())\n"
     "        w->deleteLater();\n    delete item;\n}\ndelete layout();", None),
    ("notAWidget", "delete m_animation;\ndelete m_watch;", None),
    ("notWidgetsByTheirCalls",
     "delete layout()->takeAt(0);\nqDeleteAll(findChildren<QVariantAnimation*>());\n"
     "m_ticker = std::make_unique<QTimer>();\nm_ticker = nullptr;\nif (m_label == nullptr) return;",
     None),
    ("scrollAreaOfAnAccessorEmptiedFirst",
     "discard(area()->takeWidget());\narea()->setWidget(new QWidget);", None),
    ("scrollAreaEmptiedFirst",
     "discard(m_scroll->takeWidget());\nm_scroll->setWidget(new QWidget);", None),
    ("scrollAreaMadeHere", "m_scroll = new QScrollArea(this);\nm_scroll->setWidget(body);", None),
    ("markedWithAReason",
     "// lifetime: the detail holds no control, and nothing else holds it\ndelete m_detail;", None),
    ("markWithoutAReason", "delete m_detail; // lifetime:", "`delete m_detail`"),
    ("wordsInCommentsAndStrings", "// delete m_detail;\nlog(\"delete m_detail;\");", None),
]

# (name, a statement in a function of Row, the start of the fault reported or None)
ANIMATION_CASES = [
    ("rawEffectOfAnotherObject",
     "auto* fade = new QGraphicsOpacityEffect(notice);\nnotice->setGraphicsEffect(fade);\n"
     "Motion::animate(*notice, 0, 200, [fade](double t) { fade->setOpacity(t); });",
     "an animation step writing through `fade`"),
    ("effectNamedAmongWhatItChanges",
     "auto* fade = new QGraphicsOpacityEffect(notice);\n"
     "Motion::animate(*notice, {fade}, 0, 200, [notice, fade](double t) {\n"
     "    notice->move(0, int(t * 10));\n    fade->setOpacity(t);\n});", None),
    ("guardedEffect",
     "const QPointer<QGraphicsOpacityEffect> fade(new QGraphicsOpacityEffect(notice));\n"
     "Motion::animate(*notice, 0, 200, [fade](double t) { if (fade) fade->setOpacity(t); });",
     None),
    ("guardedInTheCapture",
     "Motion::animate(w, 0, 200, [e = QPointer<QGraphicsEffect>(effect)](double t) {\n"
     "    if (e) e->setEnabled(t > 0);\n});", None),
    ("itsOwnerAndThis",
     "Motion::animate(*count, 0, 200, [this, count](double t) {\n"
     "    count->setText(QString::number(t));\n    update();\n});", None),
    ("rawMemberThroughThis",
     "Motion::animate(*notice, 0, 200, [this](double t) { m_fade->setOpacity(t); });",
     "an animation step writing through `m_fade`"),
    ("rawMemberNamedAmongWhatItChanges",
     "Motion::animate(*this, {m_fade}, 0, 200, [this](double t) { m_fade->setOpacity(t); });",
     None),
    ("rawMemberThroughAGuardOfThis",
     "Motion::animate(*this, 0, 200, [self = QPointer<Row>(this)](double t) {\n"
     "    if (self) self->m_fade->setOpacity(t);\n});",
     "an animation step writing through `self->m_fade`"),
    ("stepNamedFirst",
     "auto* fade = new QGraphicsOpacityEffect(notice);\n"
     "auto step = [fade](double t) { fade->setOpacity(t); };\n"
     "Motion::animate(*notice, 0, 200, std::move(step));",
     "an animation step writing through `fade`"),
    ("rawPointerInACapturedStruct",
     "Fade fade{m_fade};\n"
     "Motion::animate(*this, 0, 200, [fade](double t) { fade.effect->setOpacity(t); });",
     "an animation step writing through `fade.effect`"),
    ("guardedPointerInACapturedStruct",
     "Fade fade{m_fade, m_fade};\n"
     "Motion::animate(*this, 0, 200, [fade](double t) {\n"
     "    if (fade.guarded) fade.guarded->setOpacity(t);\n});", None),
    # A step of Qt's own animation: it stops with the connection's sender or context only.
    ("valueChangedCapturingARawEffect",
     "auto* animation = new QVariantAnimation(this);\n"
     "auto* fade = new QGraphicsOpacityEffect(notice);\n"
     "connect(animation, &QVariantAnimation::valueChanged, this,\n"
     "        [fade](const QVariant& v) { fade->setOpacity(v.toDouble()); });",
     "an animation step writing through `fade`"),
    ("valueChangedInTheEffectsContext",
     "auto* animation = new QVariantAnimation(this);\n"
     "auto* fade = new QGraphicsOpacityEffect(notice);\n"
     "connect(animation, &QVariantAnimation::valueChanged, fade,\n"
     "        [fade](const QVariant& v) { fade->setOpacity(v.toDouble()); });\n"
     "connect(field, &QLineEdit::textChanged, this, [fade] { fade->setEnabled(true); });", None),
    ("memberNamedAmongWhatItChanges",
     "Motion::animate(*view, {m_column}, 0, 200, [column = m_column, view](double t) {\n"
     "    column->setOffset(view, t);\n});", None),
    ("widgetByReference",
     "Motion::animate(*this, 0, 200, [&label](double t) { label.setOpacity(t); });",
     "an animation step writing through `label`"),
    ("capturesEverything",
     "Motion::animate(*this, 0, 200, [=](double t) { fade->setOpacity(t); });",
     "an animation step capturing everything"),
    ("valuesOnly",
     "Motion::animate(*this, 0, 200, [this, from, to](double t) { m_at = from + (to - from) * t; });",
     None),
]


# (name, a source after the header, the start of the fault reported or None): templates, the
# tree's own scroll areas and the factories of empty ones.
SOURCE_CASES = [
    ("templateHelpersDelete", "template <typename W>\nvoid destroyNow(W* w)\n{\n    delete w;\n}",
     "`delete w`"),
    ("memberOfAClassTemplateDeleted",
     "template <typename W>\nclass Holder {\n    W* m_held = nullptr;\n"
     "    void clear() { delete m_held; }\n};", "`delete m_held`"),
    ("templateHelperDeletesLater",
     "template <typename W>\nvoid destroyLater(W* w)\n{\n    w->deleteLater();\n}", None),
    ("ownAreaRefilled", "void Sheet::rebuild()\n{\n    setWidget(new QWidget);\n}",
     "`setWidget(…)`"),
    ("ownAreaFilledInItsConstructor",
     "Sheet::Sheet(QWidget* parent)\n    : QScrollArea(parent), m_n(0)\n{\n"
     "    setWidget(new QWidget);\n}", None),
    ("uniquePointerFilledInItsConstructor",
     "Row::Row(QWidget* parent) : QWidget(parent)\n{\n    m_label = std::make_unique<QLabel>();\n}",
     None),
    ("areaOfAFactoryOfEmptyAreas",
     "QScrollArea* emptyArea(QWidget* parent)\n{\n    auto* area = new QScrollArea(parent);\n"
     "    return area;\n}\nvoid Row::rebuild()\n{\n    auto* scroll = emptyArea(this);\n"
     "    scroll->setWidget(new QWidget);\n}", None),
    ("areaOfAFactoryThatFillsIt",
     "QScrollArea* filledArea(QWidget* parent)\n{\n    auto* area = new QScrollArea(parent);\n"
     "    area->setWidget(new QLabel);\n    return area;\n}\nvoid Row::rebuild()\n{\n"
     "    auto* scroll = filledArea(this);\n    scroll->setWidget(new QWidget);\n}",
     "`scroll->setWidget(…)`"),
]


def faults(source):
    text = HEADER + source
    return check_lifetimes.check_text(text, check_lifetimes.widget_types([text]))


def check_cases(test, cases, source_of):
    """Each case's source passes, or fails on the one fault it names the start of."""
    for name, piece, expected in cases:
        with test.subTest(name):
            found = faults(source_of(piece))
            if expected is None:
                test.assertEqual(found, [])
            else:
                test.assertEqual(len(found), 1, found)
                test.assertTrue(found[0][1].startswith(expected), found)


class ImmediateDestructions(unittest.TestCase):
    def test_cases(self):
        check_cases(self, CASES, lambda body: "void Row::rebuild()\n{\n" + body + "\n}\n")

    def test_sources(self):
        check_cases(self, SOURCE_CASES, lambda source: source + "\n")

    def test_destructorsDeleteAtOnce(self):
        self.assertEqual(faults("Row::~Row()\n{\n    delete m_detail;\n    qDeleteAll(m_panels);\n}\n"
                                "class Sheet : public QWidget {\n"
                                "    ~Sheet() override { delete m_panel.data(); }\n"
                                "    Sheet(const Sheet&) = delete;\n};\n"), [])

    def test_aLambdaInADestructorIsNoDestructor(self):
        found = faults("Row::~Row()\n{\n    later([this] { delete m_detail; });\n}\n")
        self.assertEqual(len(found), 1, found)

    def test_reportsTheLineOfTheDelete(self):
        found = faults("void Row::rebuild()\n{\n    int n = 1;\n    delete m_detail;\n}\n")
        self.assertEqual([line for line, _ in found], [HEADER.count("\n") + 4])


class AnimationSteps(unittest.TestCase):
    def test_cases(self):
        check_cases(self, ANIMATION_CASES,
                    lambda statement: "void Row::enter(QWidget* notice, QWidget* count, "
                                      "QWidget* view, QWidget& w, QLabel& label)\n{\n"
                                      + statement + "\n}\n")


class Tree(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                (Path(root) / path).parent.mkdir(parents=True, exist_ok=True)
                (Path(root) / path).write_text(text)
            return subprocess.run(["python3", str(SCRIPT), root], capture_output=True, text=True)

    # The planted fault the check is for: a row deletes, from its own field's signal, the column
    # that holds the field. The widget's type is known from another folder's header; build
    # folders and the core are not read.
    def test_aDeleteOfAWidgetFromItsChildsSignalFails(self):
        result = self.run_on({
            "TalliskUI/Design/Theme/Column.h": "class Column : public QWidget {};\n",
            "TalliskUI/Screens/S/EmailRow.h":
                "class EmailRow final : public QWidget {\n    Column* m_detail = nullptr;\n};\n",
            "TalliskUI/Screens/S/EmailRow.cpp":
                "void EmailRow::rebuild()\n{\n    delete m_detail;\n    m_detail = new Column;\n"
                "    auto* field = new QLineEdit(m_detail);\n"
                "    connect(field, &QLineEdit::returnPressed, this, [this] { rebuild(); });\n}\n",
            "build/test/Generated.cpp": "void g() { delete m_detail; }\n",
            "TalliskCore/Records/Rec.cpp": "void f(QWidget* w) { delete w; }\n",
        })
        self.assertEqual(result.returncode, 1)
        reported = result.stderr.splitlines()
        self.assertEqual(len(reported), 1, result.stderr)
        self.assertTrue(reported[0].startswith(
            "TalliskUI/Screens/S/EmailRow.cpp:3: `delete m_detail` destroys a widget at once"),
            reported[0])

    # What a member owns or points to is read from its class's header, in another file.
    def test_membersDeclaredInTheHeaderAreReadWhereTheyAreUsed(self):
        result = self.run_on({
            "TalliskUI/Design/Theme/Column.h": "class Column : public QWidget {};\n",
            "TalliskUI/Screens/S/EmailRow.h":
                "class EmailRow final : public QWidget {\n    std::unique_ptr<Column> m_detail;\n"
                "    QGraphicsOpacityEffect* m_fade = nullptr;\n};\n",
            "TalliskUI/Screens/S/EmailRow.cpp":
                "void EmailRow::rebuild()\n{\n    m_detail = std::make_unique<Column>();\n"
                "    Motion::animate(*m_detail, 0, 200, [this](double t) { m_fade->setOpacity(t); });\n"
                "}\n",
        })
        self.assertEqual(result.returncode, 1)
        reported = [line.split(": ", 1)[0] for line in result.stderr.splitlines()]
        self.assertEqual(reported, ["TalliskUI/Screens/S/EmailRow.cpp:3",
                                    "TalliskUI/Screens/S/EmailRow.cpp:4"], result.stderr)

    def test_theDiscardedRowPasses(self):
        result = self.run_on({
            "TalliskUI/Screens/S/EmailRow.h":
                "class EmailRow final : public QWidget {\n    QWidget* m_detail = nullptr;\n};\n",
            "TalliskUI/Screens/S/EmailRow.cpp":
                "void EmailRow::rebuild()\n{\n    discard(m_detail);\n    m_detail = new QWidget;\n}\n"
                "EmailRow::~EmailRow()\n{\n    delete m_detail;\n}\n",
        })
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
