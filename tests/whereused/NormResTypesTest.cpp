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
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every resource of a golden of normres_counts.py against the index; gives
// the number of resources compared.
int compareWithGolden(TForm1& form, const TNormRes* index, const QByteArray& golden)
{
    int resources = 0;
    for (const QByteArray& line : golden.split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() != 7)
            continue;
        const QByteArray key = QByteArray::fromHex(cells[0]);
        EXPECT_EQ(key.size(), 10) << line.constData();
        if (key.size() != 10)
            continue;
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
                EXPECT_TRUE(codes.contains(TForm1KodNormativa(form).MakeKodNormativa(n.key)));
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
    return resources;
}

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
    EXPECT_GT(compareWithGolden(*form, index, golden), 90);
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

// Resource parts planted in the base's copy (added records only): a resource
// no norm used named by the first norm of "Е" (twice, the second time with a
// small type letter), "Ц" and "У". Every count equals the script's over the
// planted table, and by hand that resource has 3 norms: one each of the
// types 5, 7 and 12, none of type 6.
TEST_F(NormResTypesOfBaseG, PlantedResourcesEqualACountOverThePlantedParts)
{
    options.plantFaults = false;
    open('G');
    InstallWhereUsed(*world);
    const QString folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    const QByteArray resource = CodePage::toOem(u"С") + QByteArray("\x11\x16\x58\x11\x11\x20\x55\x6c\x2f", 9);
    const QByteArray lower = CodePage::toOem(u"с") + resource.mid(1);
    const QByteArray empty("\x20\x11\x11\x11\x11\x11\x20\x11\x11\x20", 10);
    {
        dbf::Table t;
        t.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
        t.Open();
        QList<QList<QByteArray>> norms;
        for (const char16_t* letter : {u"Е", u"Ц", u"У"}) {
            for (t.First(); !t.Eof(); t.Next())
                if (t.FieldByName("TIP").AsString() == CodePage::toOem(QString::fromUtf16(letter))) {
                    norms.append({t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(),
                                  t.FieldByName("TABL").AsString(), t.FieldByName("POZ").AsString()});
                    break;
                }
        }
        ASSERT_EQ(norms.size(), 3);
        norms.append(norms.front());
        const int width = t.FieldByName("KOD").Size();
        ASSERT_EQ(width, 60);
        for (int i = 0; i < norms.size(); ++i) {
            t.Append();
            t.FieldByName("TIP").SetAsString(norms[i][0]);
            t.FieldByName("SBOR").SetAsString(norms[i][1]);
            t.FieldByName("TABL").SetAsString(norms[i][2]);
            t.FieldByName("POZ").SetAsString(norms[i][3]);
            QByteArray kod = (i == 3 ? lower : resource);
            while (kod.size() < width)
                kod += empty;
            t.FieldByName("KOD").SetAsString(kod);
            t.Post();
        }
        t.Close();
    }
    ASSERT_EQ(opening().OpenNormBase(0), 1);
    RebuildNormRes(*form, true);
    const TNormRes* index = CurrentNormRes(*form);
    ASSERT_NE(index, nullptr);

    const QTemporaryDir scratch;
    const QString out = scratch.path() + QStringLiteral("/normres_counts.txt");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {testing_support::sourceDir() + QStringLiteral("/tests/whereused/golden/normres_counts.py"), folder, out});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
    }
    EXPECT_GT(compareWithGolden(*form, index, testing_support::readFile(out)), 90);

    const PositionKey key(resource.left(1), resource.mid(1, 3), resource.mid(4, 3), resource.mid(7, 3));
    EXPECT_EQ(index->GetNormCount(key), 3);
    const int types[] = {5, 6, 7, 12};
    const int expected[] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(index->GetNormCountOfType(key, types[i]), expected[i]) << types[i];
}

} // namespace

namespace {

// Every resource of demo bases M and 4 (four-byte slots) against
// golden/normres_counts_by_letter.py, which works the collection types out
// from the code-range rows by hand.
class NormResTypesOfBasesMAnd4 : public testing_support::DemoBaseFixture, public ::testing::WithParamInterface<char> {};

TEST_P(NormResTypesOfBasesMAnd4, TheCountsOfEveryResourceEqualACountOverTheParts)
{
    options.plantFaults = false;
    open(GetParam());
    InstallWhereUsed(*world);
    RebuildNormRes(*form, true);
    const TNormRes* index = CurrentNormRes(*form);
    ASSERT_NE(index, nullptr);
    const QString folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    QProcess p;
    p.start(
        QStringLiteral("/usr/bin/python3"),
        {testing_support::sourceDir() + QStringLiteral("/tests/whereused/golden/normres_counts_by_letter.py"), folder});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        FAIL() << "python3-dbfread is not available: " << p.readAllStandardError().constData();
    }
    int resources = 0;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> cells = line.split('\t');
        if (cells.size() != 6)
            continue;
        const QByteArray key = QByteArray::fromHex(cells[0]).leftJustified(10, ' ');
        const PositionKey resource(key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3));
        EXPECT_EQ(index->GetNormCount(resource), cells[1].toInt()) << cells[0].constData();
        const int types[] = {5, 6, 7, 12};
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(index->GetNormCountOfType(resource, types[t]), cells[2 + t].toInt())
                << cells[0].constData() << " type " << types[t];
        ++resources;
    }
    EXPECT_GT(resources, 90);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NormResTypesOfBasesMAnd4, ::testing::Values('M', '4'));

} // namespace
