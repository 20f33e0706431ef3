#pragma once
// A generated base opened through the wizard with the views at work: the
// support library bound, the collection view, the card and the collection
// loader in the hooks, a recording view standing for the window.

#include "mainwindow/openbase/BaseFixture.h"
#include "mainwindow/openbase/TestProgramFolder.h"
#include "mainwindow/position/TForm1Card.h"
#include "mainwindow/sbornik/TForm1Sbornik.h"
#include "mainwindow/view/PositionsGrid.h"
#include "mainwindow/view/TForm1PositionsView.h"
#include "prices/regions/RayonRecord.h"
#include "tools/BasePlan.h"

#include <QFile>

namespace testing_support {

class ViewFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        grid.SetColumns(*form);
        QDir().mkpath(root + "/bin/DLL");
        QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), root + "/bin/DLL/common.so");
        form->CommonDll = TCommonDLL::BindMainWindow();
        ASSERT_NE(form->CommonDll, nullptr);
        for (const char* box : {"ResursPanelCheckBox1", "AttributPanelCheckBox1", "CenaPanelCheckBox1"})
            view.checked[QString::fromLatin1(box)] = true;
        view.down["CalcResPanelSpeedButton1"] = true;
        form->Hooks.ShowSbornikPositions = [this](const QString& kod) { return positionsView().ShowSbornikPositions(kod); };
        form->Hooks.LoadSborniki = [this] { TForm1Sbornik(*form).LoadSborniki(); };
        form->Hooks.O_POZ_TableAfterScroll = [this](dbf::Table& t) {
            ++refreshes;
            TForm1Card(*form, view).O_POZ_TableAfterScroll(t);
        };
        form->Hooks.BaseClosing.push_back([this] { grid.Close(); });
    }

    void TearDown() override
    {
        grid.Close();
        BaseFixture::TearDown();
    }

    TForm1PositionsView positionsView() { return TForm1PositionsView(*form, view, *controls, grid); }

    // Generates a demo base of the kind and makes its plan.
    void make(char kind)
    {
        options.seed = 7;
        options.kind = kind;
        options.size = basegen::Size::demo();
        options.installRoot = root;
        ui::SilentFeedback feedback;
        if (!QFileInfo::exists(root + QStringLiteral("/NB/DEMO_%1/nb.ini").arg(QChar::fromLatin1(kind))))
            basegen::generateBase(options, feedback);
        plan = basegen::makePlan(options);
    }

    // Opens the base made through the wizard; the collection chooser takes
    // the collection `sbornik` (index in the plan).
    void openCollection(int sbornik)
    {
        const QString folder = QStringLiteral("DEMO_%1\\").arg(QChar::fromLatin1(options.kind));
        chooseBase(folder);
        chooseRayon(0);
        if (options.kind == '4')
            chooseFirstZona();
        const basegen::Collection c = plan.collections.at(sbornik);
        dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
        opening().OpenNormBase1Click(dialogs);
        ASSERT_TRUE(baseOpen()) << dialogs.choosers.join(u',').toStdString();
    }

    void open(char kind, int sbornik = 0)
    {
        make(kind);
        openCollection(sbornik);
    }

    // The first collection holding positions of a price kind; -1 when none.
    int collectionOfKind(char priceKind) const
    {
        for (int i = 0; i < plan.collections.size(); ++i)
            for (const basegen::Position& p : plan.positions)
                if (p.key.left(4) == plan.collections[i].tip + plan.collections[i].sbor && p.priceKind == priceKind)
                    return i;
        return -1;
    }

    // Makes the region of a row of rayon.dbf current (every code of it).
    void chooseRayon(int row)
    {
        dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{1, [this, row] {
                                                                       WDbfFile::TablePtr t;
                                                                       ASSERT_TRUE(WDbfFile().Open(
                                                                           t,
                                                                           StoredPath::withSlash(form->Install.PathNB) +
                                                                               "rayon.dbf",
                                                                           0));
                                                                       t->First();
                                                                       t->MoveBy(row);
                                                                       prices::ReadRayonRecord(*t, form->CurRayon);
                                                                       form->CurRayon.Row = row;
                                                                       WDbfFile().Close(t);
                                                                   }});
    }

    // The plan's position of a stored key.
    const basegen::Position* planned(const QByteArray& key) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.key == key)
                return &p;
        return nullptr;
    }

    basegen::Options options;
    basegen::Plan plan;
    PositionsGrid grid;
    int refreshes = 0;
};

} // namespace testing_support
