#pragma once
// A generated demo base opened through the wizard: the support library bound,
// the collection loader in the hooks, the region and collection choosers
// answered from scripts.

#include "mainwindow/openbase/BaseFixture.h"
#include "mainwindow/openbase/TestProgramFolder.h"
#include "mainwindow/sbornik/TForm1Sbornik.h"
#include "prices/regions/RayonRecord.h"
#include "tools/BasePlan.h"

#include <QFile>

namespace testing_support {

class DemoBaseFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        QDir().mkpath(root + "/bin/DLL");
        QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), root + "/bin/DLL/common.so");
        form->CommonDll = TCommonDLL::BindMainWindow();
        ASSERT_NE(form->CommonDll, nullptr);
        form->Hooks.LoadSborniki = [this] { TForm1Sbornik(*form).LoadSborniki(); };
    }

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
};

} // namespace testing_support
