#pragma once
// A generated demo base opened through the wizard: the support library bound,
// the region and collection choosers answered from scripts (the headless
// halves of the regions and the collection choice over them).

#include "collections/TForm1Sbornik.h"
#include "domain/KeyParts.h"
#include "domain/PositionKey.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonRecord.h"
#include "support/BaseFixture.h"
#include "support/BaseTable.h"
#include "support/FailEachWrite.h"
#include "support/TestProgramFolder.h"
#include "tools/BasePlan.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace testing_support {

// A table file of this machine opened on its own (exclusive), in record order.
inline void openTableFile(dbf::Table& table, const QString& path)
{
    table.SetDatabaseName(QFileInfo(path).absolutePath());
    table.SetTableName(QFileInfo(path).fileName());
    table.Open();
}

class DemoBaseFixture : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        QDir().mkpath(root + "/bin/DLL");
        QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), root + "/bin/DLL/common.so");
        part<MainWindowState>().CommonDll = TCommonDLL::BindMainWindow();
        ASSERT_NE(part<MainWindowState>().CommonDll, nullptr);
    }

    // Generates a demo base of the kind, its rates storing the prices of the
    // golden file as the build's demo bases do, and makes its plan.
    void make(char kind)
    {
        options.seed = 7;
        options.kind = kind;
        options.size = basegen::Size::demo();
        options.storedPrices =
            sourceDir() + QStringLiteral("/tests/pricing/golden/golden_%1.txt").arg(QChar::fromLatin1(kind));
        options.installRoot = root;
        ui::SilentFeedback feedback;
        if (!QFileInfo::exists(root + QStringLiteral("/NB/DEMO_%1/nb.ini").arg(QChar::fromLatin1(kind))))
            generateBaseOnce(options, feedback);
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
        opening().OpenNormBase1Click(dialogs, rayons());
        ASSERT_TRUE(baseOpen()) << dialogs.choosers.join(u',').toStdString();
    }

    void open(char kind, int sbornik = 0)
    {
        make(kind);
        openCollection(sbornik);
    }

    // The base made without the resource book it comes with (kind "G"):
    // the readers take their quick ways over a base that has none.
    void dropResourceBook()
    {
        part<MainWindowState>().PriceTables[MainWindowState::kPriceFileCount].Close();
        QFile::remove(root + QStringLiteral("/NB/DEMO_%1/resursy.dbf").arg(QChar::fromLatin1(options.kind)));
    }

    // The resource book's rows of every second of the norms (the second,
    // the fourth, ...) deleted; the rows deleted.
    int dropResourceBookRowsOfEverySecond(const std::vector<PositionKey>& norms)
    {
        dbf::Table* book = part<MainWindowState>().PriceTables[MainWindowState::kPriceFileCount].get();
        if (!book || !book->Active())
            return 0;
        std::vector<PositionKey> dropped;
        for (size_t i = 1; i < norms.size(); i += 2)
            dropped.push_back(norms[i]);
        const auto field = [book](const char* name) { return book->FieldByName(name).Bytes().toByteArray(); };
        int deleted = 0;
        for (book->First(); !book->Eof();) {
            const PositionKey norm{field("TIP").left(1), KeyPart3(field("SBOR")), KeyPart3(field("TABL")),
                                   KeyPart3(field("POZ"))};
            if (std::find(dropped.begin(), dropped.end(), norm) != dropped.end()) {
                book->Delete();
                ++deleted;
            } else {
                book->Next();
            }
        }
        return deleted;
    }

    // The base made opened through the wizard in the region of a code, on
    // its first collection of positions of a price kind.
    void openInRegion(const QString& rayon, char priceKind)
    {
        int row = 0;
        while (row < plan.regions.size() && plan.regions[row].rayon != rayon)
            ++row;
        ASSERT_LT(row, plan.regions.size());
        chooseBase(QStringLiteral("DEMO_%1\\").arg(QChar::fromLatin1(options.kind)));
        chooseRayon(row);
        const basegen::Collection c = plan.collections.at(collectionOfKind(priceKind));
        dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
        opening().OpenNormBase1Click(dialogs, rayons());
        ASSERT_TRUE(baseOpen());
        ASSERT_EQ(part<RegionState>().CurRayon.RAYON, rayon);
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
        dialogs.rayonAnswers.append(ScriptedDialogs::ChooserAnswer{
            1, [this, row] {
                WDbfFile::TablePtr t;
                ASSERT_TRUE(WDbfFile().Open(
                    t, storedBaseTable(part<MainWindowState>().Install.PathNB, schema::TableId::Rayon), 0));
                t->First();
                t->MoveBy(row);
                prices::ReadRayonRecord(*t, part<RegionState>().CurRayon);
                part<RegionState>().CurRayon.Row = row;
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

    // The n-th planned resource of a price kind (0 the first); null when
    // there is none.
    const basegen::Position* plannedOfKind(char kind, int n = 0) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind && n-- == 0)
                return &p;
        return nullptr;
    }
    // Its key; a failure when there is none.
    PositionKey plannedResource(char kind, int n = 0) const
    {
        if (const basegen::Position* p = plannedOfKind(kind, n))
            return {p->key.left(1), p->key.mid(1, 3), p->key.mid(4, 3), p->key.mid(7, 3)};
        ADD_FAILURE() << "no resource of kind " << kind;
        return {};
    }

    // Makes the main row of a planned key current in O_POZ_Table (TSTPR_IND,
    // no range or filter).
    void goToPosition(const QByteArray& key)
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        t.CancelRange();
        t.SetFiltered(false);
        t.SetIndexName(QStringLiteral("TSTPR_IND"));
        ASSERT_TRUE(t.FindKey(
            {key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3), part<MainWindowState>().RowLetterFirst}));
    }

    // The base closed and opened again (inside a failing file system, so
    // that every handle writes through it), standing on the key.
    bool reopenOn(const QByteArray& key)
    {
        TForm1CloseBase(*form, view, *controls).CloseNormBase();
        if (opening().OpenNormBase(0) != 1)
            return false;
        goToPosition(key);
        return true;
    }

    // failEachWrite over `files`, each run of `command` on the base opened
    // again on the stored key `at` in the region current now.
    void failEachWriteReopenedOn(const QByteArray& at, const std::function<FileBytes()>& files,
                                 const std::function<bool()>& command)
    {
        const RegionState::sRayon current = part<RegionState>().CurRayon;
        failEachWrite(files, [&] {
            if (!reopenOn(at))
                return false;
            part<RegionState>().CurRayon = current;
            return command();
        });
    }

    // The region of a code in the window's list; a failure, and the first
    // region, for a code it lacks.
    const RegionState::sRayon& listedRegion(const QString& code) const
    {
        for (const RegionState::sRayon& r : part<RegionState>().RayonList)
            if (r.RAYON == code)
                return r;
        ADD_FAILURE() << code.toStdString();
        return part<RegionState>().RayonList.front();
    }

    // The code with its last two digits changed so that no planned position
    // has it; empty when none is free.
    QString freeCode(const QString& code) const
    {
        QStringList taken;
        for (const basegen::Position& p : plan.positions)
            taken << p.code.toUpper();
        for (int n = 99; n > 0; --n) {
            QString c = code;
            c.replace(c.size() - 2, 2, QString::number(n).rightJustified(2, u'0'));
            if (!taken.contains(c.toUpper()))
                return c;
        }
        return {};
    }

    basegen::Options options;
    basegen::Plan plan;
};

} // namespace testing_support
