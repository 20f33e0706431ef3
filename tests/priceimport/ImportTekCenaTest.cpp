// "Текущих цен из файла формата КЛМ..." on demo base G (base-price regions
// 01-03, current-price regions 51-53 derived from them): the regions of a
// file, the all-regions mode and the list of one region, the texts of prices,
// the refusal of a file without C_1, the round trip of a file the program
// wrote, undo, and every write of the all-regions mode failed in turn.

#include "ImportFixture.h"

#include "priceimport/TForm1ImportCena.h"
#include "priceimport/TForm1ImportTekCena.h"

#include "core/WDirFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "regions/TForm1SaveTekCena.h"
#include "regions/model/RayonFields.h"
#include "support/BaseSnapshot.h"

#include <QDir>
#include <QtEndian>

using namespace priceimport_test;
using testing_support::BaseSnapshot;
using testing_support::ChangedFields;
using testing_support::CompareSnapshots;

namespace {

using Y = ui::MsgResult;
using Pair = std::pair<long double, long double>;

// Drives the command through its dialog ports: the scripted answers and the expected boxes are set
// before run(), and the prices are read back from the base afterwards. The regions of a file can
// also be read alone, through rayonsOf().
class ImportTekCena : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // Two materials, a machine and a labour, in that order. The cases rely on the positions:
        // kody[3] has one price where the others have two, which is why the counts of changed
        // prices are often odd.
        kody = {codeOf('c', 0), codeOf('c', 1), codeOf('x', 0), codeOf('l', 0)};
        scripted.file = tekFile();
    }

    // Gives the number of resources written, or -1 when the command wrote nothing because of a
    // cancel, a refused file or a failure.
    int run() { return TForm1ImportTekCena(*form).ImportCenaFormatKLM1Click(scripted, protocols); }

    // The table is local, so the file is closed again on return and the next case can rewrite it.
    TForm1ImportTekCena::FileRayons rayonsOf(const QString& path)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        return TForm1ImportTekCena::ReadFileRayons(t, TForm1ImportTekCena::IniPathOf(path));
    }

    // The closing box: prices changed, resources written, prices left.
    void expectDone(int changed, int written, int left = 0)
    {
        // The counts are of different things: one resource with both prices changed adds 2 to
        // changed and 1 to written, and a price that is no number adds 1 to left.
        ui.messages.expect(TForm1ImportCena::DoneText(TForm1ImportTekCena::kDone, changed, written, left));
    }

    QStringList kody;
};

// The description wins over the rows when it names at least one region. A count of 0 or a missing
// description falls back on the distinct RAYON codes in the order of the rows.
TEST_F(ImportTekCena, TheRegionsOfAFileComeFromItsDescriptionElseFromItsRayonField)
{
    QString twelve = QStringLiteral("[Version]\r\nNumber_Of_Rayons=12\r\n");
    QStringList twelveCodes, twelveTexts;
    for (int i = 1; i <= 12; ++i) {
        // The key numbers have two digits and the codes do not: for i = 3 the keys are
        // Kod_Rayon_03 and Rayon_Name_03, while the code is r3.
        const QString nn = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // The first arg() fills both places of %1 with the padded number and the second fills both
        // places of %2. The spaces around the name must be gone from the text the list shows.
        twelve += QStringLiteral("Kod_Rayon_%1=r%2\r\nRayon_Name_%1= Район %2 \r\n").arg(nn).arg(i);
        twelveCodes << QStringLiteral("r%1").arg(i);
        twelveTexts << QStringLiteral("r%1: \"Район %1\"").arg(i);
    }
    // A description of one region uses Region_Code and Region_Name, one of several uses the
    // numbered keys. In the third case the rows 50, 50, blank, 77, 50 give 50 and 77. In the last
    // the description is not enough: without a RAYON field there are no rows to select by region,
    // so the file has none.
    const struct {
        const char* name;
        QStringList rayons; // RAYON of the rows; none: no such field
        // No value means that no description file lies beside the table at all, which differs from
        // one that says 0 regions.
        std::optional<QString> ini;
        QStringList codes, texts;
    } cases[] = {
        {"one region described",
         {"01"},
         "[Version]\r\nNumber_Of_Rayons=1\r\nRegion_Code=01\r\nRegion_Name= Первый \r\n",
         {"01"},
         {"01: \"Первый\""}},
        {"twelve regions described", {"01"}, twelve, twelveCodes, twelveTexts},
        {"none described, the rows' codes",
         {"50", "50", "", "77", "50"},
         "[Version]\r\nNumber_Of_Rayons=0\r\n",
         {"50", "77"},
         {"50", "77"}},
        {"no description", {" 02 "}, std::nullopt, {"02"}, {"02"}},
        {"described, but no RAYON field", {}, "[Version]\r\nNumber_Of_Rayons=1\r\nRegion_Code=01\r\n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<TekRow> rows;
        for (const QString& r : c.rayons)
            rows << TekRow{kody[0], r, QStringLiteral("1"), QStringLiteral("1")};
        // A case without regions still gets one row, so that its empty result comes from the
        // missing field and not from an empty table.
        if (rows.isEmpty())
            rows << TekRow{kody[0], {}, QStringLiteral("1"), QStringLiteral("1")};
        writeTekCena(tekFile(), rows, !c.rayons.isEmpty());
        const QString ini = dir.file(QStringLiteral("tek.ini"));
        // The description of the case before would otherwise still lie there and be read by the
        // case that is to have none.
        QFile::remove(ini);
        if (c.ini)
            writeText(ini, *c.ini);
        const TForm1ImportTekCena::FileRayons got = rayonsOf(tekFile());
        EXPECT_EQ(got.codes, c.codes);
        EXPECT_EQ(got.texts, c.texts);
    }
}

// Without a RAYON field there is nothing to choose from, so neither the all-regions question nor
// the list comes up and the rows go into region 01, the current one.
TEST_F(ImportTekCena, AFileWithoutRegionsGoesWholeIntoTheCurrentRegion)
{
    // All four resources start from 1 and 1 in both regions, so a price written to the wrong place
    // shows as a value other than 1.
    setCena(kody, {QStringLiteral("01"), QStringLiteral("51")}, 1, 1);
    writeTekCena(tekFile(), {{kody[0], {}, "10.5", "4"}, {kody[2], {}, "30", "7.25"}, {kody[3], {}, "2", "0"}}, false);
    ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::Yes);
    expectDone(5, 3); // from 1 and 1: both of the material and the machine, the labour's C1
    EXPECT_EQ(run(), 3);
    // No "list" among the dialogs asked: the region was not put to the user.
    EXPECT_EQ(scripted.asked, (QStringList{"file", "soot"}));
    EXPECT_EQ(cena(kody[0], QStringLiteral("01")), Pair(10.5L, 4));
    EXPECT_EQ(cena(kody[2], QStringLiteral("01")), Pair(30, 7.25L));
    EXPECT_EQ(cena(kody[3], QStringLiteral("01")).first, 2);
    // A resource the file does not name keeps its prices, also when the answer was to overwrite.
    EXPECT_EQ(cena(kody[1], QStringLiteral("01")), Pair(1, 1));
    // Region 51 is derived from 01, but this mode writes the current region alone and does not
    // pass the prices on.
    EXPECT_EQ(cena(kody[0], QStringLiteral("51")), Pair(1, 1));
    EXPECT_EQ(ui.messages.pending(), 0);
}

// Rows of 01 go into 51 and rows of 02 into 52. The base-price regions themselves are not written,
// and 53 stays as it was because the file has no rows of 03.
TEST_F(ImportTekCena, WhenEveryFileRegionIsABaseRegionEachGoesIntoTheRegionsDerivedFromIt)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    const QStringList all = {"01", "02", "03", "51", "52", "53"};
    writeTekCena(tekFile(), {{kody[0], "01", "10", "4"},
                             {kody[2], "01", "11", "5"},
                             {kody[0], "02", "20", "8"},
                             {kody[3], "02", "3", "0"}});
    // Overwriting changes both prices of kody[0] and kody[2] in 51, both of kody[0] in 52 and the
    // single one of kody[3] in 52: 2 + 2 + 2 + 1 = 7 prices of 4 resources. Keeping present prices
    // leaves the one resource that stood at 0, with its 2 prices.
    const struct {
        const char* name;
        bool overwrite;
        int changed, count;
    } cases[] = {{"overwrite", true, 7, 4}, {"present prices kept", false, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setCena(kody, all, 1, 1);
        // A stored 0 counts as no price, so this resource is filled in even when the answer is to
        // keep the present prices.
        setCena({kody[2]}, {QStringLiteral("51")}, 0, 0);
        // Taken after the prices are set, so that the undo below is measured against the start of
        // the import and not against the demo base.
        const testing_support::FileBytes before = baseFiles();
        const int changes = state.ChangeCount;
        // A copy, because the command may move the current region while it goes from one region to
        // the next and has to put it back.
        const RegionState::sRayon current = regions.CurRayon;
        ui.messages.expect(TForm1ImportTekCena::kAllRayons, Y::Yes);
        ui.messages.expect(TForm1ImportTekCena::kOverwrite, c.overwrite ? Y::Yes : Y::No);
        expectDone(c.changed, c.count);
        EXPECT_EQ(run(), c.count);
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
        EXPECT_EQ(regions.CurRayon.RAYON_X, current.RAYON_X);
        // All the regions together are one change, and so a single undo takes them back.
        EXPECT_EQ(state.ChangeCount, changes + 1);

        EXPECT_EQ(cena(kody[2], QStringLiteral("51")), Pair(11, 5));
        EXPECT_EQ(cena(kody[0], QStringLiteral("51")), c.overwrite ? Pair(10, 4) : Pair(1, 1));
        EXPECT_EQ(cena(kody[0], QStringLiteral("52")), c.overwrite ? Pair(20, 8) : Pair(1, 1));
        EXPECT_EQ(cena(kody[3], QStringLiteral("52")).first, c.overwrite ? 3 : 1);
        for (const char* untouched : {"01", "02", "03", "53"})
            for (const QString& kod : kody)
                EXPECT_EQ(cena(kod, QLatin1String(untouched)).first, 1) << untouched << ' ' << kod.toStdString();
        ASSERT_FALSE(ui.progress.runs().isEmpty());
        // The progress counts 51, 52 and 53, also the region for which the file turns out to hold
        // nothing.
        EXPECT_EQ(ui.progress.runs().back().total, 3) << "the regions with a base-price region";

        EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1ImportTekCena::kCaption);
        undo->UndoItem1Click();
        EXPECT_EQ(baseFiles(), before);
    }
}

// The list comes up after a No to the all-regions question, or without that question when some
// region of the file is no base-price region. The chosen region's rows go into 52, whatever their
// own code is.
TEST_F(ImportTekCena, OtherwiseOneRegionIsChosenInTheListAndGoesIntoTheCurrentRegion)
{
    setCena(kody, {QStringLiteral("52"), QStringLiteral("02")}, 1, 1);
    // 52 is made current so that the target differs from every region in the files, and so that
    // the list has 02 to preselect.
    part<RegionState>().CurRayon = listedRegion(QStringLiteral("52"));
    // Answers the list with the place of the code among its keys, so a case names a region and
    // does not depend on the order of the list.
    auto choose = [](const QString& code) {
        return [code](const ImportDialogPort::ListChoice& l) { return std::optional<int>(int(l.keys.indexOf(code))); };
    };
    // The last case puts an apostrophe into the region code. The code has to be matched as plain
    // text: the rows of 02 lie in the same file, and taking them would write 55 and 5 where 99 and
    // 9 are expected.
    const struct {
        const char* name;
        QStringList rayons;
        bool asked; // the all-regions question, answered No
        QString chosen;
        Pair written; // into 52, the file's price of kody[0]
    } cases[] = {
        {"No to the question", {"01", "02"}, true, "01", {10, 4}},
        {"a region of the file that is no base-price region", {"02", "77"}, false, "77", {77, 7}},
        {"a quote in the code selects its rows only", {"0'2", "02"}, false, "0'2", {99, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prices of kody[0] in each region of the file.
        const std::map<QString, std::pair<const char*, const char*>> prices = {
            {"01", {"10", "4"}}, {"02", {"55", "5"}}, {"77", {"77", "7"}}, {"0'2", {"99", "9"}}};
        QList<TekRow> rows;
        for (const QString& r : c.rayons)
            rows << TekRow{kody[0], r, QLatin1String(prices.at(r).first), QLatin1String(prices.at(r).second)};
        writeTekCena(tekFile(), rows);
        // Back to 1 and 1 for each case, or the count of two changed prices would depend on what
        // the case before had written.
        setCena({kody[0]}, {QStringLiteral("52")}, 1, 1);
        // The lists shown add up over the runs; emptied here, the size checked below is that of
        // this run.
        scripted.shownLists.clear();
        scripted.lists.push_back(choose(c.chosen));
        if (c.asked)
            ui.messages.expect(TForm1ImportTekCena::kAllRayons, Y::No);
        ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::Yes);
        expectDone(2, 1);
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(ui.messages.pending(), 0);
        ASSERT_EQ(scripted.shownLists.size(), 1u);
        const ImportDialogPort::ListChoice& list = scripted.shownLists.front();
        EXPECT_EQ(list.caption, TForm1ImportTekCena::kListCaption);
        EXPECT_EQ(list.keys, c.rayons);
        EXPECT_EQ(list.defaultKey, QStringLiteral("02")) << "the base-price region of the current region";
        EXPECT_EQ(list.width, 800);
        EXPECT_EQ(list.height, 500);
        EXPECT_EQ(cena(kody[0], QStringLiteral("52")), c.written);
        // Region 02 is the base-price region of 52 and is named in the file, and still it is not
        // written.
        EXPECT_EQ(cena(kody[0], QStringLiteral("02")), Pair(1, 1));
    }
}

// Three ways out before the first write, checked together at the end: no file of the base differs,
// no change is counted and no undo step is left behind.
TEST_F(ImportTekCena, ACancelOrARefusedFileWritesNothing)
{
    MainWindowState& state = part<MainWindowState>();
    const testing_support::FileBytes before = baseFiles();
    const int changes = state.ChangeCount;

    // 77 is no base-price region, so the list is asked at once. No answer is scripted for it,
    // which stands for a cancel.
    writeTekCena(tekFile(), {{kody[0], "77", "5", "5"}});
    EXPECT_EQ(run(), -1) << "the list cancelled";
    EXPECT_EQ(scripted.asked, (QStringList{"file", "list"}));

    // The RAYON field is there and C_1 is left out. The file is refused by its fields, before any
    // question about regions or overwriting.
    writeTekCena(tekFile(), {{kody[0], "01", "5", "5"}}, true, false);
    ui.messages.expect(TForm1ImportTekCena::kBadFile);
    EXPECT_EQ(run(), -1) << "no C_1";

    scripted.file.clear();
    EXPECT_EQ(run(), -1) << "no file chosen";

    EXPECT_EQ(ui.messages.pending(), 0);
    // The one box is the refusal of the file without C_1; both cancels pass in silence.
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

// A text has to be a number as a whole: "7.5xyz" is not read as 7.5. A comma stands for the point,
// "1e2" is 100 and an empty text is 0, which does overwrite a stored price.
TEST_F(ImportTekCena, APriceIsReadWithACommaAndOneThatIsNoNumberKeepsTheStoredPrice)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    setCena(kody, {QStringLiteral("01")}, 1, 1);
    // Text price fields, since a number field could not hold these values. The 5 beside the
    // asterisks belongs to a labour, which has no second price, so it is neither written nor
    // reported.
    writeTekCena(tekFile(),
                 {{kody[0], {}, "12,5", "abc"},
                  {kody[1], {}, " 7.5xyz", ""},
                  {kody[2], {}, "-1,25", "1e2"},
                  {kody[3], {}, "*****", "5"}},
                 false, true, true);
    // The whole base is compared field by field, which also catches a write to a field or a region
    // that the four price checks do not look at.
    const BaseSnapshot before = BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"));
    ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::Yes);
    // Changed: the material's C5_R, the other material's TN5_R (an empty text
    // is 0), the machine's C3_X and C4_X; the labour's only price is left.
    expectDone(4, 3, 3);
    EXPECT_EQ(run(), 3);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(cena(kody[0], QStringLiteral("01")), Pair(12.5L, 1));
    EXPECT_EQ(cena(kody[1], QStringLiteral("01")), Pair(1, 0));
    EXPECT_EQ(cena(kody[2], QStringLiteral("01")), Pair(-1.25L, 100));
    EXPECT_EQ(cena(kody[3], QStringLiteral("01")).first, 1);
    const auto field = [&regions](const char* file, const char* component) {
        return QStringLiteral("zen/z_poz_%1.dbf ").arg(QLatin1String(file)) +
               QString::fromLatin1(prices::RegionFieldName(regions.CurRayon, component));
    };
    QStringList expected = {field("c", "C5_R"), field("c", "TN5_R"),
                            QStringLiteral("zen/z_poz_x.dbf C3_X") + regions.CurRayon.RAYON_X.trimmed(),
                            QStringLiteral("zen/z_poz_x.dbf C4_X") + regions.CurRayon.RAYON_X.trimmed()};
    // The list of changes is compared in sorted order, whatever the order in which they were
    // written.
    expected.sort();
    EXPECT_EQ(ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G")))),
              expected);

    QFile protocol(state.ProtocolFile());
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    const QString tail = QStringLiteral(" не число, прежняя цена оставлена");
    // The lines are numbered through, while the record number is that of the file: the third line
    // speaks of record 4, because record 3 was read in full. The last empty string comes from the
    // line break that ends the protocol.
    EXPECT_EQ(CodePage::fromAnsi(protocol.readAll()).split(QStringLiteral("\r\n")),
              QStringList({QStringLiteral("Протокол импорта цен из файла формата КЛМ."),
                           QStringLiteral("Цены, оставленные в НБ прежними:"), QString(),
                           QStringLiteral("1: Запись 1, %1: C_2 \"abc\"").arg(kody[0]) + tail,
                           QStringLiteral("2: Запись 2, %1: C_1 \"7.5xyz\"").arg(kody[1]) + tail,
                           QStringLiteral("3: Запись 4, %1: C_1 \"*****\"").arg(kody[3]) + tail, QString()}));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
}

// Asterisks in a number field are treated like a text that is no number: that price is left, the
// other price of the record is still written. "nan" goes further and ends the whole command.
TEST_F(ImportTekCena, AsterisksInANumberFieldKeepTheStoredPriceAndNanIsRefused)
{
    setCena(kody, {QStringLiteral("01")}, 1, 1);
    writeTekCena(tekFile(), {{kody[0], {}, "3", "4"}, {kody[2], {}, "5", "6"}}, false);
    {
        // A value that did not fit its number field, as dBASE writers leave
        // it: the bytes of C_1 in the first record, found by the header.
        QFile file(tekFile());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Bytes 8 and 9 of a DBF header hold its size, low byte first; the first record begins
        // right after it.
        const int headerSize = qFromLittleEndian<quint16>(bytes.constData() + 8);
        // A record starts with its deletion mark, so the first field lies at offset 1.
        int offset = 1, width = 0;
        // The field descriptions are 32 bytes each, from byte 32 up to the 0x0D that ends them.
        // The widths of the fields before C_1 add up to its offset, and the loop leaves width at
        // that of C_1.
        for (int d = 32; d + 32 <= headerSize && bytes[d] != '\x0D'; d += 32) {
            width = quint8(bytes[d + 16]);
            if (QByteArray(bytes.constData() + d).left(11) == "C_1")
                break;
            offset += width;
        }
        // Makes sure that the bytes found are the 3 written above before they are replaced; a
        // wrong offset would spoil another field.
        ASSERT_EQ(bytes.mid(headerSize + offset, width).trimmed().toDouble(), 3);
        // As many asterisks as the field is wide, so that the records after it do not shift.
        bytes.replace(headerSize + offset, width, QByteArray(width, '*'));
        // Reading has left the position at the end, and writing from there would append a second
        // copy of the table.
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::Yes);
    // Changed are C_2 of the first record and both prices of the second, 3 prices of 2 resources;
    // the asterisks are the one price left.
    expectDone(3, 2, 1);
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(cena(kody[0], QStringLiteral("01")), Pair(1, 4)) << "C_1 left, C_2 written";
    EXPECT_EQ(cena(kody[2], QStringLiteral("01")), Pair(5, 6));
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});

    // "nan" is refused by the writer: nothing is written, one box says why.
    writeTekCena(tekFile(), {{kody[0], {}, "7", "8"}, {kody[1], {}, "nan", "1"}}, false, true, true);
    const testing_support::FileBytes files = baseFiles();
    ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::Yes);
    ui.messages.expect(QStringLiteral("\"nan\""));
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), files);
}

// The file is written by the saving command and read by the importing one, so the two have to
// agree on the fields, on the codes and on naming a region by its base-price region.
TEST_F(ImportTekCena, AFileTheProgramWroteForRegions51And52ImportsBackUnchanged)
{
    const std::vector<RegionState::sRayon> regions = {listedRegion(QStringLiteral("51")),
                                                      listedRegion(QStringLiteral("52"))};
    TForm1SaveTekCena save(*form);
    // The saving command fills a copy of its template. An empty result means that the copy
    // succeeded.
    ASSERT_TRUE(WDirFile::CopyShablon(save.TemplateFile(), tekFile()).isEmpty());
    {
        dbf::Table file;
        file.SetTableName(tekFile());
        file.Open();
        ui::SilentFeedback feedback;
        ASSERT_TRUE(save.WriteTekCena(file, regions, TForm1SaveTekCena::Params{}, 1, feedback));
    }
    // The file's records: code, base-price region, the two prices.
    struct Record {
        QString kod, rayon;
        long double c1, c2;
    };
    std::vector<Record> records;
    {
        dbf::Table file;
        file.SetTableName(tekFile());
        file.Open();
        // Made before the loop, because the lambda inside it is also called part and hides the
        // fixture's part<>().
        const ClGetKod codes(*part<MainWindowState>().CommonDll, QStringLiteral("G"));
        for (file.First(); !file.Eof(); file.Next()) {
            // Pads the value to the full width of its field, so that a short part keeps its
            // columns when the code is put together.
            auto part = [&](const char* name) {
                const dbf::Field& f = file.FieldByName(name);
                return f.AsString().leftJustified(f.Def().width, ' ');
            };
            QString kod;
            ASSERT_TRUE(codes.MakeKodFromFields({part("TIP"), part("SBOR"), part("TABL"), part("POZ")}, 'G', kod));
            records.push_back({kod, file.FieldByName("RAYON").AsText().trimmed(), file.FieldByName("C_1").AsFloat(),
                               file.FieldByName("C_2").AsFloat()});
        }
    }
    // Keeps the comparison from passing on a file with next to nothing in it.
    ASSERT_GT(records.size(), 20u);
    QStringList kodyInFile;
    for (const Record& r : records)
        if (!kodyInFile.contains(r.kod))
            kodyInFile << r.kod;
    // From 0 on, the answer to keep present prices below still lets all of the file in, and each
    // price other than 0 counts as a change.
    setCena(kodyInFile, {QStringLiteral("51"), QStringLiteral("52")}, 0, 0);

    // Every price not 0 of the file changes one from 0; a labour has no C2.
    int changed = 0;
    // For example, 12.5 and 3 add 2 for a material but 1 for a labour, and 12.5 and 0 add 1 for
    // either.
    for (const Record& r : records)
        changed += (r.c1 != 0 ? 1 : 0) + (r.c2 != 0 && !WResurs::IsTrud(r.kod) ? 1 : 0);
    ui.messages.expect(TForm1ImportTekCena::kAllRayons, Y::Yes);
    ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::No);
    expectDone(changed, int(records.size()));
    EXPECT_EQ(run(), int(records.size()));
    for (const Record& r : records) {
        // The file knows its regions by their base-price codes: 01 stands for 51 here and 02 for
        // 52.
        const QString into = r.rayon == u"01" ? QStringLiteral("51") : QStringLiteral("52");
        const Pair got = cena(r.kod, into);
        // A small tolerance, since the price has been through number fields and is compared as a
        // double.
        EXPECT_NEAR(double(got.first), double(r.c1), 1e-9) << r.kod.toStdString() << ' ' << into.toStdString();
        if (!WResurs::IsTrud(r.kod)) {
            EXPECT_NEAR(double(got.second), double(r.c2), 1e-9) << r.kod.toStdString() << ' ' << into.toStdString();
        }
    }
}

// The rows fill three regions, so a write can fail after earlier regions were already done. They
// have to be put back too, along with the current region.
TEST_F(ImportTekCena, EveryFailedWriteOfTheAllRegionsModeLeavesTheBaseAsItWasWithOneBox)
{
    RegionState& regions = part<RegionState>();
    writeTekCena(tekFile(), {{kody[0], "01", "10", "4"}, {kody[2], "02", "11", "5"}, {kody[1], "03", "12", "6"}});
    // Lets boxes through that no case announced: the one about the failure, and the closing one of
    // the run that succeeds.
    ui.messages.onUnexpected = [](const QString&) {};
    const RegionState::sRayon current = regions.CurRayon;
    failEachWriteReopenedOn(
        keyOf(kody[0]).Stored(), [this] { return baseFiles(); },
        [&] {
            ui.messages.expect(TForm1ImportTekCena::kAllRayons, Y::Yes);
            ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::Yes);
            // The boxes add up over the attempts, so the three of this run are counted from here.
            const qsizetype shown = ui.messages.shown().size();
            const int count = run();
            EXPECT_EQ(ui.messages.shown().size(), shown + 3) << "one box after the two";
            EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
            // True ends the attempts: one resource in each of 51, 52 and 53 means that no write
            // failed any more.
            return count == 3;
        });
}

} // namespace
