"""The rule of scripts/check-lookups.py, on small sources of the shapes the tree writes."""

import importlib.util
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-lookups.py"
spec = importlib.util.spec_from_file_location("check_lookups", SCRIPT)
check_lookups = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_lookups)

# The tree's classes the cases look up: widgets without a meta-object of their own, one with it,
# one that inherits a meta-object but declares none, and a name defined twice.
PRELUDE = """
namespace tallisk {
class ToneLabel final : public QLabel {
public:
    explicit ToneLabel(QString text);
};
class PanelTitle final : public QWidget
{
    struct Frames { int top = 0; };
};
class AppModel final : public QObject,
                       public PageHost
                       TALLISK_PAGE_MODULES(TALLISK_SKIP, ~) {
    Q_OBJECT
public:
    enum class Prop { name };
};
class HoldsAModel final : public QWidget {
    class Inner : public QObject {
        Q_OBJECT
    };
};
class SettingsPage : public QObject {
    Q_OBJECT
};
class NarrowPage final : public SettingsPage {
};
class Outer::Nested final : public QWidget {
};
namespace a { class Row : public QObject { Q_OBJECT }; }
namespace b { struct Row : QAbstractButton { }; }
enum class Tone : int { ink };
}
"""

# (name, a statement, the start of the fault reported or None when it passes).
CASES = [
    ("plantedFindChild", "auto* t = root.findChild<ToneLabel*>();",
     "findChild<ToneLabel*> over ToneLabel"),
    ("findChildren", "for (auto* t : root.findChildren<ToneLabel*>()) use(t);",
     "findChildren<ToneLabel*> over ToneLabel"),
    ("constAndSpaces", "const auto list = w->findChildren < const ToneLabel * > ();",
     "findChildren<ToneLabel*>"),
    ("qualifiedName", "auto* t = w->findChild<tallisk::ToneLabel*>(\"name\");",
     "findChild<tallisk::ToneLabel*> over ToneLabel"),
    ("templateKeyword", "auto* t = w->template findChild<ToneLabel*>();",
     "findChild<ToneLabel*>"),
    ("overTwoLines", "auto* t = w->findChild<\n    PanelTitle*>(QString(), options);",
     "findChild<PanelTitle*> over PanelTitle"),
    ("qobjectCast", "auto* t = qobject_cast<const PanelTitle*>(widget);", "qobject_cast<PanelTitle*>"),
    ("qvariantCast", "auto* t = qvariant_cast<PanelTitle*>(v);", "qvariant_cast<PanelTitle*>"),
    ("variantValue", "auto* t = v.value<PanelTitle*>();", "value<PanelTitle*>"),
    # A Q_OBJECT in a nested class's body is that class's, not its outer one's.
    ("aQObjectOnlyInANestedClass", "auto* h = w->findChild<HoldsAModel*>();",
     "findChild<HoldsAModel*> over HoldsAModel"),
    ("aNestedClassWithoutItsOwn", "auto* f = w->findChild<Frames*>();", "findChild<Frames*>"),
    ("anOutOfLineNestedClass", "auto* n = w->findChild<Outer::Nested*>();", "findChild<Outer::Nested*>"),
    # A meta-object of a base is not its own: the lookup takes any SettingsPage.
    ("aDerivedClassWithoutItsOwn", "auto* p = qobject_cast<NarrowPage*>(o);",
     "qobject_cast<NarrowPage*> over NarrowPage"),
    # One definition without Q_OBJECT is enough: the check cannot tell the two apart.
    ("aNameDefinedTwice", "auto* r = w->findChild<a::Row*>();", "findChild<a::Row*> over Row"),
    ("inheritsByName", "if (w->inherits(\"tallisk::ToneLabel\")) return;",
     "a meta-object named \"ToneLabel\""),
    ("classNameCompared", "if (w->metaObject()->className() == QLatin1String(\"PanelTitle\")) {}",
     "a meta-object named \"PanelTitle\""),
    ("classNameComparedTheOtherWay", "bool t = QString(\"ToneLabel\") == w->metaObject()->className();",
     "a meta-object named \"ToneLabel\""),
    ("aTemplateParameter",
     "}\ntemplate <typename View> View* first(QWidget& w)\n{\n    return w.findChild<View*>();",
     "findChild<View*> over the template parameter View"),
    # What has a meta-object of its own is found by it.
    ("qtClasses", "auto* l = w->findChild<QLabel*>(); auto bs = w->findChildren<QAbstractButton*>();"
     " auto* m = qobject_cast<QMenu*>(o); auto* x = w->findChild<QWidget*>(\"name\");", None),
    ("qObjectClassesOfTheTree", "auto* m = qobject_cast<AppModel*>(o); "
     "auto* s = w->findChild<SettingsPage*>(); auto* i = w->findChild<HoldsAModel::Inner*>();", None),
    ("typedLookups", "auto* t = testing::typedChild<ToneLabel>(*w); "
     "auto ts = testing::typedChildren<PanelTitle>(*w); auto* d = dynamic_cast<ToneLabel*>(w);",
     None),
    ("valuesOfPlainTypes", "int n = v.value<int>(); auto t = v.value<Tone>();", None),
    ("wordsInCommentsAndTexts",
     "// w->findChild<ToneLabel*>()\n/* qobject_cast<PanelTitle*>(o) */\n"
     "auto s = QStringLiteral(\"findChild<ToneLabel*>\");", None),
    ("inheritsAQtClass", "if (w->inherits(\"QLabel\")) return;", None),
]


def faults(source):
    text = PRELUDE + "void run(QWidget* w, QObject* o, QVariant v)\n{\n" + source + "\n}\n"
    unowned = check_lookups.unowned_in([check_lookups.blanked(text, keep_strings=False)])
    return check_lookups.faults_in(text, unowned)


class Lookups(unittest.TestCase):
    def test_cases(self):
        for name, statement, expected in CASES:
            with self.subTest(name):
                found = faults(statement)
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0][1].startswith(expected), found)

    def test_reportsTheLineOfTheLookup(self):
        found = faults("int n = 1;\n\nauto* t = w->findChild<ToneLabel*>();")
        self.assertEqual([line for line, _ in found], [PRELUDE.count("\n") + 5])


class Tree(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                (Path(root) / path).parent.mkdir(parents=True, exist_ok=True)
                (Path(root) / path).write_text(text)
            return subprocess.run(["python3", str(SCRIPT), root], capture_output=True, text=True)

    # A class defined in one header is known in every file, the walk's folder is read as any
    # other, and build folders are not.
    def test_aTreeFailsOnAPlantedLookupAndNamesItsFile(self):
        result = self.run_on({
            "TalliskUI/Design/Rows/RivalChangeRow.h":
                "class RivalChangeRow final : public QAbstractButton {\n};\n",
            "TalliskModel/AppModel/AppModel.h": "class AppModel final : public QObject {\n"
                                                "    Q_OBJECT\n};\n",
            "tests/UI/Walk/WindowWalkTests.cpp":
                "bool rival(QWidget& w)\n{\n    return w.findChild<RivalChangeRow*>() != nullptr;\n}\n"
                "AppModel* model(QObject* o) { return qobject_cast<AppModel*>(o); }\n",
            "build/test/Generated.cpp": "auto* r = w->findChild<RivalChangeRow*>();\n",
        })
        self.assertEqual(result.returncode, 1)
        reported = result.stderr.splitlines()
        self.assertEqual(len(reported), 1, result.stderr)
        self.assertTrue(reported[0].startswith(
            "tests/UI/Walk/WindowWalkTests.cpp:3: findChild<RivalChangeRow*> over RivalChangeRow"),
            reported[0])

    def test_aTreeOfTypedLookupsPasses(self):
        result = self.run_on({
            "TalliskUI/Design/Rows/RivalChangeRow.h":
                "class RivalChangeRow final : public QAbstractButton {\n};\n",
            "tests/UI/Walk/WindowWalkTests.cpp":
                "bool rival(QWidget& w)\n{\n"
                "    return testing::typedChild<RivalChangeRow>(w) != nullptr;\n}\n",
        })
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
