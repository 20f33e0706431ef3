// The where-used index of demo base G built with the collection types the
// where-used subsystem provides: every resource's counts, in all and of the
// types 5, 6, 7 and 12, and its norms' display codes type by type in natural
// order equal a brute-force count over ZEN/r_poz_c.dbf
// (golden/normres_counts.py; slots of ten blanks, which no query asks for,
// left out).
#include "positions/NormResTypes.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "openbase/TForm1CloseBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "positions/TNormRes.h"
#include "support/DemoBaseFixture.h"
#include "whereused/InstallWhereUsed.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class NormResTypesOfBaseG : public testing_support::DemoBaseFixture {};

TEST_F(NormResTypesOfBaseG, TheCountsOfEveryResourceEqualACountOverTheParts)
{
    options.plantFaults = false;
    open('G');
    InstallWhereUsed(*world);
    ASSERT_NE(form->Ports.Find<NormResTypes>(), nullptr);
    RebuildNormRes(*form, true);
    const TNormRes* index = CurrentNormRes(*form);
    ASSERT_NE(index, nullptr);

    const QByteArray golden =
        testing_support::readFile(testing_support::sourceDir() + "/tests/whereused/golden/normres_counts_g.txt");
    int resources = 0;
    for (const QByteArray& line : golden.split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() != 7)
            continue;
        const QByteArray key = QByteArray::fromHex(cells[0]);
        ASSERT_EQ(key.size(), 10) << line.constData();
        if (key == QByteArray(10, ' '))
            continue;
        const PositionKey resource(key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3));
        EXPECT_EQ(index->GetNormCount(resource), cells[1].toInt()) << cells[0].constData();
        const int types[] = {5, 6, 7, 12};
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(index->GetNormCountOfType(resource, types[t]), cells[2 + t].toInt())
                << cells[0].constData() << " type " << types[t];
        QStringList codes;
        EXPECT_EQ(index->GetNormCodes(resource, codes), cells[1].toInt());
        EXPECT_EQ(codes.join(u','), QString::fromUtf8(cells[6])) << cells[0].constData();

        // The window's tabs: 5, 6, 7 and the rest.
        const std::vector<uint8_t> others = {5, 7, 6};
        std::vector<TNormRes::TNormInfo> norms;
        int listed = 0;
        for (const int type : {5, 6, 7}) {
            listed += index->GetNormsOfType(resource, type, norms);
            for (const TNormRes::TNormInfo& n : norms)
                EXPECT_TRUE(codes.contains(TForm1KodNormativa(*form).MakeKodNormativa(n.key)));
        }
        const int rest = index->GetNormsExceptTypes(resource, others, norms);
        EXPECT_EQ(rest, index->GetNormCountExceptTypes(resource, others));
        EXPECT_EQ(listed + rest, cells[1].toInt());
        // Stored keys have upper-case type letters.
        PositionKey lower = resource;
        lower.tip = CodePage::toOem(CodePage::fromOem(lower.tip).toLower());
        if (lower.tip != resource.tip) {
            EXPECT_EQ(index->GetNorms(lower, norms), 0);
        }
        ++resources;
    }
    EXPECT_GT(resources, 90);
}

// A resource part whose KOD is neither 10 nor 4 bytes a slot: the warning,
// and no index at all, so the count cells are empty instead of 0.
TEST_F(NormResTypesOfBaseG, AFailedBuildLeavesNoIndex)
{
    open('G');
    InstallWhereUsed(*world);
    MainWindowState& state = part<MainWindowState>();
    const QString folder = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    const QString parts = folder + QStringLiteral("/ZEN/r_poz_c.dbf");
    ASSERT_TRUE(QFile::remove(parts));
    QList<dbf::FieldDef> fields;
    for (const char* name : {"TIP", "SBOR", "TABL", "POZ"})
        fields.append({QString::fromLatin1(name), 'C', QByteArrayView(name) == "TIP" ? 1 : 3});
    fields.append({QStringLiteral("KOD"), 'C', 30});
    fields.append({QStringLiteral("RASH_6"), 'C', 36});
    dbf::createTable(parts, fields);
    {
        dbf::Table t;
        t.SetTableName(parts);
        t.Open();
        t.Append();
        t.FieldByName("KOD").SetAsString(QByteArray(30, 'x'));
        t.Post();
    }
    ASSERT_EQ(opening().OpenNormBase(0), 1);
    ui.messages.expect(QStringLiteral("Длина поля [KOD] таблицы ресурсов не должна составлять 30 байт"));
    RebuildNormRes(*form, true);
    EXPECT_EQ(part<PositionState>().NormRes, nullptr);
    EXPECT_EQ(CurrentNormRes(*form), nullptr);
}

} // namespace
