// The current-price file on demo base G: the records of the chosen
// current-price regions against their base-price regions, the three write
// modes, the refusals and cancels before any write, and the file as an
// independent dBASE reader sees it.

#include "RegionChangeFixture.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1CenaForAllRayons.h"
#include "regions/TForm1SaveTekCena.h"
#include "regions/model/PricesDialogPort.h"

#include "basefiles/TForm1Lookups.h"
#include "platform/base/CodePage.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using namespace region_change;

// The current-price file's dialogs from scripts; what each was shown.
struct ScriptedTekCena : PricesDialogPort {
    int runSelectRayonDialog() override { return -1; }
    int runSelectZonaDialog() override { return -1; }

    // These defaults accept every dialog, so once SetUp has filled in the regions and the path, a
    // run goes through to a written file.
    bool accepted = true;
    std::vector<RegionState::sRayon> regions;
    std::optional<TForm1SaveTekCena::Params> params = TForm1SaveTekCena::Params{}; // nullopt: cancelled
    QString path;                                                                  // empty: cancelled
    // 0 stands for no mode chosen, which leaves an existing file as it is. The tests use 1, 2 and
    // 3 as the write modes, and a run to a path with no file never asks for one.
    int mode = 0;
    // One entry per recorded dialog, in the order shown. run() does not clear it, so a test with
    // several runs clears it before comparing.
    QStringList asked;

    // The regions are handed over even when the answer is false. The refusal cases rely on this:
    // two regions with false end the command, while a single region with false still leads on to
    // the parameters.
    bool runSelectTekRayonsDialog(const QString&, std::vector<RegionState::sRayon>& chosen) override
    {
        asked << QStringLiteral("regions");
        chosen = regions;
        return accepted;
    }
    bool runFileTekCenaParamDialog(bool& noZero, bool& c9, bool& addT) override
    {
        // Logged before the references are overwritten, so the digits are what the command
        // proposed and not what the script answers: "params 100" means noZero on, c9 and addT off.
        asked << QStringLiteral("params %1%2%3").arg(int(noZero)).arg(int(c9)).arg(int(addT));
        if (!params)
            return false;
        noZero = params->SaveOnlyNoZeroCena;
        c9 = params->Cxxx9xxxCheck;
        addT = params->AddTCheck;
        return true;
    }
    QString saveTekCenaFile() override
    {
        asked << QStringLiteral("file");
        return path;
    }
    // `full` is recorded as passed by the command; the mode test expects "mode 1" for a file that
    // already holds records.
    int selectVidSaveInFile(const QString&, bool full) override
    {
        asked << QStringLiteral("mode %1").arg(int(full));
        return mode;
    }
};

// The records of a file as text lines, fields joined by "|", trimmed; the
// unit code, which is no text, in hexadecimal.
QStringList dump(const QString& path)
{
    // Fields keep the order of the file, and the tests pick them by position: 4 is RAYON, 6 to 9
    // are C1, C2, C_1 and C_2, and 10 is NAIM.
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    QStringList lines;
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList fields;
        for (int i = 0; i < t.FieldCount(); ++i) {
            const dbf::Field* f = t.Fields(i);
            fields << (f->FieldName() == QStringLiteral("KEI") ? QString::fromLatin1(f->AsString().toHex())
                                                               : f->AsText().trimmed());
        }
        lines << fields.join(u'|');
    }
    return lines;
}

// The expected records in the form dump() gives. A file that cannot be opened yields an empty list
// and no failure here, so tests that an empty list would satisfy check its size or the line they
// need first.
QStringList golden()
{
    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/regions/golden/tek_cena_G.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the piece after the closing line break, so the size of the list
    // equals the number of records.
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class SaveTekCena : public RegionChange {
protected:
    void SetUp() override
    {
        // The base part goes first, since the loop below reads the region list and needs it
        // loaded.
        RegionChange::SetUp();
        // A region is a current-price one when its RAYON_BASE, the code of its base-price region,
        // is not blank. The tests count on three of them, in list order.
        for (const RegionState::sRayon& r : part<RegionState>().RayonList)
            if (!r.RAYON_BASE.trimmed().isEmpty())
                scripted.regions.push_back(r);
        ASSERT_EQ(scripted.regions.size(), 3u);
        scripted.path = dir.file(QStringLiteral("tek.dbf"));
    }
    // The command; the box that says where it wrote is kept in `said`, any other fails.
    void run()
    {
        // Boxes announced with expect() are not meant for this handler. `said` grows from run to
        // run until a test clears it.
        ui.messages.onUnexpected = [this](const QString& box) {
            if (box.contains(QStringLiteral("в файл:")))
                said << box;
            else
                ADD_FAILURE() << "unexpected box: " << box.toStdString();
        };
        // A new command object for each run, so only the form, the ini file and the files on disk
        // carry anything over to the next one.
        TForm1SaveTekCena(*form).SaveTekCenaItem1Click(scripted);
    }
    // A key that was never stored reads as an empty string, so a comparison with "1" fails for it.
    QString ini(const char* key) const
    {
        return QSettings(part<MainWindowState>().GetIniFileName(), QSettings::IniFormat)
            .value(QStringLiteral("FileTekCena/") + QLatin1String(key))
            .toString();
    }

    ScriptedTekCena scripted;
    QStringList said;
};

TEST_F(SaveTekCena, ANewFileHoldsBaseAndCurrentPricesOfEveryResourceAndRegion)
{
    run();
    // With nothing stored yet the proposal is "100". There is no "mode" entry because the file did
    // not exist before the run.
    EXPECT_EQ(scripted.asked, (QStringList{"regions", "params 100", "file"}));
    EXPECT_EQ(dump(scripted.path), golden());
    // Regenerates the expected list at the path the variable names. The comparison above has
    // already been made, so a run with changed records still fails while it writes the new list;
    // the final line break matches what golden() skips.
    if (qEnvironmentVariableIsSet("KALMORA_WRITE_GOLDEN")) {
        QFile f(qEnvironmentVariable("KALMORA_WRITE_GOLDEN"));
        f.open(QIODevice::WriteOnly);
        f.write(dump(scripted.path).join(u'\n').toUtf8() + "\n");
    }
    // No index file may be left beside the table under its name.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("tek.mdx"))));
    EXPECT_EQ(ini("SaveOnlyNoZeroCena"), QStringLiteral("1"));
}

TEST_F(SaveTekCena, TheWrittenFileIsNamedWithItsRecords)
{
    run();
    ASSERT_EQ(said.size(), 1);
    // The count in the box is checked against the golden list, so that list must not be empty for
    // the check to mean anything.
    const qsizetype records = golden().size();
    ASSERT_GT(records, 0);
    EXPECT_TRUE(said[0].contains(QStringLiteral("Текущие цены ресурсов записаны в файл:\n") + scripted.path))
        << said[0].toStdString();
    EXPECT_TRUE(said[0].contains(QStringLiteral("Записей в файле: %1").arg(records))) << said[0].toStdString();

    // Refused before any write: nothing said.
    said.clear();
    // An empty path is a cancelled file dialog. The file of the first run is still there, so
    // silence in `said` is the evidence here, not a missing file.
    scripted.path.clear();
    run();
    EXPECT_TRUE(said.isEmpty());
}

TEST_F(SaveTekCena, AnIndependentReaderSeesTheFieldsNumbersAndNames)
{
    run();
    QProcess python;
    // With "-c" Python puts "-c" itself in sys.argv[0], so the path arrives as sys.argv[1]. The
    // text fields are decoded as cp866.
    python.start(QStringLiteral(KALMORA_PYTHON),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, dbfread\n"
                                 "t = dbfread.DBF(sys.argv[1], encoding='cp866', load=True)\n"
                                 "print(' '.join('%s:%s%d.%d' % (f.name, f.type, f.length, f.decimal_count) "
                                 "for f in t.fields))\n"
                                 "r = t.records[0]\n"
                                 "print(len(t.records), repr(r['C1']), repr(r['C_1']), repr(r['C2']), r['NAIM'], "
                                 "r['ED_IZ'], r['RAYON'])\n"),
                  scripted.path});
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    // Each item reads name, type, length and decimals: "C1:N15.2" is a numeric field 15 wide with
    // 2 decimals.
    EXPECT_EQ(out.value(0), QStringLiteral("TIP:C1.0 SBOR:C6.0 TABL:C5.0 POZ:C5.0 RAYON:C10.0 KEI:C2.0 C1:N15.2 "
                                           "C2:N15.2 C_1:N15.2 C_2:N15.2 NAIM:C254.0 ED_IZ:C30.0 OPR:C5.0"));
    // The prices come back as Python floats, so repr() shows 818.7 where dump() shows 818.70, and
    // 0.0 for an empty second price.
    EXPECT_EQ(out.value(1), QStringLiteral("%1 91.23 818.7 0.0 Средняя часовая ставка рабочего первого разряда "
                                           "чел.-ч 01")
                                .arg(golden().size()));
}

// Takes one record from the file, finds the position it came from by its name, and compares its
// four prices with what ResursCena answers for that position.
TEST_F(SaveTekCena, TheCurrentPricesAreThoseThePricesPageShows)
{
    RegionState& regions = part<RegionState>();
    run();
    const Rows rows = readRows(scripted.path);
    ASSERT_GT(rows.rows.size(), 0);
    // A material's record of the second region.
    int r = 0;
    // RAYON holds the code of the base-price region, so the record that pairs regions 52 and 02 is
    // found under "02". The bound on r ends the search when there is no such record, and the
    // assertion below reports it.
    while (r < rows.rows.size() &&
           (CodePage::fromOem(rows.at(r, "TIP")) != QStringLiteral("С") || rows.at(r, "RAYON").trimmed() != "02"))
        ++r;
    ASSERT_LT(r, rows.rows.size());
    WDbfFile::TablePtr poz;
    ASSERT_TRUE(WDbfFile().Open(poz, part<MainWindowState>().Base.File(schema::TableId::OPoz).str(), 0));
    QString name = CodePage::fromOem(rows.at(r, "NAIM")).trimmed();
    std::optional<PositionKey> key;
    // Next() runs once more after a match before `!key` ends the loop, so the result lies in the
    // copied key and not in the table's position.
    for (poz->First(); !poz->Eof() && !key; poz->Next()) {
        const PositionKey k{poz->FieldByName("TIP").AsString(), poz->FieldByName("SBOR").AsString(),
                            poz->FieldByName("TABL").AsString(), poz->FieldByName("POZ").AsString()};
        // The two output arguments are not needed here. The objects made for them live until the
        // end of the whole expression, which is long enough for the call.
        if (CodePage::fromOem(k.tip) == QStringLiteral("С") &&
            TForm1Lookups(*form).GetPositionNaim(k, *std::make_unique<QByteArray>(), *std::make_unique<bool>()) == name)
            key = k;
    }
    ASSERT_TRUE(key);
    const auto prices = TForm1CenaForAllRayons(*form).ResursCena(*key);
    // An index stays 0 when its code is not in the list, so the comparisons below depend on the
    // demo base listing both 52 and 02.
    size_t at52 = 0, at02 = 0;
    for (size_t i = 0; i < regions.RayonList.size(); ++i) {
        at52 = regions.RayonList[i].RAYON == QStringLiteral("52") ? i : at52;
        at02 = regions.RayonList[i].RAYON == QStringLiteral("02") ? i : at02;
    }
    // C_1 and C_2 are the prices of the current-price region 52; C1 and C2 are those of its
    // base-price region 02.
    EXPECT_EQ(QString::fromLatin1(rows.at(r, "C_1").trimmed()), prices[at52][0]);
    EXPECT_EQ(QString::fromLatin1(rows.at(r, "C_2").trimmed()), prices[at52][1]);
    EXPECT_EQ(QString::fromLatin1(rows.at(r, "C1").trimmed()), prices[at02][0]);
    EXPECT_EQ(QString::fromLatin1(rows.at(r, "C2").trimmed()), prices[at02][1]);
}

// Each case writes a full file, spoils two records in it, and runs again in the mode under test.
// Mode 1 rebuilds the file, mode 2 leaves existing records alone and adds missing ones, mode 3
// also renews the prices of existing ones.
TEST_F(SaveTekCena, WriteModesOnAnExistingFile)
{
    const QStringList full = golden();
    ASSERT_GT(full.size(), 2);
    struct Case {
        int mode;
        QString first; // the first record afterwards
        bool foreignKept;
    };
    // The first record as mode 2 must leave it: C_1 still at the 1.00 put in by hand, where a
    // renewed record would be back at 818.70.
    QString changed = full[0];
    changed.replace(QStringLiteral("|818.70|"), QStringLiteral("|1.00|"));
    const QList<Case> cases = {
        {1, full[0], false},
        {2, changed, true},
        {3, full[0], true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // With the old file gone no mode is asked, so mode 0 does for the preparing run.
        QFile::remove(scripted.path);
        scripted.mode = 0;
        run();
        {
            // The first record's current price changed, the last one's key made foreign.
            dbf::Table t;
            // The table lives only inside this block, so it is gone before the command opens the
            // same file.
            t.SetTableName(scripted.path);
            t.Open();
            t.First();
            t.Edit();
            t.FieldByName("C_1").SetAsString("1.00");
            t.Post();
            t.Last();
            t.Edit();
            // Region 99 is not among the chosen ones, so this record matches no key the command
            // writes, and the key it had before is now missing from the file.
            t.FieldByName("RAYON").SetAsString("99");
            t.Post();
        }
        QStringList foreign = full.last().split(u'|');
        foreign[4] = QStringLiteral("99");
        scripted.mode = c.mode;
        scripted.asked.clear();
        run();
        // Entries 0 to 2 are regions, params and file; the mode is asked fourth, once the path is
        // known to exist.
        EXPECT_EQ(scripted.asked.value(3), QStringLiteral("mode 1"));
        const QStringList after = dump(scripted.path);
        EXPECT_EQ(after.value(0), c.first);
        EXPECT_EQ(after.contains(foreign.join(u'|')), c.foreignKept);
        // Where the foreign record is kept, the missing key is appended besides it, giving one
        // more than the full count. Mode 1 drops the foreign record and ends at the full count.
        EXPECT_EQ(after.size(), full.size() + (c.foreignKept ? 1 : 0));
        EXPECT_EQ(after.last(), full.last()) << "the missing key appended";
    }
}

TEST_F(SaveTekCena, RefusalsAndCancelsWriteNothing)
{
    const std::vector<RegionState::sRayon> all = scripted.regions;
    RegionState::sRayon twin = all[0];
    // The twin keeps the RAYON_BASE of the first region, so choosing both would give two current
    // prices for one base-price region. The command names the twin's code in its refusal.
    twin.RAYON = QStringLiteral("54");
    twin.KOD_RAYON = QStringLiteral("54");
    part<RegionState>().RayonList.push_back(twin);
    struct Case {
        const char* name;
        std::vector<RegionState::sRayon> regions;
        bool accepted;
        bool params;
        QStringList asked;
        const char* box;
    };
    // `asked` shows how far the command gets in each case, and `box` is a piece of the message
    // expected, or null for none. Only the last case accepts the parameters, so all cases before
    // it, and it too, are still offered the initial "100".
    const QList<Case> cases = {
        {"no region chosen", {}, true, true, {"regions"}, nullptr},
        {"two regions, cancelled", {all[0], all[1]}, false, true, {"regions"}, nullptr},
        {"two regions of one base-price region", {all[0], all[1], twin}, true, true, {"regions"}, "\" и 54 \""},
        {"parameters cancelled", {all[0]}, false, false, {"regions", "params 100"}, nullptr},
        {"file cancelled", {all[0]}, true, true, {"regions", "params 100", "file"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scripted.regions = c.regions;
        scripted.accepted = c.accepted;
        scripted.params = c.params ? std::optional(TForm1SaveTekCena::Params{false, true, false}) : std::nullopt;
        // Only the case that reaches the file dialog gets an empty path. The others get a usable
        // one, so a command that went on by mistake would create tek.dbf and be caught below.
        scripted.path = c.asked.contains(QStringLiteral("file")) ? QString() : dir.file(QStringLiteral("tek.dbf"));
        scripted.asked.clear();
        if (c.box)
            ui.messages.expect(QString::fromUtf8(c.box));
        run();
        EXPECT_EQ(scripted.asked, c.asked);
        EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("tek.dbf"))));
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    // The stored value comes from the last case, which cancelled at the file dialog: the options
    // are saved before the path is asked.
    EXPECT_EQ(ini("Cxxx9xxxCheck"), QStringLiteral("1")) << "kept once the parameters were accepted";

    // An existing file and no mode chosen; then a missing template.
    scripted.regions = {all[0]};
    scripted.path = dir.file(QStringLiteral("tek.dbf"));
    // Opening for writing creates the file with no bytes, and the temporary object closes it at
    // the end of the statement. Its size staying 0 shows that nothing was written.
    QFile(scripted.path).open(QIODevice::WriteOnly);
    scripted.mode = 0;
    run();
    EXPECT_EQ(QFileInfo(scripted.path).size(), 0);
    QFile::remove(scripted.path);
    QFile::remove(TForm1SaveTekCena(*form).TemplateFile());
    // The existing file was removed first, so this run asks for no mode, and the missing template
    // has to stop it before tek.dbf is created.
    ui.messages.expect(QStringLiteral("Не найден файл: ") + TForm1SaveTekCena(*form).TemplateFile());
    run();
    EXPECT_FALSE(QFileInfo::exists(scripted.path));
}

TEST_F(SaveTekCena, OnlyResourcesPricedInAChosenRegionAndACancelKeepsWhatWasPosted)
{
    // A material's price emptied in the second current-price region.
    const QStringList full = golden();
    // indexOf() gives -1 when no line fits, and value(-1) is then an empty string, which the
    // assertion catches.
    const QString line = full.value(full.indexOf(QRegularExpression(QStringLiteral("^С\\|.*\\|02\\|.*"))));
    ASSERT_FALSE(line.isEmpty());
    const QString naim = line.split(u'|')[10];
    WDbfFile::TablePtr poz;
    ASSERT_TRUE(WDbfFile().Open(poz, part<MainWindowState>().Base.File(schema::TableId::OPoz).str(), 0));
    std::optional<PositionKey> key;
    for (poz->First(); !poz->Eof() && !key; poz->Next()) {
        const PositionKey k{poz->FieldByName("TIP").AsString(), poz->FieldByName("SBOR").AsString(),
                            poz->FieldByName("TABL").AsString(), poz->FieldByName("POZ").AsString()};
        QByteArray kei;
        bool found = false;
        if (TForm1Lookups(*form).GetPositionNaim(k, kei, found) == naim)
            key = k;
    }
    WDbfFile().Close(poz);
    ASSERT_TRUE(key);
    size_t at52 = 0;
    // The search has no bound of its own and needs region 52 in the list.
    while (part<RegionState>().RayonList[at52].RAYON != QStringLiteral("52"))
        ++at52;
    // An empty string as the price removes it; the file then shows 0.00 in C_1.
    ASSERT_TRUE(TForm1CenaForAllRayons(*form).WriteCenaForRayon(*key, at52, 1, QString()));

    // Writes a fresh file and returns the records of this one resource, cut to RAYON, KEI, C1, C2
    // and C_1, so section 4 of an entry is the current price.
    const auto written = [&](bool noZero, std::vector<RegionState::sRayon> regions) {
        QFile::remove(scripted.path);
        scripted.params = TForm1SaveTekCena::Params{noZero, false, false};
        scripted.regions = std::move(regions);
        run();
        QStringList of;
        for (const QString& l : dump(scripted.path))
            if (l.split(u'|').value(10) == naim)
                of << l.split(u'|').mid(4, 5).join(u'|');
        return of;
    };
    // Copied before the first call, because written() replaces scripted.regions.
    const std::vector<RegionState::sRayon> all = scripted.regions;
    // Priced in no chosen region, the resource is left out when noZero is on and written with 0.00
    // when it is off.
    EXPECT_EQ(written(true, {all[1]}), QStringList());
    EXPECT_EQ(written(false, {all[1]}).value(0).section(u'|', 4, 4), QStringLiteral("0.00"));
    // One priced region is enough to keep the resource for all chosen ones: the first record has a
    // price, the second stands beside it with 0.00.
    const QStringList both = written(true, {all[0], all[1]});
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[1].section(u'|', 4, 4), QStringLiteral("0.00"));
    EXPECT_NE(both[0].section(u'|', 4, 4), QStringLiteral("0.00"));

    // Cancelled on the way: the records posted stay, in a file that opens.
    QFile::remove(scripted.path);
    scripted.regions = all;
    scripted.params = TForm1SaveTekCena::Params{};
    ui.progress.cancelNextAt(10);
    run();
    const QStringList part = dump(scripted.path);
    EXPECT_GT(part.size(), 0);
    EXPECT_LT(part.size(), full.size());
    // The records come in the order of a full run, so a cancelled file is the beginning of the
    // golden list.
    EXPECT_EQ(part, full.mid(0, part.size()));
}

TEST_F(SaveTekCena, FreightAndAbstractMaterialsOnlyWhenAsked)
{
    const QStringList full = golden();
    struct Case {
        const char* name;
        TForm1SaveTekCena::Params params;
        QRegularExpression extra; // what every record beyond the golden ones is
        bool some;                // whether there must be such records
    };
    // The first pattern reads C1, C2, C_1 and C_2 in turn: a sum of at least 1.00, then 0.00, and
    // the same again. In the second, the fourth field, POZ, begins with 9; `some` is false there,
    // so finding no such record also passes.
    const QList<Case> cases = {
        {"freight: the sum in C1, no second price",
         {true, false, true},
         QRegularExpression(
             QStringLiteral("^Т\\|.*\\|[1-9][0-9]*\\.[0-9]{2}\\|0\\.00\\|[1-9][0-9]*\\.[0-9]{2}\\|0\\.00\\|.*")),
         true},
        {"materials С...-9...",
         {true, true, false},
         QRegularExpression(QStringLiteral("^С\\|[^|]*\\|[^|]*\\|9.*")),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(scripted.path);
        scripted.params = c.params;
        run();
        // Starts as the whole file. Each golden line takes out one equal line, so a record missing
        // from the file fails here and whatever remains was added by the option.
        QStringList extra = dump(scripted.path);
        for (const QString& line : full)
            EXPECT_TRUE(extra.removeOne(line)) << line.toStdString();
        for (const QString& line : extra)
            EXPECT_TRUE(c.extra.match(line).hasMatch()) << line.toStdString();
        if (c.some) {
            EXPECT_EQ(extra.size(), 3 * 3) << "three freight positions in three regions";
        }
    }
}

} // namespace
