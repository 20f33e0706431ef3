// The list of source resources without a correspondence on demo base G
// against a copy of it as the source base (materials 4 and 5 removed there):
// checked against a plain scan of the source's files written here; a request
// position of the open base and a zero source price left out; a cancel keeps
// a prefix, leaves the ini file alone and no file held open.

#include "correspondence/SootResProtocol.h"

#include "SootPairFixture.h"
#include "basefiles/TForm1Normativ.h"
#include "core/WResurs.h"
#include "ground/RegionState.h"
#include "platform/ui/Feedback.h"
#include "priceimport/SootFileList.h"
#include "undo/RunCommand.h"

#include <QFileInfo>

#include <set>

using namespace correspondence_test;

namespace {

// Each test builds a list with Make and compares the keys in its table with a second reading of
// the source files by scan. Both sides are sets of stored keys, so the order of rows plays no part
// in the comparison.
class SootResProtocolTest : public SootPairFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the lines below read the main window's state and
        // the source base and region from it.
        SootPairFixture::SetUp();
        // A message box that a test did not announce with expect fails that test and shows its
        // text. Tests that want a question must therefore register it before the call that raises
        // it.
        ui.messages.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        path = part<MainWindowState>().Base.BaseFile(soot::kBaseFile).str();
        folder = part<MainWindowState>().Base.BaseFolder().str();
        // This is the source handed to Make. Tests that need another region or folder change its
        // fields, or a copy of it, before the call.
        second.base = source;
        second.rayon = rayon;
    }
    // The keys of the source base's base rows of materials whose C5_R01 is
    // above 0, read from its files, less `without`.
    std::set<QByteArray> scan(const std::set<QByteArray>& without)
    {
        // Two passes joined by the stored key: first the keys with a price above 0 from z_poz_c,
        // then the rows of o_poz that pass the filter and have such a price.
        std::set<QByteArray> priced;
        {
            dbf::Table t;
            t.SetTableName(other + QStringLiteral("/ZEN/z_poz_c.dbf"));
            t.Open();
            // The default is 0 and the test is strictly above 0, so a field that yields the
            // default counts as no price, just like a stored zero.
            for (t.First(); !t.Eof(); t.Next())
                if (TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1String("C5_R01"), 0, true) > 0)
                    priced.insert(storedKeyOf(t));
            t.Close();
        }
        std::set<QByteArray> keys;
        dbf::Table t;
        t.SetTableName(other + QStringLiteral("/ZEN/o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            const QByteArray k = storedKeyOf(t);
            // The letters are Cyrillic and are compared as OEM bytes, the form in which the table
            // holds them; Latin look-alikes would match nothing. The first byte of the key tells a
            // material from other resources.
            if (t.FieldByName("ROST").AsString() == CodePage::toOem(u"А") && k.left(1) == CodePage::toOem(u"С") &&
                priced.count(k) && !without.count(k))
                keys.insert(k);
        }
        t.Close();
        return keys;
    }
    // The table is opened anew on each call, so the result follows what Make or an undo has just
    // done on disk. A set would hide a key written twice; the tests that also compare its size
    // with Result::listed cover that.
    std::set<QByteArray> listed()
    {
        std::set<QByteArray> keys;
        dbf::Table t;
        t.SetTableName(SootResProtocol::TablePath(folder));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            keys.insert(storedKeyOf(t));
        t.Close();
        return keys;
    }
    // The other kinds are switched off because scan accepts only keys that begin with the material
    // letter. A list with machines or labour in it could not equal that scan.
    static SootResProtocol::Kinds materialsOnly()
    {
        SootResProtocol::Kinds k;
        k.mashine = k.labour = false;
        k.cxxx9xxx = false;
        return k;
    }
    QString folder;
    SecondBase second;
};

// Each reason for leaving a resource out gets its own material: 0 and 1 through a pair, 2 through
// its status, 4 and 5 through their absence, and one more through a zero price. Material 3 has
// none of these and has to stay in the list.
TEST_F(SootResProtocolTest, ListsThePricedResourcesWithNeitherAPairNorARequestPosition)
{
    // Materials 0 and 1 have pairs; 2 is a request position of the open base
    // ("З"), 3 an ordinary one (listed); 4 and 5 are missing in the source.
    write({{0, 0, "1", "", "база", ""}, {1, 2, "1", "", "база", ""}});
    const QString positions = folder + QStringLiteral("/ZEN/o_poz.dbf");
    // Both materials get an explicit status, so the only difference between them is the letter.
    // This shows that one status excludes a position, not the mere presence of any status.
    for (int i : {2, 3})
        ASSERT_EQ(forEachRowOfKey(positions, materials[i].key,
                                  [&](dbf::Table& t) {
                                      if (t.FieldByName("ROST").AsString() != CodePage::toOem(u"А"))
                                          return;
                                      t.Edit();
                                      t.FieldByName("STATUS").SetAsString(CodePage::toOem(i == 2 ? u"З" : u"К"));
                                      t.Post();
                                  }),
                  1);
    // A material without a price in region 01.
    const std::set<QByteArray> all = scan({});
    QByteArray unpriced;
    // Any key outside materials 0 to 3 will do, as those have their own parts in this test; the
    // loop ends with the last one in key order. The scan ran before the price is cleared, so the
    // chosen key had a price until then.
    for (const QByteArray& k : all)
        if (k != materials[0].key && k != materials[1].key && k != materials[2].key && k != materials[3].key)
            unpriced = k;
    ASSERT_FALSE(unpriced.isEmpty());
    ASSERT_EQ(setPackedFields(*part<MainWindowState>().CommonDll, other + QStringLiteral("/ZEN/z_poz_c.dbf"), unpriced,
                              {{"C5_R01", "0"}}),
              1);
    EXPECT_FALSE(SootResProtocol::CanView(folder));

    // Taken after the price above was set to 0, so a difference found later can only come from
    // Make itself.
    const BaseSnapshot sourceBefore = BaseSnapshot::Take(other);
    ui::Feedback progress;
    const SootResProtocol::Result r = SootResProtocol(*form).Make(second, materialsOnly(), progress);
    ASSERT_EQ(r.outcome, SootResProtocol::Outcome::Made);
    // The second scan reads the changed price file, so the unpriced key falls out through the
    // price filter. Materials 4 and 5 need no mention in the argument, because the source's files
    // do not hold them.
    const std::set<QByteArray> expected = scan({materials[0].key, materials[1].key, materials[2].key});
    EXPECT_FALSE(expected.count(unpriced));
    EXPECT_TRUE(expected.count(materials[3].key));
    EXPECT_EQ(listed(), expected);
    // The sets above cannot show a repeated key, but a count that included one would differ from
    // the size of the set.
    EXPECT_EQ(r.listed, int(expected.size()));
    EXPECT_TRUE(SootResProtocol::CanView(folder));
    const SecondBase stored = SootResProtocol::ReadSource(folder);
    EXPECT_EQ(stored.base.PathNB, source.PathNB);
    EXPECT_EQ(stored.rayon.RAYON, rayon.RAYON);
    EXPECT_TRUE(CompareSnapshots(sourceBefore, BaseSnapshot::Take(other)).empty());

    // The ini file alone does not make the list viewable.
    QFile::remove(SootResProtocol::IniPath(folder));
    // The table is still on disk and only the ini file has gone, so CanView depends on the ini
    // file too.
    EXPECT_FALSE(SootResProtocol::CanView(folder));
}

// Answering No ends with NotMade and no table on disk. Answering Yes goes on as if there were no
// pairs, so materials 0 and 1 are listed as well.
TEST_F(SootResProtocolTest, WithoutACorrespondenceFileTheQuestionDecides)
{
    QFile::remove(path);
    ui.messages.expect(QStringLiteral("В текущей НБ не найден файл соответствия ресурсов: ") + path +
                           QStringLiteral("\nПродолжить проверку?"),
                       ui::MsgResult::No);
    ui::Feedback progress;
    EXPECT_EQ(SootResProtocol(*form).Make(second, materialsOnly(), progress).outcome,
              SootResProtocol::Outcome::NotMade);
    EXPECT_FALSE(QFileInfo::exists(SootResProtocol::TablePath(folder)));
    // The file is still missing, so the question comes up a second time; only its last line is
    // given here.
    ui.messages.expect(QStringLiteral("Продолжить проверку?"), ui::MsgResult::Yes);
    ASSERT_EQ(SootResProtocol(*form).Make(second, materialsOnly(), progress).outcome, SootResProtocol::Outcome::Made);
    EXPECT_EQ(listed(), scan({}));
    // golden/unmatched_resources.txt: the priced materials of demo G, listed
    // by golden/unmatched_resources.py with dbfread; 4 and 5 are not in the
    // source.
    QFile golden(sourceDir() + QStringLiteral("/tests/correspondence/golden/unmatched_resources.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    std::set<QByteArray> expected;
    // Each line of the file is one stored key in hex. The part after the last line break is empty
    // and would otherwise add an empty key to the set.
    for (const QByteArray& line : golden.readAll().split('\n'))
        if (!line.isEmpty())
            expected.insert(QByteArray::fromHex(line));
    // Erasing a key that is not there does nothing and reports nothing, so their presence is
    // checked first. This also shows that the source differs from the demo base in just these
    // keys.
    ASSERT_TRUE(expected.count(materials[4].key) && expected.count(materials[5].key));
    expected.erase(materials[4].key);
    expected.erase(materials[5].key);
    EXPECT_EQ(listed(), expected);
}

// The cancel is set before Make starts. The outcome is Cancelled and not NotMade: a table with the
// rows written so far is left behind, and its row count agrees with the result.
TEST_F(SootResProtocolTest, ACancelKeepsAPrefixAndTheNextMakingReplacesTheFile)
{
    write({});
    // A cancel seen at the first whole percent after the start.
    ui::Feedback progress;
    progress.cancel();
    const SootResProtocol::Result r = SootResProtocol(*form).Make(second, materialsOnly(), progress);
    EXPECT_EQ(r.outcome, SootResProtocol::Outcome::Cancelled);
    EXPECT_TRUE(QFileInfo::exists(SootResProtocol::TablePath(folder)));
    EXPECT_EQ(int(listed().size()), r.listed);
    EXPECT_FALSE(QFileInfo::exists(SootResProtocol::IniPath(folder))) << "the ini file as it was";
    // Nothing holds the file: it can be removed and made again.
    ASSERT_TRUE(QFile::remove(SootResProtocol::TablePath(folder)));
    // A new Feedback is needed, since the first one still carries its cancel.
    ui::Feedback again;
    EXPECT_EQ(SootResProtocol(*form).Make(second, materialsOnly(), again).outcome, SootResProtocol::Outcome::Made);
    EXPECT_EQ(listed(), scan({}));
}

TEST_F(SootResProtocolTest, TheListIsOutsideTheUndoSteps)
{
    // A base command before the making: undoing it leaves the list as made.
    write({{0, 0, "1", "", "база", ""}});
    const QString positions = folder + QStringLiteral("/ZEN/o_poz.dbf");
    // This command gives the undo list one real step. Without it the undo further down would have
    // nothing to take back, and the test would say nothing about the list.
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("Статус"), [&] {
        forEachRowOfKey(positions, materials[3].key, [](dbf::Table& t) {
            t.Edit();
            t.FieldByName("STATUS").SetAsString(CodePage::toOem(u"К"));
            t.Post();
        });
    }));
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    ui::Feedback progress;
    ASSERT_EQ(SootResProtocol(*form).Make(second, materialsOnly(), progress).outcome, SootResProtocol::Outcome::Made);
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 1) << "no step of its own";
    const std::set<QByteArray> made = listed();
    ASSERT_FALSE(made.empty());
    QFile list(SootResProtocol::TablePath(folder));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The raw bytes are kept as well as the keys, so a rewrite of the table that left the same
    // keys in it would still be noticed. The file is closed before the undo so that no handle of
    // the test is in its way.
    const QByteArray bytes = list.readAll();
    list.close();
    undo->UndoItem1Click();
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), bytes) << "the undo left the list alone";
    list.close();
    EXPECT_EQ(listed(), made);
}

TEST_F(SootResProtocolTest, TheIniFileHoldsTheSourceKeysInTheirTableOrder)
{
    // Sections and keys in their layout order, one "key=value" line each with
    // no blank line between the sections; the base name in OEM bytes.
    second.rayon.RAYON_X = QStringLiteral("X1");
    second.rayon.POYAS = QStringLiteral("2");
    second.rayon.Naim = QStringLiteral("Region");
    second.rayon.KOD_RAYON = QStringLiteral("77");
    write({});
    ui::Feedback progress;
    ASSERT_EQ(SootResProtocol(*form).Make(second, materialsOnly(), progress).outcome, SootResProtocol::Outcome::Made);
    QFile ini(SootResProtocol::IniPath(folder));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray bytes = ini.readAll();
    // The line ending is taken from the file itself, so the comparison holds with either form.
    const QByteArray nl = bytes.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    // Builds one line, for example "Poyas=2" and a line ending. toLatin1 cannot carry Cyrillic
    // text, which is why the base name is put together separately with toOem.
    const auto line = [&](const char* key, const QString& value) {
        return QByteArray(key) + '=' + value.toLatin1() + nl;
    };
    const QByteArray expected =
        "[Install2]" + nl + line("FileName", source.InstalDbf) + line("TipNormBase", source.TipNB) +
        line("PathForBase", QStringLiteral("K:\\NB\\SECOND_G\\")) + line("PathForSM_D", source.PathDop) +
        QByteArray("BaseName=") + CodePage::toOem(u"Вторая база") + nl + line("BAZ_", source.BAZ_) + "[Rayon2]" + nl +
        line("Rayon", QStringLiteral("01")) + line("Rayon_X", QStringLiteral("X1")) +
        line("Poyas", QStringLiteral("2")) + line("Name", QStringLiteral("Region")) + line("Kod", QStringLiteral("77"));
    // Trimming removes only white space at the two ends, such as the last line ending. Everything
    // between them has to agree byte for byte.
    EXPECT_EQ(bytes.trimmed(), expected.trimmed());
}

TEST_F(SootResProtocolTest, TheStoredSourceOfAViewIsCheckedAsTheChooserChecksIt)
{
    const MainWindowState& state = part<MainWindowState>();
    const QString region = part<RegionState>().CurRayon.RAYON;
    // An empty refusal means that the source is accepted. The empty folder gives a message with
    // two spaces in a row, where the path would stand. The last case names the open base's own
    // folder with its current region, which is refused as the same base.
    const struct {
        QString folder, rayon, refusal;
    } cases[] = {
        {source.PathNB, rayon.RAYON, {}},
        {QStringLiteral("K:\\NB\\GONE\\"), rayon.RAYON, QStringLiteral("Путь K:\\NB\\GONE\\ не найден!")},
        {QString(), rayon.RAYON, QStringLiteral("Путь  не найден!")},
        {QStringLiteral("K:\\Kalmora\\"), rayon.RAYON, QStringLiteral("Путь K:\\Kalmora\\ не найден!")},
        {state.Install.PathNB, region, QStringLiteral("Внимание! Текушая и исходная НБ совпадают!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // A fresh copy for each case keeps one case's folder and region out of the next.
        SecondBase stored = second;
        stored.base.PathNB = c.folder;
        stored.rayon.RAYON = c.rayon;
        stored.Write(SootResProtocol::IniPath(folder), QStringLiteral("Install2"), QStringLiteral("Rayon2"));
        SecondBase read;
        EXPECT_EQ(SootResProtocol(*form).StoredSource(read), c.refusal);
        // The stored folder is handed back even when the answer is a refusal, so a caller has to
        // look at the returned text and not at whether the structure was filled.
        EXPECT_EQ(read.base.PathNB, c.folder);
    }
}

} // namespace
