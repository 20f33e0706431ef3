// The additions against a previous edition: demo base G opened in region 01
// against a copy of it with planted differences (a material the copy's norms
// no longer use, one only they use, one without its position there, one
// repriced beyond and one within 1e-8). The texts and prices expected are the
// lines golden/demo_sample.py works out from the tables; the copy's files
// stay as they were, byte for byte.

#include "reports/issue/sample/TForm1VypuskDopVyborkaResurs.h"

#include "comparison/ComparisonDialogPort.h"
#include "comparison/TForm1CompareResursParty.h"
#include "core/ReportLibrary.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "regions/model/PricesDialogPort.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"
#include "support/ReportTreeText.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <cstdlib>
#include <map>

namespace additions_test {

using testing_support::u8;

// Checks the additions report twice over the same pair of editions: once by calling the builder
// directly, once through the command with scripted dialogs. AdditionsRun::SetUp copies the base,
// edits tables on both sides and then opens it, keeping the touched materials in picked so that
// expected lines come from the golden dump. FreeSlots and DeleteRows make the edits and return
// counts, so an edit that hit nothing fails in SetUp. EditionDialogs plays the user by switching
// state.Install, RecordingLibrary keeps the tree as text, and FilesOf gives the snapshots compared
// before and after a build.
std::map<QString, QByteArray> FilesOf(const QString& folder)
{
    // Keyed by full path, so an added, a missing and a changed file each make two snapshots
    // differ.
    std::map<QString, QByteArray> out;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out[path] = f.readAll();
    }
    return out;
}

// Every closed slot of the key in a resource-part file freed (its first byte a blank).
int FreeSlots(const QString& path, const QByteArray& key)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    int freed = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        dbf::Field& kod = t.FieldByName(u"KOD");
        // Padded to the declared width, so the last slot can still be compared whole if the text
        // comes back without its trailing blanks.
        QByteArray bytes = kod.AsString().leftJustified(t.FieldByName(u"KOD").Def().width, ' ');
        bool changed = false;
        // Slots lie end to end, ten bytes each: a field of 25 bytes would be looked at from 0 and
        // 10, and its last 5 bytes left alone. The first byte is compared as it stands, so a slot
        // with the letter in the other case does not match.
        for (int i = 0; i + 10 <= bytes.size(); i += 10)
            if (bytes.mid(i, 10) == key) {
                // The other nine bytes stay, and so do the offsets of the slots after it.
                bytes[i] = ' ';
                changed = true;
                ++freed;
            }
        // A row is written once however many of its slots matched; freed counts slots, not rows.
        if (changed) {
            t.Edit();
            kod.SetAsString(bytes);
            t.Post();
        }
    }
    t.Close();
    return freed;
}

// Every row of the key deleted.
int DeleteRows(const QString& path, const QByteArray& key)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    int deleted = 0;
    // No step in the loop header: the loop counts on Delete leaving the cursor on the following
    // record. A Next after Delete would skip the second of two adjacent rows of the key.
    for (t.First(); !t.Eof();) {
        if (testing_support::storedKeyOf(t) != key) {
            t.Next();
        } else {
            t.Delete();
            ++deleted;
        }
    }
    t.Close();
    return deleted;
}

class EditionDialogs final : public ComparisonDialogPort {
public:
    class Regions final : public PricesDialogPort {
    public:
        int runSelectRayonDialog() override
        {
            // May stay empty, unlike onBase: the region is then accepted as it stands.
            if (onRegion)
                onRegion();
            return 1;
        }
        int runSelectZonaDialog() override { return -1; }
        std::function<void()> onRegion;
    };
    bool chooseSecondBase(SecondBase&) override { return false; }
    bool runParameters(CompareSettings&, bool, const QString&) override { return false; }
    // A reference has no neutral value to return, so an unexpected call stops the whole run
    // instead of passing unnoticed.
    ImportDialogPort& sootDialogs() override { std::abort(); }
    QStringList chooseProtocolFiles() override { return {}; }
    int choosePreviousEdition() override
    {
        // A refusal returns before onBase, so Install is not switched at all.
        if (!chooseBase)
            return -1;
        // Called unchecked: a test that leaves chooseBase true must set onBase first, or the empty
        // function throws.
        onBase();
        return 1;
    }
    PricesDialogPort* regionDialogs() override { return &regions; }
    bool runZamenaDialog(const ZamenaDialogParams& params, std::vector<stSborniki>&) override
    {
        // Only the section's name is recorded. The list of collections stays as it came, so the
        // range has to come from what the test stored in the ini file.
        section = params.section;
        return accept;
    }
    bool runCheckList(const QString&, const QStringList&, std::vector<bool>&) override { return false; }
    bool chooseBase = true, accept = true;
    std::function<void()> onBase;
    Regions regions;
    QString section;
};

class RecordingLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement& root, const QString&, const QString&, const QString& name,
                             const QString&, const QString&) override
    {
        // Turned to text during the call, so nothing here depends on how long the caller keeps the
        // tree.
        trees << testing_support::treeText(root);
        templates << name;
        return true;
    }
    QStringList trees, templates;
};

class AdditionsRun : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        other = root + QStringLiteral("/NB/SECOND_G");
        // Copied before either side is edited, so each difference below lands in one edition only.
        ASSERT_TRUE(testing_support::copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
        // The closed materials in the sample's order, with their lines.
        QFile f(testing_support::sourceDir() + QStringLiteral("/tests/reports/issue/sample/golden/sample_closed.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The dump holds a material as two lines, the "1 []" line with its code and the "2 " line
        // with its prices; i + 1 keeps the pair within the list.
        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].startsWith(u8("1 [] Code=С")) && lines[i + 1].startsWith(u"2 ")) {
                // The text between the first "=" and the next ";": "1 [] Code=С101-0001; ..."
                // gives С101-0001, which the plan turns into the table key.
                const QString code = lines[i].section(u'=', 1, 1).section(u';', 0, 0);
                for (const basegen::Position& p : plan.positions)
                    if (p.code == code)
                        picked.push_back({p.key, lines[i], lines[i + 1]});
            }
        // One material for each difference; gone() to nearly() index picked without a check and
        // rely on this.
        ASSERT_GE(picked.size(), 5u);
        const QString mine = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        const QString theirs = other + QStringLiteral("/ZEN/");
        // Freed in the open base while the copy still uses it, so it is expected as Delete; the
        // next line does the reverse and gives Add.
        ASSERT_GT(FreeSlots(mine + QStringLiteral("r_poz_c.dbf"), gone().key), 0);
        ASSERT_GT(FreeSlots(theirs + QStringLiteral("r_poz_c.dbf"), added().key), 0);
        // The copy's norms still name this material, but without its o_poz row it counts as absent
        // there and is expected as Add.
        ASSERT_GT(DeleteRows(theirs + QStringLiteral("o_poz.dbf"), unplaced().key), 0);
        const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
        const QString price = picked[3].prices.section(QStringLiteral("C1="), 1, 1).section(u';', 0, 0);
        // A price of 12.50 becomes 12.51, far outside the 1e-8 tolerance.
        changedTo = QString::number(price.toDouble() + 0.01, 'f', 2);
        ASSERT_GT(testing_support::setPackedFields(dll, theirs + QStringLiteral("z_poz_c.dbf"), repriced().key,
                                                   {{"C5_R01", changedTo.toLatin1().constData()}}),
                  0);
        // Digits are appended to the text, not added as a number: 12.50 becomes 12.50000000005, a
        // difference of 5e-11 that must not count as a change.
        const QString within =
            picked[4].prices.section(QStringLiteral("C1="), 1, 1).section(u';', 0, 0) + QStringLiteral("000000005");
        ASSERT_GT(testing_support::setPackedFields(dll, theirs + QStringLiteral("z_poz_c.dbf"), nearly().key,
                                                   {{"C5_R01", within.toLatin1().constData()}}),
                  0);
        openInRegion(QStringLiteral("01"), 'c');
        // The open base's own settings with only the path replaced, and the same region, so the
        // planted edits are the only differences to find.
        previous.base = part<MainWindowState>().Install;
        previous.base.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
        previous.rayon = part<RegionState>().CurRayon;
    }
    // The packed table key, and the material's two lines of the dump as they stand there.
    struct Picked {
        QByteArray key;
        QString line, prices;
    };
    const Picked& gone() const { return picked[0]; }
    const Picked& added() const { return picked[1]; }
    const Picked& unplaced() const { return picked[2]; }
    const Picked& repriced() const { return picked[3]; }
    const Picked& nearly() const { return picked[4]; }

    std::vector<Picked> picked;
    QString other, changedTo;
    SecondBase previous;
};

TEST_F(AdditionsRun, TheAddedChangedAndDeletedResourcesAreListedAndTheEditionStaysAsItWas)
{
    // Taken after the edits of SetUp, so only what the build itself writes could show.
    const std::map<QString, QByteArray> before = FilesOf(other);
    RecordingLibrary library;
    zamena::Choice choice;
    choice.range = zamena::All;
    const std::unique_ptr<CcReportElement> tree =
        TForm1VypuskDopVyborkaResurs(*form, library).BuildVypuskDopVyborkaResurs(choice, previous);
    ASSERT_TRUE(tree);
    const QString region = u8("1 [] Is_Rayon=1; Rayon_Code=01; Rayon_Date=; Rayon_Name=Московская область\n");
    // Even for Change the price line is the dump's own, that of the open base; the copy's
    // changedTo is not expected in the tree.
    const auto element = [](const Picked& p, const char* state, bool prices) {
        return p.line + QStringLiteral("; State=") + QLatin1String(state) + u'\n' +
               (prices ? p.prices + u'\n' : QString());
    };
    // Added, the one without its position there too, changed; then deleted, no prices.
    const QString expected = QStringLiteral("0 [] IsAddon=1; RayonsCount=1\n") + region +
                             element(added(), "Add", true) + element(unplaced(), "Add", true) +
                             element(repriced(), "Change", true) + element(gone(), "Delete", false);
    // Whole texts are compared, so this also proves that nearly() is not listed.
    EXPECT_EQ(testing_support::treeText(*tree), expected);
    EXPECT_TRUE(FilesOf(other) == before);

    // Only the previous edition's price moved: the copy priced as this base, nothing listed.
    choice.range = zamena::Categories;
    // Ten zeros tick no category. The differences are still in the tables, but none falls within
    // the range, which leaves the root and the region line.
    choice.flags = QStringLiteral("0000000000");
    EXPECT_EQ(testing_support::treeText(
                  *TForm1VypuskDopVyborkaResurs(*form, library).BuildVypuskDopVyborkaResurs(choice, previous)),
              QStringLiteral("0 [] IsAddon=1; RayonsCount=1\n") + region);
}

TEST_F(AdditionsRun, TheCommandChoosesTheEditionAndTheRangeAndHandsTheTreeOver)
{
    RecordingLibrary library;
    EditionDialogs dialogs;
    MainWindowState& state = part<MainWindowState>();
    const QString path = state.Install.PathNB;
    // Switches the program's live settings, as a user's choice would; the command has to put them
    // back on each way out.
    dialogs.onBase = [&] { state.Install = previous.base; };
    TForm1VypuskDopVyborkaResurs command(*form, library);

    dialogs.chooseBase = false;
    EXPECT_EQ(command.DopVyborkaResursNewItem1Click(dialogs), -1);
    dialogs.chooseBase = true;
    dialogs.accept = false;
    // Refused after Install was already switched, which makes the path check below a test of the
    // restoring.
    EXPECT_EQ(command.DopVyborkaResursNewItem1Click(dialogs), -1);
    EXPECT_EQ(dialogs.section, QStringLiteral("PrintDopTableZamenaResurs"));
    EXPECT_EQ(state.Install.PathNB, path);
    EXPECT_TRUE(library.trees.isEmpty());

    dialogs.accept = true;
    ui.progress.cancelNextAt(qint64(plan.positions.size()) / 2, 1); // halfway through the edition
    // Both dialogs now accept, so this -1 comes from the cancel, and the unfinished tree must not
    // reach the library.
    EXPECT_EQ(command.DopVyborkaResursNewItem1Click(dialogs), -1);
    EXPECT_TRUE(library.trees.isEmpty());

    // The stored range: all collections.
    WIniFile().WriteInteger(state.IniFileName, QStringLiteral("PrintDopTableZamenaResurs"),
                            QStringLiteral("VidDiapason"), 1);
    EXPECT_EQ(command.DopVyborkaResursNewItem1Click(dialogs), 1);
    EXPECT_EQ(state.Install.PathNB, path);
    // Exactly one: the two refusals and the cancelled run handed nothing over.
    ASSERT_EQ(library.trees.size(), 1);
    EXPECT_EQ(library.templates.front(), QStringLiteral("NBSampleRes.xml"));
    // A deleted material is known only from the other edition, so its presence shows that the
    // chosen base was really compared.
    EXPECT_TRUE(library.trees.front().contains(QStringLiteral("State=Delete")));
}

} // namespace additions_test
