"""The rule of scripts/check-awaits.py, on small sources of the shapes the tree writes."""

import importlib.util
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-awaits.py"
spec = importlib.util.spec_from_file_location("check_awaits", SCRIPT)
check_awaits = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_awaits)

# What every case's body may use: an aggregate, a class with a constructor, awaitable calls.
PRELUDE = """
struct Rec { std::string name; std::vector<int> v; };
using SameRec = Rec;
typedef Rec OldRec;
class Named { public: explicit Named(std::string s); };
QCoro::Task<int> take(Rec r);
QCoro::Task<int> text(std::string s);
"""

# (name, the body of a coroutine, the start of the fault reported or None when the body passes).
# The faulty shapes are those GCC 12 was seen to destroy twice under the address sanitizer.
CASES = [
    # Closures: what they capture by value is destroyed twice.
    ("closureByCopy", "auto r = co_await onWorker(this, [runtime, app] { return f(app); });",
     "a closure capturing runtime, app"),
    ("closureByCopyOnItsOwnLines",
     "history = co_await onWorker(\n    this,\n    [runtime, app] {\n        return f(runtime, app);\n    });",
     "a closure capturing runtime, app"),
    ("closureCapturingAll", "co_await onWorker(this, [=] { return f(name); });",
     "a closure capturing ="),
    ("closureWithAMovedCapture", "co_await onWorker(this, [a, b = std::move(c)] { return a; });",
     "a closure capturing a, b=std…"),
    ("closureInvokedAtOnce", "co_await text([name] { return name; }());", "a closure capturing name"),
    ("closureWithParametersAndAReturnType",
     "co_await onWorker(this, [db](int n) mutable -> std::vector<int> { return {n}; });",
     "a closure capturing db"),
    ("closureOutsideTheOperand", "r = g([name] { return 1; }()) + co_await text(s);",
     "a closure capturing name"),
    ("closureByReferenceOnly", "co_await onWorker(this, [&name, this] { return f(name); });\n"
     "co_await later([&] { return f(name); });", None),
    ("captureFreeClosure", "co_await onWorker(this, [] { return 3; });", None),
    ("namedClosure", "auto work = [runtime, app] { return f(app); };\n"
     "co_await onWorker(this, std::move(work));", None),
    # Braced lists: an aggregate's is destroyed twice, and the source cannot tell an aggregate.
    ("typedBracedList", "co_await take(Rec{name, {}});", "a braced list Rec{…}"),
    ("qualifiedTemplateBracedList", "co_await take(ns::Box<int, Rec>{1});",
     "a braced list ns::Box<int,Rec>{…}"),
    ("bareBracedList", "co_await take({name, {}});", "a braced list {…}"),
    ("emptyBraces", "auto answer = co_await relay(Operation::remove, {});", "a braced list {…}"),
    ("bracedListInANestedCall", "co_await text(nameOf(Rec{name}));", "a braced list Rec{…}"),
    ("bracedListAfterTheAwait", "r = sum(co_await text(s), Rec{name, {}});", "a braced list Rec{…}"),
    ("bracedListInACondition", "if (co_await take(Rec{name})) return;", "a braced list Rec{…}"),
    ("bracedListInAReturn", "co_return co_await take(Rec{name});", "a braced list Rec{…}"),
    ("awaitableMadeInPlace", "co_await Wait{this, m_now + duration};", "a braced list Wait{…}"),
    # A value a coroutine yields is made in a statement that suspends as an await does.
    ("yieldedRecord", "co_yield Rec{name, {}};", "a braced list Rec{…}"),
    ("yieldedClosure", "co_yield [app] { return app; };", "a closure capturing app"),
    # Aggregates made with parentheses are the same aggregate initialisation.
    ("aggregateWithParentheses", "co_await take(Rec(name));", "an aggregate Rec(…)"),
    ("aliasOfAnAggregate", "co_await take(SameRec(name));", "an aggregate SameRec(…)"),
    ("typedefOfAnAggregate", "co_await take(OldRec(name));", "an aggregate OldRec(…)"),
    ("classWithAConstructor", "co_await text(Named(name));", None),
    # The other spellings of braces and brackets are the same tokens.
    ("digraphBracedList", "co_await take(Rec<%name, <%%>%>);", "a braced list Rec{…}"),
    ("digraphClosure", "co_await onWorker(this, <:app:> <% return app; %>);",
     "a closure capturing app"),
    ("digraphSubscriptAndReferenceCapture",
     "co_await text(names<:0:>);\nco_await onWorker(this, [bitand name, this] { return name; });",
     None),
    # What GCC 12 destroys once.
    ("namesMovesAndMembers", "co_await text(std::move(name)); co_await take(rec); "
     "co_await m_owner.follow(found.app.storeID, this, m_store, 3);", None),
    ("stringsAndFunctionResults",
     "co_await text(std::string(40, 'a')); co_await text(\"a { literal } [x]\"); "
     "co_await text(name + \"x\"); co_await text(makeString());", None),
    ("resultOfTheAwait", "const auto s = (co_await giveRec()).name.size();", None),
    # A lambda's body is its own statements; a brace or closure before the awaiting statement is
    # none of it.
    ("awaitInsideALambdaBody",
     "auto go = [this, rec]() -> QCoro::Task<> { co_await text(rec.name); };", None),
    ("bracesOfEarlierStatements",
     "Rec r{name, {}};\nif (ready) {\n    use(Rec{name});\n}\nelse {\n}\nco_await text(s);", None),
    ("subscriptsAndAttributes", "[[maybe_unused]] auto x = co_await text(names[0]);", None),
    ("wordsInComments", "// co_await take(Rec{name});\n/* co_await f([x] {}); */\nint n = 1;", None),
]

# (name, a declaration, the start of the fault reported or None)
DEFAULT_CASES = [
    ("bracedDefault", "QCoro::Task<> measure(std::string name, std::function<void()> a = {});",
     "a braced default argument"),
    ("aggregateDefault", "QCoro::Task<int> take(int n, Rec r = Rec(\"x\"));",
     "a braced default argument"),
    ("plainDefaults", "QCoro::Task<int> take(int n = 2, std::function<void()> a = nullptr);", None),
    ("bracedDefaultOfAPlainFunction", "int take(Rec r = {});", None),
    ("bracedDefaultOfACoroutineLambda",
     "auto go = [](int n, Rec r = {}) -> QCoro::Task<int> { co_return n; };",
     "a braced default argument"),
    ("bracedDefaultAfterATrailingReturnType", "auto take(int n, Rec r = {}) -> QCoro::Task<int>;",
     "a braced default argument"),
    ("bracedDefaultOfATaskAlias",
     "struct Screen {\n    using Answer = QCoro::Task<int>;\n    Answer add(Rec r = {});\n};",
     "a braced default argument"),
    ("bracedDefaultOfACoroutineThatAwaits",
     "Later go(Rec r = {})\n{\n    co_await text(r.name);\n}", "a braced default argument"),
    # Another `Answer` of the tree, a plain class, returns no task.
    ("bracedDefaultOfAClassNamedAsATaskAlias",
     "struct Screen { using Answer = QCoro::Task<int>; };\n"
     "struct Ads {\n    struct Answer { int n; };\n    Answer ask(Rec r = {});\n};", None),
]

# (name, a whole source after the prelude, the start of the fault reported or None): macros,
# whose bodies hold what their uses hold, and names looked up by their scope.
SOURCE_CASES = [
    ("macroHoldingTheAwait",
     "#define AWAIT(x) co_await x\nQCoro::Task<> run()\n{\n    AWAIT(take(Rec{name}));\n}",
     "a braced list Rec{…}"),
    ("macroHoldingTheBracedList",
     "#define NAMED(n) \\\n    Rec{n, {}}\nQCoro::Task<> run()\n{\n    co_await take(NAMED(name));\n}",
     "a braced list Rec{…} (from the macro NAMED)"),
    ("macroHoldingTheClosure",
     "#define WORK [app] { return app; }\nQCoro::Task<> run()\n{\n    co_await onWorker(this, WORK);\n}",
     "a closure capturing app (from the macro WORK)"),
    ("macroOfEmptyBraces",
     "#define NONE {}\nQCoro::Task<> run()\n{\n    co_await relay(Operation::remove, NONE);\n}",
     "a braced list {…} (from the macro NONE)"),
    ("macroHoldingAWholeStatement",
     "#define TAKE(n) do { co_await take(Rec{n}); } while (false)\n", "a braced list Rec{…}"),
    ("macroOfNamedValues", "#define AWAIT(x) co_await x\n#define NAME name\n"
     "QCoro::Task<> run()\n{\n    AWAIT(text(NAME));\n}", None),
    # The same bare name, an aggregate in one scope and a class with constructors in another.
    ("qualifiedAggregateBesideAClassOfItsName",
     "namespace PlayReportFile { struct Record { std::string a; }; }\n"
     "class Record { public: Record(int); };\n"
     "QCoro::Task<> run()\n{\n    co_await take(PlayReportFile::Record(name));\n}",
     "an aggregate PlayReportFile::Record(…)"),
    ("nestedAggregateSeenFromAMemberDefinedOutside",
     "class Reading { public: Reading(int); };\n"
     "struct Screen { struct Reading { int n; }; QCoro::Task<> go(); };\n"
     "QCoro::Task<> Screen::go()\n{\n    co_await text(Reading(1));\n}",
     "an aggregate Reading(…)"),
    ("aggregateBroughtByAUsingDeclaration",
     "namespace PlayReportFile { struct Record { std::string a; }; }\n"
     "namespace other {\nusing PlayReportFile::Record;\nclass Named { public: Named(int); };\n"
     "QCoro::Task<> go()\n{\n    co_await take(Record(name));\n}\n}",
     "an aggregate Record(…)"),
    ("aggregateNamingItselfInAMember",
     "struct Step { std::string a; std::function<Step(int)> next; };\n"
     "QCoro::Task<> go()\n{\n    co_await take(Step(name));\n}",
     "an aggregate Step(…)"),
    ("classWithConstructorsBesideAnAggregateOfItsName",
     "struct Reading { std::string a; };\n"
     "namespace inner {\nclass Reading { public: Reading(int); };\n"
     "QCoro::Task<> go()\n{\n    co_await text(Reading(1));\n}\n}", None),
    # A template's parameter, or the type of a name, made with parentheses: an aggregate when the
    # template is given one.
    ("templateParameterWithParentheses",
     "template <typename T>\nQCoro::Task<> load(T model, std::string s)\n{\n"
     "    co_await take(T(s));\n}",
     "a T(…) of a template's parameter, which may be an aggregate"),
    ("memberOfAClassTemplate",
     "template <typename T>\nstruct Loader {\n    QCoro::Task<> go(std::string s)\n    {\n"
     "        co_await take(T(s));\n    }\n};",
     "a T(…) of a template's parameter, which may be an aggregate"),
    ("parameterOfATemplateLambda",
     "auto load = []<typename T>(std::string s) -> QCoro::Task<> { co_await take(T(s)); };",
     "a T(…) of a template's parameter, which may be an aggregate"),
    ("decltypeOfATemplateParameter",
     "template <typename M>\nQCoro::Task<> load(M model, std::string s)\n{\n"
     "    co_await take(decltype(model)(s));\n}",
     "a decltype(model)(…) of a type that may be an aggregate"),
    ("decltypeOfAnAggregate",
     "QCoro::Task<> load(Rec model, std::string s)\n{\n    co_await take(decltype(model)(s));\n}",
     "a decltype(model)(…) of a type that may be an aggregate"),
    ("templateParameterNamedFirst",
     "template <typename T>\nQCoro::Task<> load(T model, std::string s)\n{\n    T made(s);\n"
     "    co_await take(std::move(made));\n    co_await text(decltype(s)(s));\n}", None),
    ("decltypeOfAClassOrAReference",
     "QCoro::Task<> load(Named model, const Rec& kept)\n{\n"
     "    co_await text(decltype(model)(name));\n    co_await take(decltype(kept)(kept));\n}",
     None),
    ("templateParameterNameAfterItsTemplate",
     "template <typename T>\nQCoro::Task<> load(T model);\n"
     "QCoro::Task<> run()\n{\n    co_await text(T(name));\n}", None),
    ("macroSpeltWithADigraph",
     "%:define NAMED(n) Rec<%n%>\nQCoro::Task<> run()\n{\n    co_await take(NAMED(name));\n}",
     "a braced list Rec{…} (from the macro NAMED)"),
    # A trailing return type: its body's brace begins the statements.
    ("coroutineWithATrailingReturnType",
     "auto run() -> QCoro::Task<int>\n{\n    co_await text(name);\n    co_return 1;\n}",
     None),
    ("faultOfACoroutineWithATrailingReturnType",
     "auto run() -> QCoro::Task<>\n{\n    if (ready) {\n    }\n    co_await take(Rec{name});\n}",
     "a braced list Rec{…}"),
]


def faults(source):
    return check_awaits.check_text(PRELUDE + source)


class AwaitingStatements(unittest.TestCase):
    def test_cases(self):
        for name, body, expected in CASES:
            with self.subTest(name):
                found = faults("QCoro::Task<> run()\n{\n" + body + "\n}\n")
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(found, "nothing reported")
                    self.assertTrue(found[0][1].startswith(expected), found)

    def test_defaults(self):
        for name, declaration, expected in DEFAULT_CASES:
            with self.subTest(name):
                found = faults(declaration + "\n")
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual([what for _, what in found], [expected])

    def test_sources(self):
        for name, source, expected in SOURCE_CASES:
            with self.subTest(name):
                found = faults(source + "\n")
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertTrue(found, "nothing reported")
                    self.assertEqual(found[0][1], expected, found)

    def test_reportsTheLineOfTheTemporary(self):
        found = faults("QCoro::Task<> run()\n{\n    int n = 1;\n    co_await onWorker(\n"
                       "        this,\n        [app] { return app; });\n}\n")
        lines_before = PRELUDE.count("\n")
        self.assertEqual(found, [(lines_before + 6, "a closure capturing app")])


class Tree(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                (Path(root) / path).parent.mkdir(parents=True, exist_ok=True)
                (Path(root) / path).write_text(text)
            return subprocess.run(["python3", str(SCRIPT), root], capture_output=True, text=True)

    # An aggregate defined in one header is known in every file, and build folders are not read.
    def test_aTreeFailsOnAPlantedClosureAndNamesItsFile(self):
        result = self.run_on({
            "TalliskCore/Records/Rec.h": "struct Rec { std::string name; };\n",
            "TalliskModel/Pages/P/P.cpp":
                "QCoro::Task<> P::go()\n{\n    co_await take(Rec(m_name));\n"
                "    co_await onWorker(this, [app] { return app; });\n}\n",
            "build/test/Generated.cpp": "QCoro::Task<> g() { co_await f(Rec{}); }\n",
        })
        self.assertEqual(result.returncode, 1)
        reported = result.stderr.splitlines()
        self.assertEqual(len(reported), 2, result.stderr)
        self.assertTrue(reported[0].startswith("TalliskModel/Pages/P/P.cpp:3: an aggregate Rec(…)"))
        self.assertTrue(reported[1].startswith("TalliskModel/Pages/P/P.cpp:4: a closure capturing app"))

    def test_aTreeOfNamedValuesPasses(self):
        result = self.run_on({
            "TalliskModel/Pages/P/P.cpp":
                "QCoro::Task<> P::go()\n{\n    auto work = [app] { return app; };\n"
                "    co_await onWorker(this, std::move(work));\n}\n",
        })
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
