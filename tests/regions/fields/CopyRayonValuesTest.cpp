// Copying a region's prices from another base: the field names, the second
// look-up of a code, and the command on demo base G against a copy of it
// (the other base and the exclusion file only read, unticked files
// untouched, the choosers' Back and Cancel, all or nothing, one undo step).

#include "PriceFieldsFixture.h"

#include "core/ClGetKod.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileOps.h"
#include "regions/TForm1CopyRayonValues.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

using namespace region_change;
using namespace price_fields;

TEST(CopyRayonValues, StemFieldsGoByRayonAndMachinePricesByRayonX)
{
    struct Case {
        const char* stem;
        RegionState::sRayon region;
        const char* field;
    };
    // Region 02 has 92 as its second code: C4_X becomes C4_X92, yet NR_PRC_X, which also ends in
    // X, becomes NR_PRC_X02. Only the C3_X and C4_X rows here go by the second code. The code is
    // trimmed and put in upper case first, so "t1 " gives C5PR_RT1.
    const QList<Case> cases = {
        {"C3_X", region("T1", "T1", "T1"), "C3_XT1"},      {"C3_X", region("77", "77", "77"), "C3_X77"},
        {"C4_X", region("02", "92", "02"), "C4_X92"},      {"NR_PRC_X", region("02", "92", "02"), "NR_PRC_X02"},
        {"C5PR_R", region("t1 ", "t1", "t1"), "C5PR_RT1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TForm1CopyRayonValues::StemField(c.stem, c.region), QString::fromLatin1(c.field)) << c.stem;
    // The count guards the list against a stem slipping in or out. K2_R and C5_P are named because
    // they look like the others but must not be copied.
    EXPECT_EQ(TForm1CopyRayonValues::Stems().size(), 17);
    EXPECT_FALSE(TForm1CopyRayonValues::Stems().contains("K2_R"));
    EXPECT_FALSE(TForm1CopyRayonValues::Stems().contains("C5_P"));
}

// Only the part after the last hyphen is touched. One leading zero is dropped, so 0101 becomes
// 101, and a single digit gains one, so 5 becomes 05. An empty result means that there is no
// second form to look up: 12 has neither case, and a code without a hyphen or with nothing after
// it has no last group.
TEST(CopyRayonValues, TheSecondLookUpDropsOrAddsTheZeroOfTheLastGroup)
{
    const QList<std::pair<QString, QString>> cases = {
        {"Е01-01-001-01", "Е01-01-001-1"},
        {"Е01-01-001-5", "Е01-01-001-05"},
        {"Е01-01-001-12", ""},
        {"С101-0101", "С101-101"},
        {"С101", ""},
        {"С-", ""},
        {"-5", "-05"},
        {"", ""},
    };
    for (const auto& [kod, alternative] : cases)
        EXPECT_EQ(TForm1CopyRayonValues::AlternativeKod(kod), alternative) << kod.toStdString();
}

class CopyRayons : public SixRows {
protected:
    // Places in the array of ticked files: 0 is z_poz_c.dbf, 1 is z_poz_e.dbf and 3 is
    // z_poz_l.dbf.
    static constexpr int kC = 0, kE = 1, kL = 3;

    void SetUp() override
    {
        // Must come first: the folder of the demo base and the list of regions used below are
        // ready only after it.
        SixRows::SetUp();
        RegionState& regions = part<RegionState>();
        otherFolder = root + QStringLiteral("/NB/OTHER_G");
        QDirIterator it(base(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Cutting off the base's own path keeps the subfolder, so the copy has the same
            // layout. The folder is made first because QFile::copy does not create it.
            const QString to = otherFolder + path.mid(base().size());
            QDir().mkpath(QFileInfo(to).absolutePath());
            ASSERT_TRUE(QFile::copy(path, to));
        }
        // PathNB carries a closing slash, while otherFolder does not.
        other.PathNB = otherFolder + u'/';
        other.NameNB = QStringLiteral("Вторая");
        other.TipNB = QStringLiteral("G");
        otherRayon = region("02", "92", "02");
        otherRayon.Naim = QStringLiteral("Второй");
        // Prices of its own in the other base's region 02.
        for (const char* file : {"z_poz_c.dbf", "z_poz_e.dbf", "z_poz_l.dbf"}) {
            dbf::Table t;
            t.SetTableName(otherPrice(file));
            t.Open();
            // Each price is marked with its row and the first letter of its field: row 3 gets o3C
            // in C5_R02 and C2_R02, and o3T in TN5_R02. A copied value thus tells which record it
            // came from. The three files do not share the same fields, so a field that is not
            // found is passed over.
            int n = 0;
            for (t.First(); !t.Eof(); t.Next(), ++n) {
                t.Edit();
                for (const char* f : {"C5_R02", "TN5_R02", "C2_R02"})
                    if (dbf::Field* field = t.FindField(QLatin1StringView(f)))
                        field->SetAsString(QByteArray("o") + QByteArray::number(n) + f[0]);
                t.Post();
            }
            t.Close();
        }
        // The region that receives the prices is the current one, so the tests look for region 02
        // of the other base in fields ending in 01.
        regions.CurRayon = regions.RayonList.front(); // 01
    }

    QString otherPrice(const char* file) const { return otherFolder + QStringLiteral("/ZEN/") + file; }
    // Builds the full code of a row from its four key fields, in the form that AlternativeKod and
    // the exclusion file work with.
    QString code(const Rows& rows, int r) const
    {
        return TForm1KodNormativa(*form).MakeKodNormativa(
            PositionKey(rows.at(r, "TIP"), rows.at(r, "SBOR"), rows.at(r, "TABL"), rows.at(r, "POZ")));
    }
    // Gives row r of a price file the key of `kod`.
    void rekey(const QString& file, int r, const QString& kod)
    {
        // The code is split back into the four key fields before the table is opened, so a code
        // that cannot be split leaves the file alone.
        ClGetKod::Parts parts;
        ASSERT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, "G").SplitKod(kod, 'G', false, parts))
            << kod.toStdString();
        dbf::Table t;
        t.SetTableName(file);
        t.Open();
        // Rows are counted from the first record, so r must be below the number of records.
        t.First();
        for (int i = 0; i < r; ++i)
            t.Next();
        t.Edit();
        t.FieldByName(u"TIP").SetAsString(parts.tip);
        t.FieldByName(u"SBOR").SetAsString(parts.sbor);
        t.FieldByName(u"TABL").SetAsString(parts.tabl);
        t.FieldByName(u"POZ").SetAsString(parts.poz);
        t.Post();
        t.Close();
    }

    QString otherFolder;
    // What the base and region choosers would put into the shared state; tests of the copy itself
    // pass both straight in.
    MainWindowState::stInstall other;
    RegionState::sRayon otherRayon;
};

TEST_F(CopyRayons, TheTickedFilesTakeTheOtherRegionsPricesAndUndoPutsEveryByteBack)
{
    const auto before = tablesUnder(base());
    const auto otherBefore = tablesUnder(otherFolder);
    // All places start unticked, so z_poz_c.dbf is the only file that may change.
    TForm1CopyRayonValues::FilePlaces files{};
    files[kC] = true;
    ASSERT_TRUE(TForm1CopyRayonValues(*form).CopyRayonValues(other, otherRayon, files, {}));

    const Rows copied = readRows(priceFile('c'));
    // Without rows the loop below would check nothing.
    ASSERT_GT(copied.rows.size(), 0);
    // The other base is a copy with the same codes in the same order, so row r must receive the
    // mark of row r: o0C and o0T for the first one.
    for (int r = 0; r < copied.rows.size(); ++r) {
        EXPECT_EQ(copied.at(r, "C5_R01").trimmed(), "o" + QByteArray::number(r) + "C");
        EXPECT_EQ(copied.at(r, "TN5_R01").trimmed(), "o" + QByteArray::number(r) + "T");
    }
    for (const auto& [path, bytes] : tablesUnder(base()))
        EXPECT_EQ(bytes != before.at(path), path.endsWith("z_poz_c.dbf")) << path.toStdString();
    // The other base is a source only, and its tables must keep their bytes.
    EXPECT_EQ(tablesUnder(otherFolder), otherBefore);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Из другой НБ в текущий район текущей НБ"));
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), before);
}

TEST_F(CopyRayons, ACodeWithTheZeroDroppedOrAddedIsFoundAndAMissingOneKeepsItsPrices)
{
    // Read before any key is changed. The rows also serve for the other base's file, which still
    // has the same order, and for the old price of the missing code.
    const Rows rows = readRows(priceFile('e'));
    QSet<QByteArray> keys;
    for (int r = 0; r < rows.rows.size(); ++r)
        keys.insert(rows.at(r, "TIP") + rows.at(r, "SBOR") + rows.at(r, "TABL") + rows.at(r, "POZ"));
    // Rows whose last group has a leading "0" that no other row's code lacks.
    QList<int> zeros;
    for (int r = 0; r < rows.rows.size(); ++r) {
        const QString kod = code(rows, r);
        const QString alternative = TForm1CopyRayonValues::AlternativeKod(kod);
        ClGetKod::Parts parts;
        // A shorter second form means that a zero was dropped. It must also split into a key that
        // no row has yet, or the changed row would share its code with another and the look-up
        // could land on the wrong one.
        if (alternative.size() < kod.size() &&
            ClGetKod(*part<MainWindowState>().CommonDll, "G").SplitKod(alternative, 'G', false, parts) &&
            !keys.contains(parts.joined()))
            zeros << r;
    }
    // The three situations need a row each, so that they cannot disturb one another.
    ASSERT_GE(zeros.size(), 3);
    const int dropped = zeros[0], added = zeros[1], missing = zeros[2];
    // "-01" here, "-1" there; "-1" here, "-01" there; the missing one is in neither form there.
    rekey(otherPrice("z_poz_e.dbf"), dropped, TForm1CopyRayonValues::AlternativeKod(code(rows, dropped)));
    // Here the open base loses the zero and the other keeps it, so the look-up has to add it: -1
    // is not found, -01 is. For the row before it the roles are swapped.
    rekey(priceFile('e'), added, TForm1CopyRayonValues::AlternativeKod(code(rows, added)));
    {
        dbf::Table t;
        t.SetTableName(otherPrice("z_poz_e.dbf"));
        t.Open();
        t.First();
        for (int i = 0; i < missing; ++i)
            t.Next();
        t.Edit();
        // A changed TIP takes the record out of reach of both forms of the code.
        t.FieldByName(u"TIP").SetAsString("~");
        t.Post();
        t.Close();
    }
    TForm1CopyRayonValues::FilePlaces files{};
    files[kE] = true;
    ASSERT_TRUE(TForm1CopyRayonValues(*form).CopyRayonValues(other, otherRayon, files, {}));
    const Rows after = readRows(priceFile('e'));
    EXPECT_EQ(after.at(dropped, "C2_R01").trimmed(), "o" + QByteArray::number(dropped) + "C");
    EXPECT_EQ(after.at(added, "C2_R01").trimmed(), "o" + QByteArray::number(added) + "C");
    // Compared with its blanks, since a code that is not found must leave the old price untouched,
    // not emptied.
    EXPECT_EQ(after.at(missing, "C2_R01"), rows.at(missing, "C2_R01"));
}

TEST_F(CopyRayons, TheCommandHonoursTheExclusionFileAndLeavesItAsItWas)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    const Rows rows = readRows(priceFile('c'));
    const QString exclusion = root + QStringLiteral("/exclude.dbf");
    // The exclusion file needs just a KOD column with full codes; it holds the code of row 1
    // alone.
    dbf::createTable(exclusion, {dbf::FieldDef{QStringLiteral("KOD"), 'C', 30, 0}});
    {
        dbf::Table t;
        t.SetTableName(exclusion);
        t.Open();
        t.Append();
        t.FieldByName(u"KOD").SetAsText(code(rows, 1));
        t.Post();
        t.Close();
    }
    const QByteArray exclusionBytes = bytesOf(exclusion);
    // Copies, not references: the scripted choosers overwrite both the open base and the current
    // region in the shared state.
    const MainWindowState::stInstall open = state.Install;
    const RegionState::sRayon current = regions.CurRayon;
    dialogs.choosers.clear();

    ScriptedFieldDialogs fields;
    fields.files[kC] = true;
    fields.copyAnswers.push_back(std::make_pair(true, exclusion));
    // A chooser hands over its result by changing the shared state and returns 1 for accepted. The
    // command must pick the choice up from there and put the open base back afterwards.
    dialogs.normBaseAnswers.append([this] {
        part<MainWindowState>().Install = other;
        return 1;
    });
    dialogs.rayonAnswers.append({1, [this] { part<RegionState>().CurRayon = otherRayon; }});
    TForm1CopyRayonValues(*form).CopyRayonValueToOthersNBItem1Click(dialogs, dialogs, fields, fields);

    // The source base and region are chosen first; the files and the options are asked for only
    // after that.
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1"}));
    EXPECT_EQ(fields.log, (QStringList{"files", "options"}));
    ASSERT_EQ(fields.copyShown.size(), 1);
    EXPECT_EQ(fields.copyShown[0].otherBase, QStringLiteral("Вторая"));
    EXPECT_EQ(fields.copyShown[0].otherRayon, QStringLiteral("Второй"));
    // The texts show names without padding blanks, so the stored names are trimmed for the
    // comparison.
    EXPECT_EQ(fields.copyShown[0].openBase, open.NameNB.trimmed());
    EXPECT_EQ(fields.copyShown[0].currentRayon, current.Naim.trimmed());
    EXPECT_EQ(state.Install.PathNB, open.PathNB);
    EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);

    const Rows after = readRows(priceFile('c'));
    // Row 1 is excluded and keeps its price, while rows 0 and 2 on either side of it are copied.
    // This shows that one code is skipped and the run goes on.
    EXPECT_EQ(after.at(1, "C5_R01"), rows.at(1, "C5_R01"));
    EXPECT_EQ(after.at(0, "C5_R01").trimmed(), "o0C");
    EXPECT_EQ(after.at(2, "C5_R01").trimmed(), "o2C");
    EXPECT_EQ(bytesOf(exclusion), exclusionBytes);
    // Reading the exclusion file must not leave an index beside it either.
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/exclude.mdx")));

    // The choice is kept for the next run.
    ScriptedFieldDialogs next;
    next.filesAccepted = true;
    next.copyAnswers.push_back(std::nullopt);
    bool shownUse = false;
    QString shownFile;
    // Catches the two values as they arrive, which are the remembered ones, and then cancels so
    // that nothing is copied. The scripted dialog it derives from records only the texts.
    struct Peek : ScriptedFieldDialogs {
        bool* use;
        QString* file;
        bool runCopyFieldsDialog(const CopyFieldsTexts&, bool& u, QString& f) override
        {
            *use = u, *file = f;
            return false;
        }
    } peek;
    // The pointers must be set before the command runs, because the override writes through them.
    peek.use = &shownUse, peek.file = &shownFile;
    // The second run of the command asks both choosers again and needs answers of its own.
    dialogs.normBaseAnswers.append([this] {
        part<MainWindowState>().Install = other;
        return 1;
    });
    dialogs.rayonAnswers.append({1, [this] { part<RegionState>().CurRayon = otherRayon; }});
    TForm1CopyRayonValues(*form).CopyRayonValueToOthersNBItem1Click(dialogs, dialogs, peek, peek);
    // shownUse began as false, so this also proves that the options dialog was reached.
    EXPECT_TRUE(shownUse);
    EXPECT_EQ(shownFile, exclusion);
}

TEST_F(CopyRayons, BackAndCancelInTheChoosersLeaveTheOpenBaseAndRegionAsTheyWere)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    const auto before = tablesUnder(base());
    const MainWindowState::stInstall open = state.Install;
    const RegionState::sRayon current = regions.CurRayon;
    const auto toOther = [this] {
        part<MainWindowState>().Install = other;
        return 1;
    };
    struct Case {
        const char* name;
        QList<testing_support::ScriptedDialogs::Chooser> bases;
        QList<testing_support::ScriptedDialogs::ChooserAnswer> rayons;
        QStringList choosers;
    };
    // The region chooser answers 0 for Back and -1 for Cancel. Back leads to the base chooser
    // again, which is why it appears twice in the second case; Cancel ends the command at once. In
    // both cases the chooser has already changed CurRayon, so there is really something to
    // restore.
    const QList<Case> cases = {
        {"the base chooser cancelled", {[] { return -1; }}, {}, {"TSelectNormBase1"}},
        {"Back, then the base chooser cancelled",
         {toOther, [] { return -1; }},
         {{0, [this] { part<RegionState>().CurRayon = otherRayon; }}},
         {"TSelectNormBase1", "TSelectRayonDialog1", "TSelectNormBase1"}},
        {"the region chooser cancelled",
         {toOther},
         {{-1, [this] { part<RegionState>().CurRayon = otherRayon; }}},
         {"TSelectNormBase1", "TSelectRayonDialog1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.choosers.clear();
        dialogs.normBaseAnswers = c.bases;
        dialogs.rayonAnswers = c.rayons;
        ScriptedFieldDialogs fields;
        TForm1CopyRayonValues(*form).CopyRayonValueToOthersNBItem1Click(dialogs, dialogs, fields, fields);
        EXPECT_EQ(dialogs.choosers, c.choosers);
        // Neither the files nor the options may be asked for when a chooser is left.
        EXPECT_TRUE(fields.log.isEmpty());
        EXPECT_EQ(state.Install.PathNB, open.PathNB);
        EXPECT_EQ(state.Install.NameNB, open.NameNB);
        EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
        EXPECT_EQ(regions.CurRayon.Naim, current.Naim);
    }
    EXPECT_EQ(tablesUnder(base()), before);
}

TEST_F(CopyRayons, AFailedWriteLeavesEveryFileAsItWas)
{
    TForm1CopyRayonValues::FilePlaces files{};
    // Two files, so that a failed write in one must also leave the other as it was.
    files[kC] = files[kL] = true;
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite(
        [&] { return tablesUnder(base()); },
        [&] { return TForm1CopyRayonValues(*form).CopyRayonValues(other, otherRayon, files, {}); });
}

} // namespace
