"""The include rules of scripts/check-includes.py, each on a small tree of its own."""

import importlib.util
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-includes.py"
spec = importlib.util.spec_from_file_location("check_includes", SCRIPT)
check_includes = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_includes)

# Headers every case may include; each case adds one including file.
HEADERS = [
    "TalliskCore/Records/Day.h",
    "TalliskCore/Storage/TalliskDatabase.h",
    "TalliskCore/StoreAccess/StoreHosts.h",
    "TalliskCore/StoreAccess/Detail/JSONFields.h",
    "TalliskModel/Sidebar/SidebarModel.h",
    "TalliskUI/Sidebar/SidebarView.h",
    "TalliskUI/Shell/Window/RootView.h",
    "TalliskUI/Screens/AppsScreen/AppsPage.h",
]

# (name, including file, its include line, the start of the reported reason or None when allowed)
CASES = [
    ("lowerArea", "TalliskCore/Storage/Apps.cpp", '"Records/Day.h"', None),
    ("higherArea", "TalliskCore/Records/Day.cpp", '"Storage/TalliskDatabase.h"',
     "Records includes only areas below it"),
    ("areaOfTheSameRow", "TalliskCore/Storage/Hosts.cpp", '"StoreAccess/StoreHosts.h"',
     "Storage includes only areas below it"),
    ("otherAreasDetail", "TalliskCore/DeveloperCatalogue/Reader.cpp",
     '"StoreAccess/Detail/JSONFields.h"', "StoreAccess/Detail/ is the inside of StoreAccess"),
    ("ownDetailFromAFolderOfTheArea", "TalliskCore/StoreAccess/AppStore/Lookup.cpp",
     '"StoreAccess/Detail/JSONFields.h"', None),
    ("ownDetailFromTheAreasTests", "tests/StoreAccess/JSONFieldsTests.cpp",
     '"StoreAccess/Detail/JSONFields.h"', None),
    ("otherDetailFromTests", "tests/Measurement/RunTests.cpp",
     '"StoreAccess/Detail/JSONFields.h"', "StoreAccess/Detail/ is the inside of StoreAccess"),
    ("areaWithoutARow", "TalliskCore/Gardening/Soil.cpp", '"Records/Day.h"',
     "the area Gardening has no row"),
    ("qtInTheCore", "TalliskCore/Records/Name.cpp", "<QString>", "TalliskCore never includes Qt"),
    ("qtModuleHeaderInTheCore", "TalliskCore/Records/Name.h", "<QtCore/qstring.h>",
     "TalliskCore never includes Qt"),
    ("coroutinesInTheCore", "TalliskCore/Records/Name.cpp", "<qcoro/qcorotask.h>",
     "TalliskCore never includes Qt"),
    ("modelInTheCore", "TalliskCore/Records/Name.cpp", '"Sidebar/SidebarModel.h"',
     "TalliskCore never includes TalliskModel"),
    ("widgetsInTheModel", "TalliskModel/Sidebar/SidebarModel.cpp", '"Sidebar/SidebarView.h"',
     "TalliskModel never includes TalliskUI"),
    ("modelInTheWidgets", "TalliskUI/Sidebar/SidebarView.cpp", '"Sidebar/SidebarModel.h"', None),
    ("ownHeaderBesideIt", "TalliskModel/Sidebar/SidebarModel.cpp", '"SidebarModel.h"', None),
    ("outsideHeader", "TalliskCore/Records/Day.cpp", "<nlohmann/json.hpp>", None),
    ("screenIncludesTheShell", "TalliskUI/Screens/DraftListingScreen/DraftListingPage.cpp",
     '"Window/RootView.h"', "TalliskUI/Screens never includes TalliskUI/Shell"),
    ("shellIncludesAScreen", "TalliskUI/Shell/Pages/PageScreens.cpp", '"AppsScreen/AppsPage.h"',
     None),
]


def problems_of(path, include):
    """The broken rules of a tree holding HEADERS and one file that includes `include`."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        subprocess.run(["git", "init", "-q", str(root)], check=True)
        for header in HEADERS:
            (root / header).parent.mkdir(parents=True, exist_ok=True)
            (root / header).write_text("#pragma once\n")
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(f"#include {include}\n")
        return check_includes.check(root)


class IncludeRules(unittest.TestCase):
    def test_cases(self):
        for name, path, include, reason in CASES:
            with self.subTest(name):
                found = problems_of(path, include)
                if reason is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(f"{path}:1: ", found[0])
                    self.assertIn(reason, found[0])

    def test_a_rule_on_one_folder_of_a_library(self):
        rule = ("TalliskUI/Theme", "TalliskModel", "the design system shows what it is given")
        check_includes.FORBIDDEN.append(rule)
        try:
            self.assertEqual(len(problems_of("TalliskUI/Theme/Palette.cpp",
                                             '"Sidebar/SidebarModel.h"')), 1)
            self.assertEqual(problems_of("TalliskUI/Sidebar/SidebarView.cpp",
                                         '"Sidebar/SidebarModel.h"'), [])
        finally:
            check_includes.FORBIDDEN.remove(rule)


if __name__ == "__main__":
    unittest.main()
