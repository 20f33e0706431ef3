// The resource sample over demo base G opened in region 01: every case's tree
// against the dump golden/demo_sample.py works out from the base's tables
// alone; the command's refusals, its cancel and its failing library.

#include "reports/issue/sample/ResourceSample.h"
#include "reports/issue/sample/SampleDialogPort.h"
#include "reports/issue/sample/TForm1VyborkaResurs.h"

#include "collections/TForm1Sbornik.h"
#include "core/ReportLibrary.h"
#include "core/WIniFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"
#include "support/ReportTreeText.h"

#include <gtest/gtest.h>

#include <QFile>

#include <optional>

namespace resource_sample_test {

using testing_support::treeText;

// Tests the resource sample at three depths: the threshold parser alone, Gather and Tree against
// golden dumps, and the whole command between scripted dialogs and a recording library.
// ResourceSampleRun::sampled carries settings and region codes through Gather and Tree to text,
// which is compared whole with golden(). In the command test the dialogs write settings into the
// ini section while they are "shown", the command reads them afterwards, and the library keeps the
// text of each tree it gets. PlantedMaterialsRun changes table keys before the base is opened, to
// reach two filtered kinds of code.
class RecordingLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement& root, const QString&, const QString&, const QString& templateName,
                             const QString&, const QString&) override
    {
        trees << treeText(root);
        templates << templateName;
        // Checked after recording, so a failing call leaves its tree too; a throw takes precedence
        // over succeed.
        if (throws)
            throw std::runtime_error("library");
        return succeed;
    }
    QStringList trees, templates;
    bool succeed = true, throws = false;
};

// The test sets regions, confirm, accept, configure and collections as the answers; locked, shown,
// full and deviation record what the command asked.
class ScriptedSampleDialogs final : public SampleDialogPort {
public:
    std::vector<RegionState::sRayon> runSelectRayons(const QString& rayon, bool& confirmed) override
    {
        locked = rayon;
        confirmed = confirm;
        return regions;
    }
    bool runVyborkaResurs(bool fullForm, bool deviationAllowed, std::vector<stSborniki>& chosen) override
    {
        ++shown;
        full = fullForm;
        deviation = deviationAllowed;
        // Runs inside the dialog, before it returns, so what it writes to the ini file is there
        // when the command reads its settings. It runs on a cancelled dialog too.
        if (configure)
            configure();
        chosen = collections;
        return accept;
    }
    std::vector<RegionState::sRayon> regions;
    bool confirm = true, accept = true, full = false, deviation = false;
    int shown = 0;
    QString locked;
    std::function<void()> configure;
    std::vector<stSborniki> collections;
};

class ResourceSampleRun : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
    }
    // Keeps the order of the codes, which is the order the regions are handed to the sample.
    std::vector<RegionState::sRayon> regions(const QStringList& codes) const
    {
        std::vector<RegionState::sRayon> out;
        for (const QString& c : codes)
            out.push_back(listedRegion(c));
        return out;
    }
    static QString golden(const QString& name)
    {
        QFile f(testing_support::sourceDir() +
                QStringLiteral("/tests/reports/issue/sample/golden/sample_%1.txt").arg(name));
        // EXPECT, not ASSERT, because ASSERT needs a function returning void. A dump that cannot
        // be opened reads as empty text.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    QString sampled(const resource_sample::Params& p, const QStringList& codes)
    {
        // An empty result becomes the text "none", so it shows up as a plain mismatch instead of a
        // read through an empty optional.
        const std::optional<resource_sample::Sample> s = resource_sample::Gather(*form, p, regions(codes));
        return s ? treeText(*resource_sample::Tree(*s)) : QStringLiteral("none");
    }
};

// The name of a dump, the regions to sample, and the change made to otherwise default settings.
struct Case {
    const char* golden;
    QStringList regions;
    std::function<void(VyborkaResursSettings&)> set;
};

TEST_F(ResourceSampleRun, EachFilterAloneAndCombinedGivesTheLinesWorkedOutFromTheTables)
{
    const QStringList one{QStringLiteral("01")};
    const QStringList three{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("51")};
    const Case cases[] = {
        {"all", one, [](VyborkaResursSettings&) {}},
        {"all3", three, [](VyborkaResursSettings&) {}},
        {"open", one, [](VyborkaResursSettings& s) { s.OtkrZakrResurs = 0; }},
        {"closed", one, [](VyborkaResursSettings& s) { s.OtkrZakrResurs = 1; }},
        {"checkc1", three, [](VyborkaResursSettings& s) { s.CheckC1 = true; }},
        {"nocxxx", one, [](VyborkaResursSettings& s) { s.NoPrintCxxx_9xxx = true; }},
        {"udelves", three,
         [](VyborkaResursSettings& s) {
             // The switch and its number are separate settings, and the number is kept as text, as
             // it is in the ini file.
             s.UseUdelVes = true;
             s.UdelVes = QStringLiteral("50");
         }},
        {"otklon", three,
         [](VyborkaResursSettings& s) {
             s.UseOtklonCena = true;
             s.OtklonCena = QStringLiteral("15");
         }},
        {"combined", three,
         [](VyborkaResursSettings& s) {
             s.OtkrZakrResurs = 1;
             s.CheckC1 = true;
             s.UseUdelVes = true;
             s.UdelVes = QStringLiteral("30");
             s.UseOtklonCena = true;
             // With a comma, so the combined case also goes through the conversion of the decimal
             // sign.
             s.OtklonCena = QStringLiteral("5,0");
         }},
    };
    // Gathering goes through other regions and many records; these two values show that the open
    // window gets its own back.
    const RegionState::sRayon current = part<RegionState>().CurRayon;
    const QString kod = part<PositionState>().Normativ.Kod;
    for (const Case& c : cases) {
        // Fresh for each case, so no filter carries over into the next one.
        resource_sample::Params p;
        // 1 takes the whole base, leaving the filters alone to decide what is listed.
        p.settings.VidDiapason = 1;
        c.set(p.settings);
        EXPECT_EQ(sampled(p, c.regions), golden(QString::fromLatin1(c.golden))) << c.golden;
    }
    // The window's region and record stay.
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, current.RAYON);
    EXPECT_EQ(part<PositionState>().Normativ.Kod, kod);
}

TEST_F(ResourceSampleRun, TheRangeKeepsTheCollectionsChosenTheCurrentOneOrTheTickedCategories)
{
    // The collection of the last norm in key order.
    QByteArray last;
    // Keys are compared as raw bytes, and the empty start value is below any of them. The first
    // byte is in the OEM code page and is converted before the group test.
    for (const basegen::Position& p : plan.positions)
        if (WResurs::IsKodGroupE(CodePage::fromOem(p.key.left(1))) && p.key > last)
            last = p.key;
    ASSERT_FALSE(last.isEmpty());
    const QStringList one{QStringLiteral("01")};
    resource_sample::Params p;
    // 2 takes the collections in chosen, each named by the key's first byte and the three after
    // it: here last.left(1) and last.mid(1, 3).
    p.settings.VidDiapason = 2;
    p.chosen = {{last.left(1), last.mid(1, 3), QByteArray()}};
    EXPECT_EQ(sampled(p, one), golden(QStringLiteral("last")));

    // 0 takes the collection open in the window. chosen is cleared so that only SelectSbornik can
    // set the range, and the same dump must come out.
    p.settings.VidDiapason = 0;
    p.chosen.clear();
    ASSERT_GE(TForm1Sbornik(*form).SelectSbornik(last.left(1), last.mid(1, 3)), 0);
    EXPECT_EQ(sampled(p, one), golden(QStringLiteral("last")));

    // No category ticked: the regions alone.
    p.settings.VidDiapason = 3;
    p.settings.CheckedSbornikEdNorma = QStringLiteral("0000000000");
    const QString regionsOnly = golden(QStringLiteral("all")).section(u'\n', 0, 1) + u'\n';
    EXPECT_EQ(sampled(p, one), regionsOnly);
}

TEST_F(ResourceSampleRun, TheCommandEndsOnEveryRefusalAndHandsTheSampleToTheLibrary)
{
    RecordingLibrary library;
    ScriptedSampleDialogs dialogs;
    TForm1VyborkaResurs command(*form, library);
    const QString ini = part<MainWindowState>().IniFileName;

    // No region; two regions not confirmed.
    EXPECT_EQ(command.VyborkaResursNewItem1Click(dialogs), -1);
    // The current region is passed to the dialog even though nothing was chosen in it.
    EXPECT_EQ(dialogs.locked, part<RegionState>().CurRayon.RAYON);
    dialogs.regions = regions({QStringLiteral("01"), QStringLiteral("02")});
    dialogs.confirm = false;
    EXPECT_EQ(command.VyborkaResursNewItem1Click(dialogs), -1);
    // Both refusals come from the region step, before the settings dialog.
    EXPECT_EQ(dialogs.shown, 0);
    // One region goes on unconfirmed; the dialog cancelled.
    dialogs.regions = regions({QStringLiteral("01")});
    dialogs.accept = false;
    EXPECT_EQ(command.VyborkaResursNewItem1Click(dialogs), -1);
    EXPECT_EQ(dialogs.shown, 1);
    EXPECT_TRUE(dialogs.full);
    // Deviation is offered only when there are regions to compare: false here with one, true below
    // with three.
    EXPECT_FALSE(dialogs.deviation);
    EXPECT_TRUE(library.trees.isEmpty());

    // Accepted over the section the dialog wrote: the whole base.
    dialogs.accept = true;
    // Replaces the user's work in the dialog; the value stays in the ini file for the later runs
    // too.
    dialogs.configure = [&] {
        WIniFile().WriteInteger(ini, TForm1VyborkaResurs::kSection, QStringLiteral("VidDiapason"), 1);
    };
    EXPECT_EQ(command.VyborkaResursNewItem1Click(dialogs), 1);
    ASSERT_EQ(library.trees.size(), 1);
    EXPECT_EQ(library.templates.front(), QStringLiteral("NBSampleRes.xml"));
    EXPECT_EQ(library.trees.front(), golden(QStringLiteral("all")));

    // Three regions confirmed: deviation allowed, read from the section ("," for the point).
    dialogs.confirm = true;
    dialogs.regions = regions({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("51")});
    dialogs.configure = [&] {
        WIniFile().WriteInteger(ini, TForm1VyborkaResurs::kSection, QStringLiteral("VidDiapason"), 1);
        WIniFile().WriteBool(ini, TForm1VyborkaResurs::kSection, QStringLiteral("UseOtklonCena"), true);
        // The dump was checked above with "15"; "15,0" must read as the same number and give the
        // same tree.
        WIniFile().WriteString(ini, TForm1VyborkaResurs::kSection, QStringLiteral("OtklonCena"),
                               QStringLiteral("15,0"));
    };
    EXPECT_EQ(command.VyborkaResursNewItem1Click(dialogs), 1);
    EXPECT_TRUE(dialogs.deviation);
    ASSERT_EQ(library.trees.size(), 2);
    EXPECT_EQ(library.trees.back(), golden(QStringLiteral("otklon")));

    // Cancelled halfway: nothing handed over.
    const qint64 half = qint64(plan.positions.size()) / 2;
    // Set just before the command, as it acts on the next run of the progress.
    ui.progress.cancelNextAt(half);
    EXPECT_EQ(command.VyborkaResursNewItem1Click(dialogs), -1);
    // Still the two trees of the accepted runs.
    EXPECT_EQ(library.trees.size(), 2);
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    EXPECT_GE(ui.progress.runs().back().lastValue, half);
    // The cancel must be noticed within a fiftieth of the positions: with 1000 of them the last
    // value lies from 500 to 519.
    EXPECT_LT(ui.progress.runs().back().lastValue, half + qint64(plan.positions.size()) / 50);

    // A library that fails or throws: the one box.
    for (const bool throws : {false, true}) {
        // The first round returns false, the second throws; both must end in one message and 0,
        // which differs from the -1 of a cancel.
        library.succeed = false;
        library.throws = throws;
        // Announced before the call, since the box comes up during it.
        ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
        EXPECT_EQ(command.VyborkaResursNewItem1Click(dialogs), 0);
    }
}

// Demo base G with two materials given other codes before it opens: С101-0001
// becomes the abstract С101-9001, С101-0002 the group С101-0000 (their
// positions, prices and uses in the resource parts alike).
class PlantedMaterialsRun : public ResourceSampleRun {
protected:
    void SetUp() override
    {
        // Goes past ResourceSampleRun::SetUp, which would open the base before the tables are
        // changed.
        testing_support::DemoBaseFixture::SetUp();
        make('G');
        const QString zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        // The two bytes replace bytes 7 and 8 of the ten-byte key; byte 9 is kept.
        const struct {
            const char* code;
            char hi, lo; // the position's packed digits
        } plants[] = {{"С101-0001", char(0xE5), char(0x56)}, {"С101-0002", char(0x55), char(0x55)}};
        for (const auto& p : plants) {
            QByteArray key;
            for (const basegen::Position& q : plan.positions)
                if (q.code == testing_support::u8(p.code))
                    key = q.key;
            // A code not in the plan leaves the key empty; stopping here keeps the writes to bytes
            // 7 and 8 within the array.
            ASSERT_EQ(key.size(), 10) << p.code;
            QByteArray to = key;
            to[7] = p.hi;
            to[8] = p.lo;
            // Positions, prices and the slots below must all move to the new key, or the material
            // would be found in one table and missed in another.
            for (const char* table : {"o_poz.dbf", "z_poz_c.dbf"})
                ASSERT_GT(rekey(zen + QLatin1String(table), key, to), 0) << table;
            ASSERT_GT(reslot(zen + QStringLiteral("r_poz_c.dbf"), key, to), 0);
        }
        // Opened only now, with the changed tables in place.
        openCollection(0);
    }
    // Only POZ, bytes 7 to 9 of the key, is rewritten; the rest of the key is the same in from and
    // to. Returns the number of rows, so the caller can tell that something was changed.
    static int rekey(const QString& path, const QByteArray& from, const QByteArray& to)
    {
        return testing_support::forEachRowOfKey(path, from, [&](dbf::Table& t) {
            t.Edit();
            t.FieldByName(u"POZ").SetAsString(to.mid(7, 3));
            t.Post();
        });
    }
    // Every slot of the key, open or closed, given the other key.
    static int reslot(const QString& path, const QByteArray& from, const QByteArray& to)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        int n = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            dbf::Field& kod = t.FieldByName(u"KOD");
            QByteArray bytes = kod.AsString().leftJustified(kod.Def().width, ' ');
            bool changed = false;
            // Nine bytes must match exactly, while the first is decoded and raised to upper case,
            // so a slot with either case of the letter is taken.
            for (int i = 0; i + 10 <= bytes.size(); i += 10)
                if (bytes.mid(i + 1, 9) == from.mid(1, 9) &&
                    CodePage::fromOem(bytes.mid(i, 1)).toUpper() == CodePage::fromOem(from.left(1))) {
                    // Two bytes for two: the letter keeps its case, and with it the slot stays
                    // open or closed as it was, and the later offsets do not shift.
                    bytes.replace(i + 7, 2, to.mid(7, 2));
                    changed = true;
                    ++n;
                }
            // One write per row, after all its slots are done.
            if (changed) {
                t.Edit();
                kod.SetAsString(bytes);
                t.Post();
            }
        }
        t.Close();
        return n;
    }
};

TEST_F(PlantedMaterialsRun, TheAbstractAndTheGroupMaterialsLeaveOnlyWithTheirFilter)
{
    const QStringList one{QStringLiteral("01")};
    resource_sample::Params p;
    p.settings.VidDiapason = 1;
    // Without the filter both must be present; otherwise their absence below would prove nothing.
    const QString with = sampled(p, one);
    EXPECT_TRUE(with.contains(testing_support::u8("Code=С101-9001;"))) << with.toStdString();
    EXPECT_TRUE(with.contains(testing_support::u8("Code=С101-0000;")));

    // The lines of the two left out of the sample the tables give.
    QStringList lines = golden(QStringLiteral("all")).split(u'\n', Qt::SkipEmptyParts);
    // After a removal the next material slides into place i, so i advances only past lines that
    // stay. Two lines go at a time, the material and its prices.
    for (int i = 0; i < lines.size();)
        if (lines[i].startsWith(testing_support::u8("1 [] Code=С101-0001;")) ||
            lines[i].startsWith(testing_support::u8("1 [] Code=С101-0002;")))
            lines.remove(i, 2);
        else
            ++i;
    // Two materials of two lines each: any other difference means that one was not found in the
    // dump.
    ASSERT_EQ(lines.size(), golden(QStringLiteral("all")).count(u'\n') - 4);
    p.settings.NoPrintCxxx_9xxx = true;
    // join puts no newline after the last line, while the tree's text ends with one.
    EXPECT_EQ(sampled(p, one), lines.join(u'\n') + u'\n');
}

TEST(ResourceSampleThreshold, ReadsTheStoredTextWithACommaForThePoint)
{
    // Spaces around the number are ignored, and " 2,5 " must read as 2.5; empty text and text that
    // is no number both count as 0.
    const struct {
        const char* text;
        long double value;
    } cases[] = {{"15", 15}, {" 2,5 ", 2.5L}, {"0.25", 0.25L}, {"", 0}, {"abc", 0}};
    // Compared exactly: 15, 2.5 and 0.25 have exact binary values, so no tolerance is needed.
    for (const auto& c : cases)
        EXPECT_EQ(resource_sample::Threshold(QString::fromUtf8(c.text)), c.value) << c.text;
}

} // namespace resource_sample_test
