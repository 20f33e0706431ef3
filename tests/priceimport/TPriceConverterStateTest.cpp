// The converter window without its widgets: the settings of each mode read
// and written key by key (the settings file compared after each change), the
// sheets and their range captions, the result columns, the commands on the
// lines (codes given, lines deleted), and "Записать в НБ" and "Отменить"
// with the codes written back.

#include "PriceListFiles.h"
#include "ScriptedPriceImportPort.h"

#include "priceimport/TOleContainerReader.h"
#include "priceimport/TPriceConverterState.h"

#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFile>

#include <set>

using namespace priceimport_test;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
using Box = TPriceConverterState::Box;
using stTSTP = TGetEmkosti::stTSTP;

namespace {

QString iniText(const QString& path)
{
    return QString::fromUtf8(readFile(path)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A state in a mode over a settings file that exists (empty) or not.
std::unique_ptr<TPriceConverterState> stateFor(bool replace, const QString& ini)
{
    auto s = std::make_unique<TPriceConverterState>();
    // The mode picks the section and the keys, so both calls belong together; afterwards the
    // settings stand as stored, which callers read at once.
    s->SetReplaceMode(replace);
    s->SetIniFileName(ini);
    return s;
}

// A result line with its kind, code and two prices; the other fields keep their defaults, and the
// Id is given when the line is added to the converter.
CsPrice line(const char16_t* kind, const char16_t* code, const char16_t* c1 = u"", const char16_t* c2 = u"")
{
    CsPrice p;
    p.Kind = QString::fromUtf16(kind);
    p.Code = QString::fromUtf16(code);
    p.C1 = QString::fromUtf16(c1);
    p.C2 = QString::fromUtf16(c2);
    return p;
}

// Lines appended as a conversion appends them (each with the next Id).
void addLines(TPriceConverterState& s, std::vector<CsPrice> lines)
{
    for (CsPrice& p : lines)
        s.Converter.AddPrice(std::move(p), 0);
}

// The codes in line order, with "-" for none, so that a list shows which line lacks one as well as
// which have one.
QStringList codes(const TPriceConverterState& s)
{
    QStringList out;
    for (const CsPrice& p : s.Converter.Prices)
        out.append(p.Code.isEmpty() ? QStringLiteral("-") : p.Code);
    return out;
}

// Hands out, for each call, the first codes of a fixed series that are not
// taken (so a taken list that forgets a code gets it proposed again).
struct SeriesGenerator {
    int calls = 0;
    int give = -1; // how many to give; -1: as many as asked
    // Fills result up to the count and returns its size. With start С101, С101-0001 taken and two
    // asked for, it gives С101-0002 and С101-0003. It remembers nothing between calls apart from
    // the counter, and stops after number 99 even if fewer codes were found.
    int operator()(QString& start, int n, const std::vector<stTSTP>& taken, std::vector<stTSTP>& result)
    {
        ++calls;
        const int count = give < 0 ? n : give;
        for (int k = 1; int(result.size()) < count && k < 100; ++k) {
            const QString kod = start + QStringLiteral("-%1").arg(k, 4, 10, QChar(u'0'));
            if (std::none_of(taken.begin(), taken.end(), [&](const stTSTP& t) { return t.showKod == kod; }))
                result.push_back({{}, {}, {}, {}, kod});
        }
        return int(result.size());
    }
};

} // namespace

TEST(ConverterSettings, WithoutASettingsFileEveryChoiceHasItsDefault)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("нет.ini"));
    // Both modes share these defaults; the one setting that differs below is MashUnitDef, on for
    // new resources and off for prices.
    for (bool replace : {true, false}) {
        const auto s = stateFor(replace, ini);
        // Box values are column numbers, 7 being G, and 0 stands for no column.
        const std::pair<Box, int> defaults[] = {
            {Box::UpdateExcelCode, 1}, {Box::MatCode, 1}, {Box::MatUnit, 0}, {Box::MatC1, 7},    {Box::MatC2, 6},
            {Box::EquipCode, 1},       {Box::EquipC1, 0}, {Box::EquipC2, 6}, {Box::MashCode, 1}, {Box::MashName, 0},
            {Box::MashUnit, 0},        {Box::MashC1, 4},  {Box::MashC2, 4},  {Box::SalCode, 1},  {Box::SalC1, 2},
        };
        for (const auto& [box, value] : defaults)
            EXPECT_EQ(s->Column(box), value) << int(box);
        // Position 4 is the AddMatQual key, whose default 13 stands out of the rising row.
        EXPECT_EQ(s->Settings.AddMat, (std::array<int, 13>{1, 2, 3, 4, 13, 5, 6, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(s->Settings.AddEquip, (std::array<int, 9>{1, 2, 3, 0, 4, 5, 6, 7, 8}));
        EXPECT_EQ(s->Settings.MashUnitDef, !replace);
        EXPECT_TRUE(s->Settings.UseCodesDictionary);
        EXPECT_TRUE(s->Settings.EditExcelAtWriting);
        EXPECT_TRUE(s->MashDelVisible()) << "ЭМ and ЗПМ both in D";
        EXPECT_EQ(s->Caption(), replace ? QStringLiteral("Импорт цен ресурсов из Excel. Версия от 22.11.2017")
                                        : QStringLiteral("Импорт новых ресурсов из Excel. Версия от 22.11.2017"));
        EXPECT_FALSE(QFile::exists(ini));
    }
}

TEST(ConverterSettings, KeysAreReadByModeAndAMissingKeyKeepsTheChoice)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // Both sections get the same keys, so whatever differs between the two states below comes from
    // the mode.
    const QByteArray section = "MatCode=3\r\nMatC1=9\r\nUpdateExcelCode=5\r\nMashName=2\r\nMashUnitDef=0\r\n"
                               "MashUnit=6\r\nUseCodesDictionary=0\r\nAddMatQual=7\r\nAddEquipOPK=11\r\n";
    ASSERT_TRUE(writeFile(ini, "[TRplPriceConverterForm]\r\n" + section + "[TAddPriceConverterForm]\r\n" + section));

    const auto prices = stateFor(true, ini);
    EXPECT_EQ(prices->Column(Box::MatCode), 3);
    EXPECT_EQ(prices->Column(Box::MatC1), 9);
    EXPECT_EQ(prices->Column(Box::MashCode), 1) << "no key: the default stays";
    // Price mode reads this key, although the next test shows that it does not write it.
    EXPECT_EQ(prices->Column(Box::UpdateExcelCode), 5);
    EXPECT_EQ(prices->Column(Box::MashName), 0) << "the new-resource keys are not read in price mode";
    EXPECT_EQ(prices->Column(Box::MashUnit), 0);
    EXPECT_TRUE(prices->Settings.UseCodesDictionary);
    EXPECT_EQ(prices->Settings.AddMat[4], 13);

    const auto add = stateFor(false, ini);
    EXPECT_EQ(add->Column(Box::MashName), 2);
    EXPECT_FALSE(add->Settings.MashUnitDef);
    EXPECT_EQ(add->Column(Box::MashUnit), 6);
    EXPECT_TRUE(add->MashUnitEnabled());
    EXPECT_FALSE(add->Settings.UseCodesDictionary);
    EXPECT_EQ(add->Settings.AddMat[4], 7);
    EXPECT_EQ(add->Settings.AddEquip[8], 11);
    EXPECT_EQ(add->Converter.Columns.AddMatQual, 7) << "the conversion reads the settings";
    EXPECT_EQ(add->Converter.Columns.MashUnit, 6);

    // The stored 6 is overruled by the tick when it is read, but a stored column is not lost: the
    // next test brings one back by unticking.
    ASSERT_TRUE(writeFile(ini, "[TAddPriceConverterForm]\r\nMashUnitDef=1\r\nMashUnit=6\r\n"));
    EXPECT_EQ(stateFor(false, ini)->Column(Box::MashUnit), 0) << "\"маш.-ч\" ticked: the unit box shows Нет";
}

TEST(ConverterSettings, EachChangeWritesItsKeyInTheModesSection)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // One change made in one mode. The steps build on a single file, so their order matters: each
    // expected text holds the keys left by the steps before it.
    struct Step {
        bool replace;
        std::function<void(TPriceConverterState&)> change;
        std::string file; // the settings file afterwards
    };
    // These are the file's contents at three points of the list. In the last, MashUnitDef stands
    // before MashUnit, since a key already written keeps its place when its value changes.
    const char* const rpl = "[TRplPriceConverterForm]\nMatCode=3\nMashC2=5\n";
    const std::string add = std::string(rpl) + "[TAddPriceConverterForm]\nUpdateExcelCode=4\n";
    const std::string unit = add + "MashUnitDef=1\nMashUnit=3\n";
    // In price mode the changes of UpdateExcelCode, MashName, MashUnit and MashUnitDef leave the
    // file as it was. For new resources MashUnit is stored just while "маш.-ч" is unticked, and
    // ticking it again leaves the stored 3 alone.
    const Step steps[] = {
        {true, [](auto& s) { s.ChangeColumn(Box::MatCode, 3); }, "[TRplPriceConverterForm]\nMatCode=3\n"},
        {true, [](auto& s) { s.ChangeColumn(Box::UpdateExcelCode, 4); }, "[TRplPriceConverterForm]\nMatCode=3\n"},
        {true, [](auto& s) { s.ChangeColumn(Box::MashName, 2); }, "[TRplPriceConverterForm]\nMatCode=3\n"},
        {true, [](auto& s) { s.ChangeColumn(Box::MashUnit, 2); }, "[TRplPriceConverterForm]\nMatCode=3\n"},
        {true, [](auto& s) { s.ChangeMashUnitDef(false); }, "[TRplPriceConverterForm]\nMatCode=3\n"},
        {true, [](auto& s) { s.ChangeColumn(Box::MashC2, 5); }, rpl},
        {false, [](auto& s) { s.ChangeColumn(Box::UpdateExcelCode, 4); }, add},
        {false, [](auto& s) { s.ChangeColumn(Box::MashUnit, 3); }, add}, // "маш.-ч" is ticked
        {false, [](auto& s) { s.ChangeMashUnitDef(false); }, (add + "MashUnitDef=0\n")},
        {false, [](auto& s) { s.ChangeColumn(Box::MashUnit, 3); }, (add + "MashUnitDef=0\nMashUnit=3\n")},
        {false, [](auto& s) { s.ChangeMashUnitDef(true); }, unit},
        {false, [](auto& s) { s.ChangeMatColumn(4, 9); }, (unit + "AddMatQual=9\n")},
        {false, [](auto& s) { s.ChangeEquipColumn(3, 2); }, (unit + "AddMatQual=9\nAddEquipC1=2\n")},
    };
    for (const Step& step : steps) {
        // A new state for each step has to read the file first, so a step sees what earlier ones
        // stored and nothing kept in memory.
        step.change(*stateFor(step.replace, ini));
        EXPECT_EQ(iniText(ini), QString::fromStdString(step.file));
    }
    {
        const auto s = stateFor(false, ini);
        s->ChangeEditExcelAtWriting(false);
        s->ChangeUseCodesDictionary(false);
        EXPECT_EQ(iniText(ini), QString::fromStdString(unit + "AddMatQual=9\nAddEquipC1=2\nEditExcelAtWriting=0\n"
                                                              "UseCodesDictionary=0\n"));
    }

    // Unticking "маш.-ч" brings back the stored unit column; the dictionary choice is left alone.
    const auto s = stateFor(false, ini);
    EXPECT_EQ(s->Column(Box::MashUnit), 0);
    // The box showed 0 while the file held MashUnit=3; the untick fetches the 3, so the file and
    // the box agree again.
    s->ChangeMashUnitDef(false);
    EXPECT_EQ(s->Column(Box::MashUnit), 3);
    EXPECT_FALSE(s->Settings.UseCodesDictionary);
    EXPECT_FALSE(iniText(ini).contains(QStringLiteral("UseCodesDictionary=1")));
}

TEST(ConverterSheets, KindsCaptionsAndTheConvertButton)
{
    TempDir dir;
    const auto s = stateFor(true, dir.file(QStringLiteral("k.ini")));
    EXPECT_FALSE(s->SetSheetKind(1, 1)) << "no workbook";
    s->WorkbookOpened({QStringLiteral("Материалы"), QStringLiteral("Машины")});
    EXPECT_FALSE(s->ConvertEnabled());
    EXPECT_EQ(s->MarginsCaption(1), QStringLiteral("Автоматически определять обрабатываемые ячейки"));
    // The range is handed out as a pointer into the state, so assigning through it is what changes
    // the caption.
    CsWorkSheet* range = s->SheetRange(2);
    ASSERT_NE(range, nullptr);
    *range = {0, false, 6, 120, 2, 3};
    // In the assigned range, false turns the automatic choice off, 6 and 120 are the last column
    // and row, 2 and 3 the first ones, hence B3 to F120.
    EXPECT_EQ(s->MarginsCaption(2), QStringLiteral("Обрабатывать ячейки: B3 - F120"));
    EXPECT_EQ(s->MarginsCaption(3), QStringLiteral("Автоматически определять обрабатываемые ячейки"));

    EXPECT_TRUE(s->SetSheetKind(2, 3));
    EXPECT_EQ(s->SheetKindText(2), QStringLiteral("Машины"));
    EXPECT_TRUE(s->ConvertEnabled());
    EXPECT_EQ(s->SheetRange(2)->LastRow, 120) << "a kind keeps the range";
    EXPECT_TRUE(s->SetSheetKind(2, 0));
    EXPECT_EQ(s->SheetKindText(2), QString());
    EXPECT_FALSE(s->ConvertEnabled()) << "no sheet has a kind left";
    EXPECT_FALSE(s->SetSheetKind(3, 1)) << "no such sheet";
    s->WorkbookClosed();
    EXPECT_FALSE(s->WorkbookIsOpen());
    EXPECT_EQ(s->SheetRange(2), nullptr);

    // New resources: only the active sheet counts.
    const QString path = writePriceList(
        *[] {
            // The book is built in a lambda called on the spot; the pointer it returns lives until
            // the whole call of writePriceList has ended.
            auto b = std::make_unique<workbook::Workbook>();
            b->addSheet(QStringLiteral("А")).setText(1, 1, QStringLiteral("x"));
            b->addSheet(QStringLiteral("Б")).setText(1, 1, QStringLiteral("y"));
            return b;
        }(),
        dir.path(), QStringLiteral("two"), QStringLiteral("xlsx"));
    TOleContainerReader reader;
    reader.OpenWorkbook(path);
    const auto add = stateFor(false, dir.file(QStringLiteral("k.ini")));
    // The state asks this reader which sheet is active, so it has to be set before the checks; the
    // reader is declared first and outlives the state.
    add->Reader = &reader;
    add->WorkbookOpened({QStringLiteral("А"), QStringLiteral("Б")});
    add->SetSheetKind(1, 1);
    EXPECT_TRUE(add->ConvertEnabled());
    EXPECT_TRUE(add->TestEnabled());
    reader.SetActiveSheetIndex(2);
    EXPECT_FALSE(add->ConvertEnabled()) << "the sheet made active has no kind";
}

TEST(ConverterResult, ColumnsFollowTheSettings)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("k.ini"));
    const auto titles = [](const TPriceConverterState& s) {
        QStringList out;
        for (const auto& c : s.ResultColumns())
            out.append(QStringLiteral("%1 %2").arg(c.title).arg(c.width));
        return out.join(u',');
    };
    const auto prices = stateFor(true, ini);
    EXPECT_EQ(titles(*prices), QStringLiteral("Шифр 120,Наименование 200,Ед. изм. 100,C1 80,C2 80,Причина 250"))
        << "the extra columns keep their defaults in price mode; the reason a line is refused or a price not taken";
    const auto add = stateFor(false, ini);
    EXPECT_EQ(titles(*add), QStringLiteral("Шифр 120,Наименование 200,Ед. изм. 100,C1 80,C2 80,Опред. 80,Тр.расх. 80,"
                                           "ЗСР,% 80,Кл.груза 80,М.нетто 80,М.брутто 80,ОКП 80,ТС 80"));
    // Sets the extra columns to 0, for materials and then for equipment. The rows skipped keep
    // their values, and the titles below show that they bring no column of their own.
    for (int row : {1, 2, 4, 5, 6, 7, 8, 9, 10, 12})
        add->ChangeMatColumn(row, 0);
    for (int row : {1, 2, 5, 6, 7, 8})
        add->ChangeEquipColumn(row, 0);
    add->ChangeUseCodesDictionary(false);
    EXPECT_EQ(titles(*add), QStringLiteral("Шифр 120,C1 80,C2 80"));
    // A shared column appears as soon as one kind has it set: gross weight from equipment alone,
    // and then the unit from the machines alone.
    add->ChangeEquipColumn(7, 3);
    add->ChangeMashUnitDef(false);
    add->ChangeColumn(Box::MashUnit, 2);
    EXPECT_EQ(titles(*add), QStringLiteral("Шифр 120,Ед. изм. 100,C1 80,C2 80,М.брутто 80"));
}

TEST(ConverterResult, DeletingZeroPricesRemovesExactlyEmptyAndZeroTexts)
{
    TempDir dir;
    const auto s = stateFor(false, dir.file(QStringLiteral("k.ini")));
    // In C1 these hold nothing, 0.01, 7.00 and a value that is replaced below; in C2 they hold
    // 5.00, 1.00, nothing and nothing.
    addLines(*s, {line(u"С", u"С1", u"", u"5.00"), line(u"С", u"С2", u"0.01", u"1.00"), line(u"С", u"С3", u"7.00"),
                  line(u"С", u"С4", u"0.001")});
    s->Converter.Prices[3].C1 = QStringLiteral("0.00"); // as a line may hold it
    EXPECT_TRUE(s->DelZeroEnabled(&CsPrice::C1));
    EXPECT_TRUE(s->DelZeroEnabled(&CsPrice::C2));
    s->GivenCodes[s->Converter.Prices[0].Id] = {{}, {}, {}, {}, QStringLiteral("С1")};
    // С1 goes for its empty C1 and С4 for "0.00", while 0.01 stays, however small.
    s->DeleteZero(&CsPrice::C1);
    EXPECT_EQ(codes(*s), QStringList({QStringLiteral("С2"), QStringLiteral("С3")}));
    EXPECT_TRUE(s->GivenCodes.empty()) << "a removed line takes its given code with it";
    s->DeleteZero(&CsPrice::C2);
    EXPECT_EQ(codes(*s), QStringList({QStringLiteral("С2")}));
}

TEST(ConverterCodes, CodesAreGivenOnlyWhenAsManyComeBackAsLinesAreSelected)
{
    TempDir dir;
    const auto s = stateFor(false, dir.file(QStringLiteral("k.ini")));
    s->ChangeUseCodesDictionary(false);
    addLines(*s,
             {line(u"С", u"", u"1.00"), line(u"С", u"", u"2.00"), line(u"С", u"", u"3.00"), line(u"Х", u"", u"4.00")});

    // Rows count from 1 and both ends belong to the selection, so 1 to 4 takes in the line of kind
    // Х.
    s->TakeSelection(1, 4);
    EXPECT_FALSE(s->SetCodeEnabled()) << "kinds differ";
    s->TakeSelection(1, 3);
    EXPECT_TRUE(s->SetCodeEnabled());

    SeriesGenerator two;
    // Three lines are selected and two codes come back, so all are refused: no line changes and no
    // code is noted as given.
    two.give = 2;
    // std::ref passes the generator itself; a copy would count the calls where the test cannot see
    // them.
    EXPECT_FALSE(s->SetCodes(std::ref(two)));
    EXPECT_EQ(two.calls, 1);
    EXPECT_EQ(codes(*s), QStringList({"-", "-", "-", "-"}));
    EXPECT_TRUE(s->GivenCodes.empty());
    EXPECT_EQ(s->CodeTemplate, QStringLiteral("С")) << "an empty template takes the kind";

    s->CodeTemplate = QStringLiteral("С101");
    SeriesGenerator all;
    EXPECT_TRUE(s->SetCodes(std::ref(all)));
    EXPECT_EQ(codes(*s), QStringList({"С101-0001", "С101-0002", "С101-0003", "-"}));
    EXPECT_EQ(s->GivenCodes.size(), 3u);
    s->TakeSelection(2, 3);
    EXPECT_FALSE(s->SetCodeEnabled()) << "the lines have codes now";

    s->TakeSelection(4, 4);
    EXPECT_TRUE(s->SetCodes(std::ref(all)));
    EXPECT_EQ(s->CodeTemplate, QStringLiteral("Х")) << "a template of another kind gives way to the kind";
}

TEST(ConverterCodes, DeletingLinesAndThenGivingCodesNeverProposesACodeTwice)
{
    TempDir dir;
    const auto s = stateFor(false, dir.file(QStringLiteral("k.ini")));
    s->ChangeUseCodesDictionary(false);
    s->CodeTemplate = QStringLiteral("С101");
    SeriesGenerator series;
    addLines(*s, {line(u"С", u"", u"1.00"), line(u"С", u"", u"2.00"), line(u"С", u"", u"3.00")});
    s->TakeSelection(3, 3);
    ASSERT_TRUE(s->SetCodes(std::ref(series))); // the third line: С101-0001
    s->TakeSelection(1, 1);
    s->DeleteSelected(); // the coded line moves up to index 1
    addLines(*s, {line(u"С", u"", u"4.00"), line(u"С", u"", u"5.00")});
    // After the deletion the coded line is row 2 and the added ones are 3 and 4. Asked one at a
    // time, rows 1, 3 and 4 must get 0002, 0003 and 0004; had the given code been lost or tied to
    // the old row, 0001 could be proposed again.
    for (int row : {1, 3, 4}) {
        s->TakeSelection(row, row);
        ASSERT_TRUE(s->SetCodes(std::ref(series)));
    }
    const QStringList given = codes(*s);
    EXPECT_EQ(given, QStringList({"С101-0002", "С101-0001", "С101-0003", "С101-0004"}));
    EXPECT_EQ(std::set<QString>(given.begin(), given.end()).size(), size_t(given.size()));
}

TEST(ConverterCodes, CodesGoToTheDictionaryOrIntoTheWorkbook)
{
    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    auto b = std::make_unique<workbook::Workbook>();
    workbook::Sheet& sheet = b->addSheet(QStringLiteral("Материалы"));
    for (int r = 2; r <= 4; ++r)
        sheet.setText(r, 2, QStringLiteral("Материал %1").arg(r));
    const QString path = writePriceList(*b, dir.path(), QStringLiteral("new"), QStringLiteral("xlsx"));
    const QByteArray original = readFile(path);

    // One way of handling the codes with the file it should leave. The dictionary, when in use,
    // takes them; otherwise editAtWriting decides whether they enter the open book at once or wait
    // in the queue, where cancelling drops them.
    struct Case {
        bool useDictionary;
        bool editAtWriting;
        bool cancel;
        bool written; // the codes stand in column G of the file afterwards
    };
    const Case cases[] = {
        {false, false, true, true}, // written at once, saved when the window closes
        {false, true, true, false}, // queued, dropped by "Отменить"
        {false, true, false, true}, // queued, written by "Записать в НБ"
        {true, true, false, false}, // the dictionary takes them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useDictionary * 100 + c.editAtWriting * 10 + c.cancel);
        // An earlier case may have saved codes into the file, so each starts from the original
        // bytes.
        ASSERT_TRUE(writeFile(path, original));
        TOleContainerReader reader;
        reader.OpenWorkbook(path);
        const auto s = stateFor(false, dir.file(QStringLiteral("k.ini")));
        s->Reader = &reader;
        // Closing the reader is when a held-back save is made, so it comes before the state is
        // told that the workbook is gone.
        s->CloseWorkbook = [&] {
            reader.Close();
            s->WorkbookClosed();
        };
        // Column 7 is G. All three choices are set in each case, as the settings file is shared
        // and still holds those of the case before.
        s->ChangeColumn(Box::UpdateExcelCode, 7);
        s->ChangeEditExcelAtWriting(c.editAtWriting);
        s->ChangeUseCodesDictionary(c.useDictionary);
        s->WorkbookOpened({QStringLiteral("Материалы")});
        CsPrice a = line(u"С", u"", u"1.00");
        // Sheet and Row say where the line came from and so where its code goes: rows 2 and 4 of
        // sheet 1, which become G2 and G4.
        a.Sheet = 1, a.Row = 2;
        CsPrice d = line(u"С", u"", u"2.00");
        d.Sheet = 1, d.Row = 4;
        CsPrcCode entry;
        // Just the first line has a dictionary entry; the second has none, and SetCodes still
        // succeeds with the dictionary in use.
        a.DictEntry = &entry;
        addLines(*s, {a, d});
        s->CodeTemplate = QStringLiteral("С101");
        s->TakeSelection(1, 2);
        SeriesGenerator series;
        ASSERT_TRUE(s->SetCodes(std::ref(series)));
        EXPECT_EQ(entry.NbCode, c.useDictionary ? QStringLiteral("С101-0001") : QString());
        EXPECT_EQ(readFile(path), original) << "nothing is saved before the window closes";
        // Cancel() still leaves the codes in the file in the first case, because they were in the
        // book before it was called; it can drop the queue, not those.
        if (c.cancel) {
            s->Cancel();
        } else {
            EXPECT_TRUE(s->Accept());
        }
        EXPECT_EQ(s->Reader, nullptr);
        const auto saved = workbook::load(path);
        EXPECT_EQ(saved->sheet(0).text(2, 7), c.written ? QStringLiteral("С101-0001") : QString());
        EXPECT_EQ(saved->sheet(0).text(4, 7), c.written ? QStringLiteral("С101-0002") : QString());
        if (!c.written) {
            EXPECT_EQ(readFile(path), original);
        }
    }
}

TEST(ConverterAccept, QuestionsBeforeTheLinesGo)
{
    TempDir dir;
    testing_support::ScopedScriptedUi ui;
    const auto s = stateFor(false, dir.file(QStringLiteral("k.ini")));
    EXPECT_FALSE(s->Accept()) << "no lines: nothing happens";

    // A unit column is set and the lookup gives м3 for any code that is not empty, so the line in
    // т makes a mismatch. The line without a code is the cause of the second question.
    s->Converter.Columns.MatUnit = 3;
    s->Converter.UseCodesDict = false;
    s->Converter.EdIzmByKod = [](const QString& kod) { return kod.isEmpty() ? QString() : QStringLiteral("м3"); };
    CsPrice red = line(u"С", u"С101-0001", u"1.00");
    red.Unit = QStringLiteral("т");
    s->Converter.AddPrice(red, 0);
    addLines(*s, {line(u"С", u"", u"2.00")});
    EXPECT_EQ(s->ShowPrices().size(), 2) << "the log: its heading and the line";
    EXPECT_TRUE(s->ShowPrices().isEmpty()) << "shown once";
    const QString caption = s->Caption();
    // No and Cancel both stop the writing and leave the lines, so the same question comes up
    // again.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(QStringLiteral("Обнаружено несоответствие единиц измерения!"), answer);
        EXPECT_FALSE(s->Accept());
    }
    // The unit question comes first, and the one about missing codes is asked when it is answered
    // Yes. The expected texts are pieces of the messages, matched in this order.
    ui.messages.expect(QStringLiteral("Всё равно записать цены в текущую базу?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("У одного или нескольких ресурсов отсутствует код!\nПродолжить запись в базу?"),
                       ui::MsgResult::No);
    EXPECT_FALSE(s->Accept());
    ui.messages.expect(QStringLiteral("несоответствие"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("отсутствует код"), ui::MsgResult::Yes);
    EXPECT_TRUE(s->Accept());
    EXPECT_EQ(ui.messages.pending(), 0);
    for (const ui::MessageRequest& r : ui.messages.shown()) {
        EXPECT_EQ(r.caption, caption);
        EXPECT_EQ(int(r.buttons), int(ui::MsgButtons::YesNoCancel));
        EXPECT_EQ(int(r.icon), int(ui::MsgIcon::Question));
    }
    EXPECT_EQ(s->Converter.Prices.size(), 2u) << "the lines stay for the command";

    // Clear() resets the mismatch along with the lines, and with no lines there is nothing to
    // write.
    s->Clear();
    EXPECT_FALSE(s->Converter.MismatchMarker());
    EXPECT_FALSE(s->OkEnabled());
}
