#pragma once
// A generated installation for the tests of opening, closing and backing up:
// program folder root/bin with the templates, root/SM_R/instal.dbf, bases
// under root/NB, every stored drive mapped to root. A main-window state and a
// recording view work on it; the choosers of the wizard answer from scripts.

#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "openbase/NormBaseList.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/StoredPath.h"
#include "support/BaseTable.h"
#include "support/GeneratedBaseOnce.h"
#include "support/ScriptedDialogs.h"
#include "support/StandInPorts.h"
#include "support/TestUi.h"
#include "tools/BaseGenerator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace testing_support {

class BaseFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }

    void SetUp() override
    {
        root = dir.path();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
        basegen::writeTemplates(root + QStringLiteral("/bin"));
        form = MakeTForm1(root + QStringLiteral("/bin"));
        part<MainWindowState>().Install.InstalDbf = root + QStringLiteral("/SM_R/instal.dbf");
        part<MainWindowState>().SmrDir = root + QStringLiteral("/SM_R/");
        controls = std::make_unique<TForm1Controls>(*form, view);
        world = std::make_unique<Installation>(*form, view, *controls);
        navigator = std::make_unique<StandInNavigator>(*controls, view);
        world->provide<Navigator>(*navigator);
        world->provide<BookViews>(bookViews);
        dialogs.attach(*world);
    }

    void TearDown() override
    {
        world.reset();
        navigator.reset();
        controls.reset();
        form.reset();
        StoredPath::clearDriveMap();
        TCommonDLL::SetProgramDir(QString());
    }

    // Generates a small base; returns its folder on disk.
    QString generate(char kind, bool withOptional = true, const QString& folder = QString(),
                     const QString& name = QString())
    {
        basegen::Options o;
        o.seed = 7;
        o.kind = kind;
        o.size = {220, 500, 4};
        o.withOptional = withOptional;
        o.installRoot = root;
        o.baseFolder = folder;
        o.baseName = name;
        ui::SilentFeedback feedback;
        return generateBaseOnce(o, feedback).baseFolder;
    }

    // Accepts the listed base whose folder (stored form) ends with the text.
    void chooseBase(const QString& folderEnd)
    {
        dialogs.normBaseAnswers.append([this, folderEnd] {
            NormBaseList list;
            if (!list.Open(part<MainWindowState>().Install.InstalDbf, false))
                return -1;
            for (int i = 0; i < list.Rows().size(); ++i) {
                if (list.Rows()[i].Dir.endsWith(folderEnd, Qt::CaseInsensitive)) {
                    list.SetInstallParams(i, part<MainWindowState>().Install);
                    return 1;
                }
            }
            return -1;
        });
    }

    // Makes the first region of the chosen base current.
    void chooseFirstRayon()
    {
        dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{
            1, [this] {
                WDbfFile::TablePtr t;
                ASSERT_TRUE(WDbfFile().Open(
                    t, storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::Rayon), 0));
                part<RegionState>().CurRayon.Row = 0;
                part<RegionState>().CurRayon.RAYON = t->FieldByName("RAYON").AsText().trimmed();
                part<RegionState>().CurRayon.Naim = t->FieldByName("NAIM").AsText().trimmed();
                WDbfFile().Close(t);
            }});
    }

    // Makes the first zone of the chosen base (kind "4") current, with its region.
    void chooseFirstZona()
    {
        dialogs.zonaAnswers.append(ScriptedDialogs::ChooserAnswer{
            1, [this] {
                WDbfFile::TablePtr t;
                ASSERT_TRUE(WDbfFile().Open(
                    t, storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::Zona), 0));
                part<RegionState>().CurRayon.RAYON = t->FieldByName("RAYON").AsText().trimmed();
                part<RegionState>().ZonaState.ZONA = t->FieldByName("ZONA").AsText().trimmed();
                part<RegionState>().ZonaState.Naim = t->FieldByName("NAIM").AsText().trimmed();
                WDbfFile().Close(t);
            }});
    }

    void answer(QList<ScriptedDialogs::Chooser>& queue, int result)
    {
        queue.append([result] { return result; });
    }
    void answer(QList<ScriptedDialogs::ChooserAnswer>& queue, int result)
    {
        queue.append(ScriptedDialogs::ChooserAnswer{result, {}});
    }

    // Base, region, collection: a whole opening through the wizard.
    void openThroughWizard(const QString& folderEnd)
    {
        chooseBase(folderEnd);
        chooseFirstRayon();
        answer(dialogs.sbornikAnswers, 1);
        opening().OpenNormBase1Click(dialogs, rayons());
    }

    TForm1OpenBase opening() { return TForm1OpenBase(*form, view, *controls, openingPorts()); }
    // The opening's ports the world provides now: its navigator and collection chooser.
    OpeningPorts openingPorts() const
    {
        return {part<PortTable>().Get<Navigator>(), part<PortTable>().Get<SbornikChooser>()};
    }
    // The wizard's region steps the world's regions provide (over the scripted dialogs).
    RayonChooser& rayons() { return part<PortTable>().Get<RayonChooser>(); }

    bool baseOpen() const
    {
        const MainWindowState& state = PartOf<MainWindowState>(*form);
        return state.O_POZ_Table && state.O_POZ_Table->Active();
    }
    // A part of the main window's state (StateParts.h).
    template <class Part> Part& part() const { return PartOf<Part>(*form); }

    TempDir dir;
    QString root;
    ScopedScriptedUi ui;
    RecordingView view;
    ScriptedDialogs dialogs;
    TForm1Ptr form;
    std::unique_ptr<TForm1Controls> controls;
    // The views' ports, for a world without them.
    std::unique_ptr<StandInNavigator> navigator;
    StandInBookViews bookViews;
    // The paste's closed rates of a world without the calculation.
    StandInClosedRates closedRates;
    // The headless halves the test installs (the choosers of the wizard at least).
    std::unique_ptr<Installation> world;
};

} // namespace testing_support
