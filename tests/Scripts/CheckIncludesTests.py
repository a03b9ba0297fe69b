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
    "TalliskCore/Storage/Statement.h",
    "TalliskCore/Storage/DataPaths.h",
    "TalliskCore/Agent/Runtime.h",
    "TalliskCore/Platform/SecretStore.h",
    "TalliskCore/Platform/SecretServiceStore.h",
    "TalliskCore/StoreAccess/Transport/CurlTransport.h",
    "TalliskCore/AlertDelivery/WebhookSender.h",
    "TalliskCore/AlertDelivery/WebhookSettings.h",
    "TalliskModel/Sidebar/SidebarModel.h",
    "TalliskUI/Shell/Sidebar/SidebarView.h",
    "TalliskUI/Shell/Pages/PageRoute.h",
    "TalliskUI/Design/Glyphs/Ph.h",
    "TalliskUI/Design/Theme/Palette.h",
    "TalliskUI/Parts/DashedChip/DashedChip.h",
    "TalliskUI/Screens/OverviewScreen/RivalsPanel.h",
    "TalliskUI/Shell/Window/RootView.h",
    "TalliskUI/Screens/AppsScreen/AppsPage.h",
    "TalliskUI/Gallery/ViewGallery.h",
    "TalliskApp/TalliskApp.h",
    "TalliskCore/StoreAccess/Transport/HTTPTransport.h",
    "TalliskCore/Consoles/AppStoreConnectClient.h",
    "TalliskCore/Consoles/ConsoleProposal.h",
    "TalliskCore/DeveloperCatalogue/CatalogueReader.h",
    "TalliskUI/Screens/OverviewScreen/OverviewModule.h",
    "TalliskUI/Screens/TodayScreen/TodayModule.h",
]

# What some of those headers hold; the others hold only "#pragma once". A client of a service takes
# the transport by a declaration of its own or through the transport's header.
HEADER_TEXTS = {
    "TalliskCore/StoreAccess/Transport/HTTPTransport.h": "class HTTPTransport {\n};\n",
    "TalliskCore/AlertDelivery/WebhookSender.h": "namespace tallisk {\nclass HTTPTransport;\n}\n",
    "TalliskCore/Consoles/AppStoreConnectClient.h": "class   HTTPTransport;\n",
    "TalliskCore/DeveloperCatalogue/CatalogueReader.h":
        '#include "StoreAccess/Transport/HTTPTransport.h"\n',
}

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
    ("modelInTheWidgets", "TalliskUI/Shell/Sidebar/SidebarView.cpp", '"Sidebar/SidebarModel.h"',
     None),
    ("ownHeaderBesideIt", "TalliskModel/Sidebar/SidebarModel.cpp", '"SidebarModel.h"', None),
    ("outsideHeader", "TalliskCore/Records/Day.cpp", "<nlohmann/json.hpp>", None),
    # The window's floors, found from each of its include roots.
    ("shellInTheDesignSystem", "TalliskUI/Design/Theme/Palette.cpp", '"Pages/PageRoute.h"',
     "TalliskUI/Design never includes TalliskUI/Shell"),
    ("partInTheDesignSystem", "TalliskUI/Design/Theme/Palette.cpp", '"DashedChip/DashedChip.h"',
     "TalliskUI/Design never includes TalliskUI/Parts"),
    ("screenInAPart", "TalliskUI/Parts/DashedChip/DashedChip.cpp", '"OverviewScreen/RivalsPanel.h"',
     "TalliskUI/Parts never includes TalliskUI/Screens"),
    ("shellInAPart", "TalliskUI/Parts/DashedChip/DashedChip.cpp", '"Pages/PageRoute.h"',
     "TalliskUI/Parts never includes TalliskUI/Shell"),
    ("designInAPart", "TalliskUI/Parts/DashedChip/DashedChip.cpp", '"Theme/Palette.h"', None),
    ("partInAScreen", "TalliskUI/Screens/TodayScreen/TodayScreen.cpp", '"DashedChip/DashedChip.h"',
     None),
    # The design system's layers.
    ("lowerDesignFolder", "TalliskUI/Design/Glyphs/PhIcon.cpp", '"Theme/Palette.h"', None),
    ("higherDesignFolder", "TalliskUI/Design/Theme/Palette.cpp", '"Glyphs/Ph.h"',
     "the design folder Theme includes only folders below it"),
    ("designFolderWithoutARow", "TalliskUI/Design/Gardening/Soil.cpp", '"Theme/Palette.h"',
     "the design folder Gardening has no row"),
    # Screens.
    ("anotherScreen", "TalliskUI/Screens/TodayScreen/TodayScreen.cpp",
     '"OverviewScreen/RivalsPanel.h"', "a screen never includes another screen's folder"),
    ("ownScreen", "TalliskUI/Screens/OverviewScreen/OverviewScreen.cpp",
     '"OverviewScreen/RivalsPanel.h"', None),
    # The core's services, reached by the window through its model only.
    ("databaseInAScreen", "TalliskUI/Screens/TodayScreen/TodayScreen.cpp",
     '"Storage/TalliskDatabase.h"', "the window never includes TalliskCore/Storage/TalliskDatabase.h"),
    ("storeInAPart", "TalliskUI/Parts/DashedChip/DashedChip.cpp", '"StoreAccess/StoreHosts.h"',
     "the window never includes TalliskCore/StoreAccess/StoreHosts.h"),
    ("agentInTheShell", "TalliskUI/Shell/Window/RootView.cpp", '"Agent/Runtime.h"',
     "the window never includes TalliskCore/Agent/Runtime.h"),
    ("keyringInTheDesignSystem", "TalliskUI/Design/Theme/Palette.cpp", '"Platform/SecretStore.h"',
     "the window never includes TalliskCore/Platform/SecretStore.h"),
    # A widget sends nothing over the network and opens no keyring: its page model does.
    ("transportInAScreen", "TalliskUI/Screens/SettingsScreen/AlertsOutsideSection.cpp",
     '"StoreAccess/Transport/CurlTransport.h"',
     "the window never includes TalliskCore/StoreAccess/Transport/CurlTransport.h"),
    ("networkClientInAScreen", "TalliskUI/Screens/SettingsScreen/AlertsOutsideSection.cpp",
     '"AlertDelivery/WebhookSender.h"',
     "the window never includes TalliskCore/AlertDelivery/WebhookSender.h"),
    ("secretServiceInAPart", "TalliskUI/Parts/DashedChip/DashedChip.cpp",
     '"Platform/SecretServiceStore.h"',
     "the window never includes TalliskCore/Platform/SecretServiceStore.h"),
    ("networkClientInAPageModel", "TalliskModel/Pages/Settings/WebhookModel.cpp",
     '"AlertDelivery/WebhookSender.h"', None),
    # Whatever declares the transport or includes its header is a client, listed or not.
    ("consoleClientInASheet", "TalliskUI/Screens/ProposerScreen/PrepareSheet.h",
     '"Consoles/AppStoreConnectClient.h"',
     "the window never includes TalliskCore/Consoles/AppStoreConnectClient.h: it takes a network"),
    ("clientOverTheTransportsHeaderInAPart", "TalliskUI/Parts/DashedChip/DashedChip.h",
     '"DeveloperCatalogue/CatalogueReader.h"',
     "the window never includes TalliskCore/DeveloperCatalogue/CatalogueReader.h"),
    ("consoleValueInASheet", "TalliskUI/Screens/ProposerScreen/PrepareSheet.h",
     '"Consoles/ConsoleProposal.h"', None),
    ("consoleClientInItsModel", "TalliskModel/Pages/Proposer/ProposerModel.h",
     '"Consoles/AppStoreConnectClient.h"', None),
    ("consoleClientInAGalleryPage", "TalliskUI/Screens/ProposerScreen/PrepareSheetGallery.cpp",
     '"Consoles/AppStoreConnectClient.h"', None),
    # The build's lists of every screen's module: the shell may include them, a screen may not.
    ("everyScreensModuleInTheShell", "TalliskUI/Shell/Pages/ScreenModules.h",
     '"ScreenModuleFiles.h"', None),
    # (its own module passes; the other screen's is the one found)
    ("everyScreensModuleInAScreen", "TalliskUI/Screens/TodayScreen/TodayScreen.cpp",
     '"ScreenModuleFiles.h"',
     "through TalliskUI/Screens/OverviewScreen/OverviewModule.h: a screen never includes"),
    ("storedValuesOfAClientInAScreen", "TalliskUI/Screens/SettingsScreen/AlertsOutsideSection.h",
     '"AlertDelivery/WebhookSettings.h"', None),
    ("dataFolderInAScreen", "TalliskUI/Screens/TodayScreen/TodayScreen.cpp",
     '"Storage/DataPaths.h"', None),
    ("databaseInAGalleryPage", "TalliskUI/Screens/TodayScreen/TodayGallery.cpp",
     '"Storage/TalliskDatabase.h"', None),
    ("databaseInTheModel", "TalliskModel/Sidebar/SidebarModel.cpp", '"Storage/TalliskDatabase.h"',
     None),
    # Statements, prepared in Storage/ only.
    ("statementInAFeature", "TalliskCore/Proposals/ProposalTable.cpp", '"Storage/Statement.h"',
     "only Storage/ prepares statements"),
    ("statementInTheModel", "TalliskModel/Sidebar/SidebarModel.cpp", '"Storage/Statement.h"',
     "only Storage/ prepares statements"),
    ("statementInStorage", "TalliskCore/Storage/Queries/Proposals.cpp", '"Storage/Statement.h"',
     None),
    ("statementInTests", "tests/Proposals/ProposalTableTests.cpp", '"Storage/Statement.h"', None),
    # The shell builds the screens: never the other way round.
    ("screenIncludesTheShell", "TalliskUI/Screens/DraftListingScreen/DraftListingPage.cpp",
     '"Window/RootView.h"', "TalliskUI/Screens never includes TalliskUI/Shell"),
    ("shellIncludesAScreen", "TalliskUI/Shell/Pages/PageScreens.cpp", '"AppsScreen/AppsPage.h"',
     None),
    # The libraries over the core, and the window's libraries over one another.
    ("widgetsInTheCore", "TalliskCore/Records/Name.cpp", '"Theme/Palette.h"',
     "TalliskCore never includes TalliskUI"),
    ("entryInTheCore", "TalliskCore/Records/Name.cpp", '"TalliskApp.h"',
     "TalliskCore never includes TalliskApp"),
    ("entryInTheModel", "TalliskModel/Work/PageContext.cpp", '"TalliskApp.h"',
     "TalliskModel never includes TalliskApp"),
    ("entryInTheWidgets", "TalliskUI/Shell/Window/RootView.cpp", '"TalliskApp.h"',
     "TalliskUI never includes TalliskApp"),
    ("modelInTheDesignSystem", "TalliskUI/Design/Theme/Palette.cpp", '"Sidebar/SidebarModel.h"',
     "TalliskUI/Design never includes TalliskModel"),
    ("screenInTheDesignSystem", "TalliskUI/Design/Theme/Palette.cpp",
     '"OverviewScreen/RivalsPanel.h"', "TalliskUI/Design never includes TalliskUI/Screens"),
    ("galleryInTheDesignSystem", "TalliskUI/Design/Theme/Palette.cpp", '"ViewGallery.h"',
     "TalliskUI/Design never includes TalliskUI/Gallery"),
    ("galleryInAPart", "TalliskUI/Parts/DashedChip/DashedChip.cpp", '"ViewGallery.h"',
     "TalliskUI/Parts never includes TalliskUI/Gallery"),
]

# A header is judged by where it lies, however its include is spelt, and every C++ file is read.
SPELLING_CASES = [
    ("higherAreaInAngleBrackets", "TalliskCore/Records/Day.cpp", "<Storage/TalliskDatabase.h>",
     "Records includes only areas below it"),
    ("anotherScreenInAngleBrackets", "TalliskUI/Screens/TodayScreen/TodayScreen.cpp",
     "<OverviewScreen/RivalsPanel.h>", "a screen never includes another screen's folder"),
    ("higherAreaByADotDotPath", "TalliskCore/Records/Day.cpp", '"../Storage/TalliskDatabase.h"',
     "Records includes only areas below it"),
    ("anotherScreenByADotDotPath", "TalliskUI/Screens/TodayScreen/TodayScreen.cpp",
     '"../OverviewScreen/RivalsPanel.h"', "a screen never includes another screen's folder"),
    ("ownAreaByADotDotPath", "TalliskCore/Records/Name.cpp", '"../Records/Day.h"', None),
    ("higherAreaFromTheSourceRoot", "TalliskCore/Records/Day.cpp",
     '"TalliskCore/Storage/TalliskDatabase.h"', "Records includes only areas below it"),
    ("quotedQtInTheCore", "TalliskCore/Records/Name.cpp", '"QString"',
     "TalliskCore never includes Qt"),
    ("qtInACoreHpp", "TalliskCore/Records/Name.hpp", "<QString>", "TalliskCore never includes Qt"),
    ("higherAreaInACoreCc", "TalliskCore/Records/Day.cc", '"Storage/TalliskDatabase.h"',
     "Records includes only areas below it"),
    # A file beside the folders whose rules are between them lies in none, so it holds no include.
    ("fileAtTheCoresRoot", "TalliskCore/Everything.h", '"Storage/TalliskDatabase.h"',
     "Everything.h lies at the root of TalliskCore"),
    ("fileAtTheWindowsRoot", "TalliskUI/Window.cpp", '"Window/RootView.h"',
     "Window.cpp lies at the root of TalliskUI"),
    ("fileAtTheDesignSystemsRoot", "TalliskUI/Design/Design.h", '"Glyphs/Ph.h"',
     "Design.h lies at the root of TalliskUI/Design"),
    ("fileAtTheScreensRoot", "TalliskUI/Screens/Screens.h", '"OverviewScreen/RivalsPanel.h"',
     "Screens.h lies at the root of TalliskUI/Screens"),
    ("fileAtThePartsRoot", "TalliskUI/Parts/Parts.h", '"DashedChip/DashedChip.h"', None),
]

# Files the compiler reads that the check must read too: (name, the files added to HEADERS, the
# file and line reported, the start of the reason).
FILE_CASES = [
    ("byteOrderMark", {"TalliskCore/Records/Day.cpp": '\ufeff#include "Storage/TalliskDatabase.h"\n'},
     "TalliskCore/Records/Day.cpp:1", "Records includes only areas below it"),
    ("byteOrderMarkBeforeASpace",
     {"TalliskUI/Screens/TodayScreen/TodayScreen.h": '\ufeff  #include "Storage/TalliskDatabase.h"\n'},
     "TalliskUI/Screens/TodayScreen/TodayScreen.h:1", "the window never includes"),
    ("templateBodiesInATcc",
     {"TalliskCore/Records/Name.h": '#include "Records/Name.tcc"\n',
      "TalliskCore/Records/Name.tcc": "#include <QString>\n"},
     "TalliskCore/Records/Name.tcc:1", "TalliskCore never includes Qt"),
    ("templateBodiesInATxx",
     {"TalliskCore/Records/Name.h": '#include "Records/Name.txx"\n',
      "TalliskCore/Records/Name.txx": '#include "Storage/TalliskDatabase.h"\n'},
     "TalliskCore/Records/Name.txx:1", "Records includes only areas below it"),
    ("rowsOfADefList",
     {"TalliskUI/Screens/TodayScreen/TodayRows.cpp": '#include "TodayScreen/TodayRows.def"\n',
      "TalliskUI/Screens/TodayScreen/TodayRows.def":
          '#include "OverviewScreen/RivalsPanel.h"\n'},
     "TalliskUI/Screens/TodayScreen/TodayRows.def:1",
     "a screen never includes another screen's folder"),
    ("headerWithNoEnding",
     {"TalliskUI/Parts/DashedChip/DashedChip.cpp": "#include <DashedChip/Chip>\n",
      "TalliskUI/Parts/DashedChip/Chip": '#include "Agent/Runtime.h"\n'},
     "TalliskUI/Parts/DashedChip/Chip:1", "the window never includes TalliskCore/Agent/Runtime.h"),
    ("headerWithNoEndingIncludedByNothing",
     {"TalliskUI/Parts/DashedChip/Chip": '#include "Agent/Runtime.h"\n'}, None, None),
    # Includes of the build's lists of every page row, judged row by row.
    ("everyPageRowInAPage",
     {"TalliskModel/Pages/Reviews/ReviewsModel.cpp": '#include "PageRowFiles.h"\n',
      "TalliskModel/Pages/Niche/NicheRow.h": "#pragma once\n"},
     "TalliskModel/Pages/Reviews/ReviewsModel.cpp:1",
     "through TalliskModel/Pages/Niche/NicheRow.h: a page's folder never includes another page's"),
    ("everyPageRowInNavigation",
     {"TalliskModel/Navigation/PageList.h": '#include "PageRowFiles.h"\n',
      "TalliskModel/Pages/Niche/NicheRow.h": "#pragma once\n"},
     "TalliskModel/Navigation/PageList.h:1",
     "the model's Navigation includes only its own floor and the floors below"),
    ("everyPageRowInTheWindowModel",
     {"TalliskModel/AppModel/PageModules.h": '#include "PageRowFiles.h"\n',
      "TalliskModel/Pages/Niche/NicheRow.h": "#pragma once\n"}, None, None),
    # The build writes a header the check does not know of, or no longer as it says.
    ("headerWrittenByTheBuildWithoutARow",
     {"Tools/CMakeLists.txt":
          'file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/Sheets/SheetFiles.h" CONTENT "")\n'},
     "Tools/CMakeLists.txt:1", "SheetFiles.h: the build writes this header, which has no row"),
    ("listWrittenFromAnotherPattern",
     {"TalliskModel/CMakeLists.txt":
          'file(GLOB rows "${CMAKE_CURRENT_SOURCE_DIR}/Pages/*/*.h")\n'
          'file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/PageRows/PageRowFiles.h" CONTENT "")\n'},
     "TalliskModel/CMakeLists.txt: PageRowFiles.h", "says it is written here from Pages/*/*Row.h"),
    ("listWrittenAsTheCheckSays",
     {"TalliskModel/CMakeLists.txt":
          'file(GLOB rows "${CMAKE_CURRENT_SOURCE_DIR}/Pages/*/*Row.h")\n'
          'file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/PageRows/PageRowFiles.h" CONTENT "")\n'
          'file(CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/Tests.cpp" CONTENT "")\n'},
     None, None),
]


def problems_in(files):
    """The broken rules of a tree holding HEADERS and `files` (path: text)."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        subprocess.run(["git", "init", "-q", str(root)], check=True)
        texts = {header: HEADER_TEXTS.get(header, "#pragma once\n") for header in HEADERS}
        for path, text in {**texts, **files}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text, encoding="utf-8")
        return check_includes.check(root)


def problems_of(path, include):
    """The broken rules of a tree holding HEADERS and one file that includes `include`."""
    return problems_in({path: f"#include {include}\n"})


def check_cases(test, cases):
    """Each case's tree finds nothing when allowed, else the one broken rule of its reason."""
    for name, path, include, reason in cases:
        with test.subTest(name):
            found = problems_of(path, include)
            if reason is None:
                test.assertEqual(found, [])
            else:
                test.assertEqual(len(found), 1, found)
                test.assertIn(f"{path}:1: ", found[0])
                test.assertIn(reason, found[0])


class IncludeRules(unittest.TestCase):
    def test_cases(self):
        check_cases(self, CASES)

    def test_every_spelling_and_file_kind(self):
        check_cases(self, SPELLING_CASES)

    def test_every_file_the_compiler_reads(self):
        for name, files, where, reason in FILE_CASES:
            with self.subTest(name):
                found = problems_in(files)
                if reason is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(f"{where}: "), found)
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


# The window model's floors: headers on each floor, and one including file per case.
MODEL_HEADERS = [
    "TalliskModel/Work/PageContext.h",
    "TalliskModel/Navigation/Page.h",
    "TalliskModel/Pages/Niche/NicheModel.h",
    "TalliskModel/Pages/Reviews/ReviewsModel.h",
    "TalliskModel/AppModel/AppModel.h",
    "TalliskModel/StartUp/LiveModelRuntime.h",
]

MODEL_CASES = [
    ("pageOverTheFloorsBelow", "TalliskModel/Pages/Niche/NicheModel.cpp", '"Work/PageContext.h"',
     None),
    ("pageOverNavigation", "TalliskModel/Pages/Niche/NicheList.cpp", '"Navigation/Page.h"', None),
    ("pageOverItsOwnFolder", "TalliskModel/Pages/Niche/NicheList.cpp",
     '"Pages/Niche/NicheModel.h"', None),
    ("windowModelOverAPage", "TalliskModel/AppModel/AppModel.cpp", '"Pages/Niche/NicheModel.h"',
     None),
    ("startUpOverTheWindowModel", "TalliskModel/StartUp/PageCodes.cpp", '"AppModel/AppModel.h"',
     None),
    ("workClimbsToNavigation", "TalliskModel/Work/Worker.h", '"Navigation/Page.h"',
     "the model's Work includes only its own floor and the floors below"),
    ("navigationClimbsToAPage", "TalliskModel/Navigation/Page.cpp", '"Pages/Niche/NicheModel.h"',
     "the model's Navigation includes only its own floor and the floors below"),
    ("pageClimbsToTheWindowModel", "TalliskModel/Pages/Niche/NicheModel.cpp",
     '"AppModel/AppModel.h"', "the model's Pages includes only its own floor and the floors below"),
    ("windowModelClimbsToStartUp", "TalliskModel/AppModel/AppModel.cpp",
     '"StartUp/LiveModelRuntime.h"',
     "the model's AppModel includes only its own floor and the floors below"),
    ("pageIncludesAnotherPage", "TalliskModel/Pages/Reviews/ReviewsModel.cpp",
     '"Pages/Niche/NicheModel.h"', "a page's folder never includes another page's"),
    ("folderWithoutAFloor", "TalliskModel/Gardening/Soil.cpp", '"Work/PageContext.h"',
     "the model's folder Gardening has no place in MODEL_FLOORS"),
    ("pageClimbsInAngleBrackets", "TalliskModel/Pages/Niche/NicheModel.cpp", "<AppModel/AppModel.h>",
     "the model's Pages includes only its own floor and the floors below"),
    ("anotherPageByADotDotPath", "TalliskModel/Pages/Reviews/ReviewsModel.cpp",
     '"../Niche/NicheModel.h"', "a page's folder never includes another page's"),
    ("fileAtTheModelsRoot", "TalliskModel/Model.h", '"Pages/Niche/NicheModel.h"',
     "Model.h lies at the root of TalliskModel"),
    ("fileAtThePagesRoot", "TalliskModel/Pages/AllPages.h", '"Pages/Niche/NicheModel.h"',
     "AllPages.h lies at the root of TalliskModel/Pages"),
]


class ModelFloors(unittest.TestCase):
    def setUp(self):
        HEADERS.extend(MODEL_HEADERS)

    def tearDown(self):
        del HEADERS[-len(MODEL_HEADERS):]

    def test_cases(self):
        check_cases(self, MODEL_CASES)

    def test_the_tree_keeps_the_floors(self):
        root = SCRIPT.parents[1]
        found = [line for line in check_includes.check(root) if line.startswith("TalliskModel/")]
        self.assertEqual(found, [])


if __name__ == "__main__":
    unittest.main()
