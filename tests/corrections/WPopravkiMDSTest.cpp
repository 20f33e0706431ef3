// The content of one catalogue folder on folders laid out narrow
// (CatalogueLayout.h); every expected value is worked by hand.

#include "corrections/WPopravkiMDS.h"

#include "CatalogueLayout.h"

#include "core/TWriteGuard.h"
#include "corrections/CorrectionsDocument.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <map>

namespace {

using namespace corrections_test;
using P = WPopravkiMDS::stPopravkaMDS;

// A correction known by its ID alone.
P popravkaWithId(const QString& id)
{
    P p;
    p.ID = id;
    return p;
}

// Rows of a table as "F1|F2|..." (trailing blanks dropped), in record order,
// deleted ones left out.
QStringList rows(const QString& path)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    QStringList out;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList fields;
        for (int i = 0; i < t.FieldCount(); ++i)
            fields << t.Fields(i)->AsText(dbf::TextCodec::Ansi);
        out << fields.join(u'|');
    }
    t.Close();
    return out;
}

// Appends a raw listpop row (ID, parent, VID, PORYADOK) past the object.
void plant(const QString& folder, const char* id, const char* parent, const char* vid, const char* poryadok)
{
    dbf::Table t;
    t.SetTableName(folder + "/listpop.dbf");
    t.Open();
    t.Append();
    t.FieldByName("ID").SetAsString(id);
    t.FieldByName("ID_PARENT").SetAsString(parent);
    t.FieldByName("VID").SetAsString(vid);
    t.FieldByName("PORYADOK").SetAsString(poryadok);
    t.Post();
    t.Close();
}

class PopravkiFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        folder = root + "/Пособие 1";
        layFolder(folder);
        ASSERT_TRUE(mds.Open(root, QStringLiteral("Пособие 1")));
    }
    QString add(const QString& parent, const char* vid, const QString& code = {}, const QString& name = {})
    {
        P p;
        p.ID_PARENT = parent;
        p.VID = QString::fromLatin1(vid);
        p.CODE = code;
        p.FullName = name;
        QString id;
        EXPECT_TRUE(mds.AddPopravka(p, id));
        return id;
    }
    QStringList codes(const QList<P>& list)
    {
        QStringList out;
        for (const P& p : list)
            out << p.CODE;
        return out;
    }

    QTemporaryDir dir;
    QString root, folder;
    WPopravkiMDS mds;
};

TEST_F(PopravkiFolder, TheFirstItemOfAnEmptyFolderIsOneAndTheNextFollowUnderTheirParent)
{
    const QString s = add(WPopravkiMDS::kTopID, "O");
    EXPECT_EQ(s, "000001");
    EXPECT_EQ(add(s, "P", "п1"), "000002");
    EXPECT_EQ(add(s, "P", "п2"), "000003");
    EXPECT_EQ(add(WPopravkiMDS::kTopID, "P", "п3"), "000004");
    // ID|ID_PARENT|VID|CODE|TIP|SHORTNAME|PORYADOK: each parent counts from 1.
    EXPECT_EQ(rows(folder + "/listpop.dbf"), QStringList({"000001|000000|O||||0001", "000002|000001|P|п1|||0001",
                                                          "000003|000001|P|п2|||0002", "000004|000000|P|п3|||0002"}));
}

TEST_F(PopravkiFolder, AFullNameIsStoredInSlicesOfTheNameWidthAndReadBack)
{
    struct Case {
        const char* text;
        QStringList slices; // NAME of the rows, ROST 001, 002, ...
        const char* back;
    };
    const Case cases[] = {
        {"", {}, ""},
        {"Демонтаж", {"Демонтаж"}, "Демонтаж"},
        // Twice the width: two full slices, joined without a blank.
        {"ПрокладкаКабелей12", {"ПрокладкаК", "абелей12"}, "ПрокладкаКабелей12"},
        {"АБВГДЕЖЗИКабвгдежзик", {"АБВГДЕЖЗИК", "абвгдежзик"}, "АБВГДЕЖЗИКабвгдежзик"},
        // A blank that ended a slice is not stored and comes back on reading.
        {"Замена мет аллических", {"Замена мет", " аллически", "х"}, "Замена мет аллических"},
        {"Очень дли нное", {"Очень дли", "нное"}, "Очень дли нное"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString id = add(WPopravkiMDS::kTopID, "P");
        ASSERT_TRUE(mds.SetFullName(id, QString::fromUtf8(c.text)));
        QStringList stored;
        for (const QString& r : rows(folder + "/namepop.dbf"))
            if (r.startsWith(id))
                stored << r;
        QStringList expected;
        for (int i = 0; i < c.slices.size(); ++i)
            expected << id + QStringLiteral("|%1|").arg(i + 1, 3, 10, QLatin1Char('0')) + c.slices[i];
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(mds.GetFullName(id), QString::fromUtf8(c.back));
    }
}

TEST_F(PopravkiFolder, ASetterOfAnIdWithoutARowMakesARowOfTheIdAndThatField)
{
    mds.SetCode(QStringLiteral("000042"), QStringLiteral("4.7"));
    EXPECT_EQ(rows(folder + "/listpop.dbf"), QStringList{"000042|||4.7|||"});
    mds.SetTip(QStringLiteral("000042"), u'D');
    mds.SetShortName(QStringLiteral("000042"), QStringLiteral("МДС 81-35 п.4.7"));
    EXPECT_EQ(rows(folder + "/listpop.dbf"), QStringList{"000042|||4.7|D|МДС 81-35 п.4.7|"});
}

TEST_F(PopravkiFolder, RangesComeAsReadAndCoefficientsTrimmedAndSettingReplacesThem)
{
    const QString id = add(WPopravkiMDS::kTopID, "P");
    ASSERT_TRUE(mds.SetDiapasons(id, {{" 01-01", "01-99"}, {"02-01", "02-05"}}));
    ASSERT_TRUE(mds.SetKoeffs(id, {{" 5", " 1.15 "}, {"48", "0.8"}}));
    const QString other = add(WPopravkiMDS::kTopID, "P");
    ASSERT_TRUE(mds.SetKoeffs(other, {{"3", "1.2"}}));
    EXPECT_EQ(mds.GetDiapasons(id), (QList<WPopravkiMDS::stDiapason>{{" 01-01", "01-99"}, {"02-01", "02-05"}}));
    EXPECT_EQ(mds.GetKoeffs(id), (QList<WPopravkiMDS::stKoeff>{{"5", "1.15"}, {"48", "0.8"}}));
    ASSERT_TRUE(mds.SetKoeffs(id, {{"4", "1.1"}}));
    EXPECT_EQ(mds.GetKoeffs(id), (QList<WPopravkiMDS::stKoeff>{{"4", "1.1"}}));
    EXPECT_EQ(mds.GetKoeffs(other), (QList<WPopravkiMDS::stKoeff>{{"3", "1.2"}}));
}

// Top: corrections "т2" (PORYADOK 2), "т1" (1); section A with "а1", and
// below it section A1 with "б2", "б1"; section B (made last) with "в1".
// Depth first: top, A, A1, B, each in PORYADOK order.
TEST_F(PopravkiFolder, ANodeListsItsOwnCorrectionsThenEachSectionBelowDepthFirstInOrder)
{
    const QString t2 = add(WPopravkiMDS::kTopID, "P", "т2");
    const QString t1 = add(WPopravkiMDS::kTopID, "P", "т1");
    const QString a = add(WPopravkiMDS::kTopID, "O");
    add(a, "P", "а1", QStringLiteral("Полное имя а1"));
    const QString a1 = add(a, "O");
    const QString b2 = add(a1, "P", "б2");
    const QString b1 = add(a1, "P", "б1");
    const QString b = add(WPopravkiMDS::kTopID, "O");
    add(b, "P", "в1");
    mds.RenumberPoryadok({popravkaWithId(t1), popravkaWithId(t2)});
    mds.RenumberPoryadok({popravkaWithId(b1), popravkaWithId(b2)});
    EXPECT_EQ(codes(mds.GetPopravki(true, WPopravkiMDS::kTopID)), QStringList({"т1", "т2", "а1", "б1", "б2", "в1"}));
    const QList<P> ofA = mds.GetPopravki(true, a);
    EXPECT_EQ(codes(ofA), QStringList({"а1", "б1", "б2"}));
    EXPECT_EQ(ofA.value(0).FullName, "Полное имя а1");
    EXPECT_EQ(ofA.value(0).SubDir, "Пособие 1");
    EXPECT_EQ(mds.GetPopravki(false, a).value(0).FullName, "") << "without the full flag";
    EXPECT_TRUE(mds.GetPopravki(true, QStringLiteral("000099")).isEmpty());

    // The tree: sections in the order they were made; only sections make the flag.
    const QList<WPopravkiMDS::stOglavl> top = mds.GetRazdels(root, WPopravkiMDS::kTopID, QStringLiteral("Пособие 1"));
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0].ID, a);
    EXPECT_TRUE(top[0].HasSubRazdels);
    EXPECT_EQ(top[1].ID, b);
    EXPECT_FALSE(top[1].HasSubRazdels) << "corrections do not count";
    EXPECT_EQ(top[1].ID_PARENT, WPopravkiMDS::kTopID);

    EXPECT_EQ(mds.GetParentIDs(b2), QStringList({b2, a1, a, WPopravkiMDS::kTopID}));
    EXPECT_EQ(mds.GetParentIDs(t1), QStringList({t1, WPopravkiMDS::kTopID}));
}

// Renumbering a list that spans sections, as a drag leaves it: PORYADOK 1..n
// in list order, so each section's stays ascending.
TEST_F(PopravkiFolder, RenumberingWritesOneToNInListOrderAcrossSections)
{
    const QString s1 = add(WPopravkiMDS::kTopID, "O");
    const QString s2 = add(WPopravkiMDS::kTopID, "O");
    const QString x = add(s1, "P", "x"), y = add(s1, "P", "y"), z = add(s2, "P", "z");
    mds.RenumberPoryadok({popravkaWithId(z), popravkaWithId(y), popravkaWithId(x)});
    std::map<QString, QString> order;
    for (const QString& r : rows(folder + "/listpop.dbf"))
        order[r.section(u'|', 0, 0)] = r.section(u'|', 6, 6);
    EXPECT_EQ(order[z], "0001");
    EXPECT_EQ(order[y], "0002");
    EXPECT_EQ(order[x], "0003");
    EXPECT_EQ(codes(mds.GetPopravki(true, WPopravkiMDS::kTopID)), QStringList({"y", "x", "z"}));
}

// Drops worked by hand on a grid of five rows: a, b, c of section S1 (in
// that order), d, e of section S2 below the folder's top level.
TEST_F(PopravkiFolder, ADropPutsTheRowBeforeTheOneDroppedOnAndKeepsItsSection)
{
    const QString s1 = add(WPopravkiMDS::kTopID, "O");
    const QString s2 = add(WPopravkiMDS::kTopID, "O");
    for (const char* code : {"a", "b", "c"})
        add(s1, "P", QString::fromLatin1(code));
    for (const char* code : {"d", "e"})
        add(s2, "P", QString::fromLatin1(code));
    struct Case {
        int source, target;
        int at;               // where it went, -1: nothing
        const char* dropped;  // the list after the drop
        const char* reloaded; // the node listed again, grouped by section
    };
    const Case cases[] = {
        {0, 2, 1, "bacde", "bacde"},  // down: first onto third, second place
        {2, 0, 0, "cabde", "cabde"},  // up: last of S1 onto the first row
        {0, 1, 0, "abcde", "abcde"},  // onto the row just below: stays
        {1, 1, 1, "abcde", "abcde"},  // onto itself
        {4, 0, 0, "eabcd", "abced"},  // across: e stays in S2, first there
        {0, 4, 3, "bcdae", "bcade"},  // across: a stays in S1, last there
        {0, 5, -1, "abcde", "abcde"}, // outside the list
        {-1, 2, -1, "abcde", "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << "->" << c.target);
        // Back to a, b, c / d, e.
        QList<P> list = mds.GetPopravki(false, WPopravkiMDS::kTopID);
        std::sort(list.begin(), list.end(), [](const P& x, const P& y) { return x.CODE < y.CODE; });
        mds.RenumberPoryadok(list);
        list = mds.GetPopravki(false, WPopravkiMDS::kTopID);
        ASSERT_EQ(codes(list).join(QString()), "abcde");

        EXPECT_EQ(WPopravkiMDS::DragMove(list, c.source, c.target), c.at);
        EXPECT_EQ(codes(list).join(QString()), QString::fromLatin1(c.dropped));
        mds.RenumberPoryadok(list);
        EXPECT_EQ(codes(mds.GetPopravki(false, WPopravkiMDS::kTopID)).join(QString()), QString::fromLatin1(c.reloaded));
    }
}

TEST_F(PopravkiFolder, ACycleInTheTableIsNotFollowedTwice)
{
    // 000007 and 000008 name each other as parent; 000009 is under 000008.
    plant(folder, "000007", "000008", "O", "0001");
    plant(folder, "000008", "000007", "O", "0001");
    plant(folder, "000009", "000008", "P", "0001");
    mds.Close();
    ASSERT_TRUE(mds.Open(root, QStringLiteral("Пособие 1")));
    EXPECT_EQ(mds.GetParentIDs(QStringLiteral("000009")), QStringList({"000009", "000008", "000007"}));
    QStringList ids;
    EXPECT_EQ(mds.GetRazdelIDs(QStringLiteral("000007"), ids), 2);
    EXPECT_EQ(ids, QStringList({"000007", "000008"}));
    EXPECT_EQ(mds.GetPopravki(true, QStringLiteral("000007")).size(), 1);
    EXPECT_TRUE(mds.DeleteRazdel(QStringLiteral("000007"), nullptr));
    EXPECT_TRUE(rows(folder + "/listpop.dbf").isEmpty());
}

class RecordingDocument : public CorrectionsDocument {
public:
    void DeleteAnchor(const QString& subdir, const QString& id) override { anchors << subdir + u':' + id; }
    void SaveDocument(const QString& subdir) override { saved << subdir; }
    QStringList anchors, saved;
};

TEST_F(PopravkiFolder, DeletingASectionTakesEverythingBelowItFromTheFourTables)
{
    const QString keep = add(WPopravkiMDS::kTopID, "P", "k", QStringLiteral("остаётся"));
    const QString s = add(WPopravkiMDS::kTopID, "O");
    const QString p = add(s, "P", "p", QStringLiteral("удаляется"));
    const QString sub = add(s, "O");
    const QString q = add(sub, "P", "q");
    ASSERT_TRUE(mds.SetKoeffs(p, {{"5", "1.1"}}));
    ASSERT_TRUE(mds.SetDiapasons(q, {{"1", "2"}}));
    ASSERT_TRUE(mds.SetKoeffs(keep, {{"3", "1.2"}}));

    RecordingDocument doc;
    for (const char* none : {"", "0"}) {
        EXPECT_FALSE(mds.DeleteRazdel(QString::fromLatin1(none), &doc)) << none;
    }
    EXPECT_EQ(rows(folder + "/listpop.dbf").size(), 5);
    EXPECT_TRUE(doc.anchors.isEmpty());

    EXPECT_TRUE(mds.DeleteRazdel(s, &doc));
    EXPECT_EQ(rows(folder + "/listpop.dbf"), QStringList{keep + "|000000|P|k|||0001"});
    EXPECT_EQ(rows(folder + "/namepop.dbf"), QStringList{keep + "|001|остаётся"});
    EXPECT_EQ(rows(folder + "/koeff.dbf"), QStringList{keep + "|3|1.2"});
    EXPECT_TRUE(rows(folder + "/diapason.dbf").isEmpty());
    // Each section's corrections, then the section, depth first.
    EXPECT_EQ(doc.anchors, QStringList({"Пособие 1:" + p, "Пособие 1:" + s, "Пособие 1:" + q, "Пособие 1:" + sub}));
    EXPECT_EQ(doc.saved, QStringList{"Пособие 1"});
}

TEST_F(PopravkiFolder, OpeningTakesOnlyABareFolderNameAndTheSameFolderInAnyCaseReopensNothing)
{
    add(WPopravkiMDS::kTopID, "P", "x");
    // The open tables stay: with listpop.dbf gone from the disk a reopening would fail.
    ASSERT_TRUE(QFile::rename(folder + "/listpop.dbf", folder + "/listpop.bak"));
    EXPECT_TRUE(mds.Open(root, QStringLiteral("ПОСОБИЕ 1")));
    EXPECT_TRUE(mds.GotoID(QStringLiteral("000001")));
    ASSERT_TRUE(QFile::rename(folder + "/listpop.bak", folder + "/listpop.dbf"));

    layFolder(root + "/Пособие 1/внутри");
    for (const char* bad : {"", "..", "../Пособие 1", "Пособие 1/внутри", "Пособие 1\\внутри", "/tmp"}) {
        SCOPED_TRACE(bad);
        WPopravkiMDS other;
        EXPECT_FALSE(other.Open(root, QString::fromUtf8(bad)));
        EXPECT_FALSE(other.IsOpen());
        EXPECT_TRUE(other.GetPopravki(true, WPopravkiMDS::kTopID).isEmpty());
        P p;
        QString id;
        EXPECT_FALSE(other.AddPopravka(p, id));
    }
    WPopravkiMDS missing;
    QDir().mkpath(root + "/пустая");
    EXPECT_FALSE(missing.Open(root, QStringLiteral("пустая"))) << "no listpop.dbf";
}

// The folder's writes are the engine's: in one guard a paste and a delete of
// a section are all or nothing, the index files included.
TEST_F(PopravkiFolder, AGuardedPasteAndDeleteWithAnyWriteFailedLeaveTheFolderByteForByte)
{
    const QString s = add(WPopravkiMDS::kTopID, "O");
    const QString p = add(s, "P", "p", QStringLiteral("Полное имя длиннее одного среза"));
    ASSERT_TRUE(mds.SetKoeffs(p, {{"5", "1.1"}}));
    const QString other = add(WPopravkiMDS::kTopID, "O");
    testing_support::ScopedScriptedUi ui;
    ui.messages.onUnexpected = [](const QString&) {};
    const auto snapshot = [&] {
        testing_support::FileBytes files;
        for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                files[QFileInfo(path).fileName()] = f.readAll();
        }
        return files;
    };
    testing_support::failEachWrite(snapshot, [&] {
        return TWriteGuard::Run(QStringLiteral("Вставить"), [&] {
            P copy;
            ASSERT_TRUE(mds.GetPopravka(p, true, copy));
            copy.ID_PARENT = other;
            QString id;
            mds.AddPopravka(copy, id);
            mds.DeleteRazdel(s, nullptr);
        });
    });
    const QList<P> left = mds.GetPopravki(true, WPopravkiMDS::kTopID);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].ID_PARENT, other);
    EXPECT_EQ(left[0].FullName, "Полное имя длиннее одного среза");
    EXPECT_EQ(left[0].Koeffs, (QList<WPopravkiMDS::stKoeff>{{"5", "1.1"}}));
}

TEST(PopravkiRoot, TheCatalogueLiesUnderTheInstallationRoot)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/Kalmora");
    EXPECT_EQ(WPopravkiMDS::GetRootDir(dir.path() + "/Kalmora"), dir.path() + "/NormDoc/МДС/Поправки/");
}

} // namespace
