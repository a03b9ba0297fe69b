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

# What every case may use: a widget of the tree's own, a widget derived from it, a plain QObject.
HEADER = """
class Panel : public QWidget {};
class DetailPanel final : public Panel {};
class Row final : public QWidget {
    QWidget* m_detail = nullptr;
    QPointer<DetailPanel> m_panel;
    std::vector<DetailPanel*> m_panels;
    std::unique_ptr<QLabel> m_label;
    QVariantAnimation* m_animation = nullptr;
    QScrollArea* m_scroll = nullptr;
    QObject* m_watch = nullptr;
};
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
    # What is safe: discarded, deleted later, not a widget, or only a layout's item.
    ("discarded", "discard(m_detail);\ndiscardAll(*layout());\nm_panel->deleteLater();", None),
    ("layoutItemsOnly",
     "while (QLayoutItem* item = layout()->takeAt(0)) {\n    if (QWidget* w = item->widget())\n"
     "        w->deleteLater();\n    delete item;\n}\ndelete layout();", None),
    ("notAWidget", "delete m_animation;\ndelete m_watch;", None),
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
     "    count->setText(QString::number(t));\n    m_detail->update();\n});", None),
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


def faults(source):
    text = HEADER + source
    return check_lifetimes.check_text(text, check_lifetimes.widget_types([text]))


class ImmediateDestructions(unittest.TestCase):
    def test_cases(self):
        for name, body, expected in CASES:
            with self.subTest(name):
                found = faults("void Row::rebuild()\n{\n" + body + "\n}\n")
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0][1].startswith(expected), found)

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
        for name, statement, expected in ANIMATION_CASES:
            with self.subTest(name):
                found = faults("void Row::enter(QWidget* notice, QWidget* count, QWidget* view,"
                               " QWidget& w, QLabel& label)\n{\n" + statement + "\n}\n")
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0][1].startswith(expected), found)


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
