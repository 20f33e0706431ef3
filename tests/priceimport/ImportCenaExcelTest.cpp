// "Цен ресурсов..." on demo base G, the converter's lines given by the
// scripted port: the prices of each kind into the current region (read back,
// every other field byte for byte as before), the overwrite question, the
// correspondence table used or not, a cancelled converter, every write
// failed in turn and the undo of the run.

#include "ImportFixture.h"
#include "ScriptedPriceImportPort.h"
#include "SootFiles.h"

#include "priceimport/TForm1ImportCena.h"
#include "priceimport/TForm1ImportCenaExcel.h"
#include "priceimport/TForm1ImportTekCena.h"
#include "priceimport/TPriceConverter.h"

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "platform/base/CodePage.h"
#include "platform/ui/Feedback.h"
#include "regions/model/RayonFields.h"
#include "support/BaseSnapshot.h"

#include <QFile>

using namespace priceimport_test;
using namespace testing_support;

namespace {

using Y = ui::MsgResult;
using Pair = std::pair<long double, long double>;

// Drives the Excel price import end to end without a spreadsheet: the scripted port's converter
// hands over whatever `lines` holds and notes the request it was given. A test fills `lines`, and
// run() queues the expected boxes, starts the import and checks that they all came. The outcome is
// then read back through cena(), through snapshots of the base folder or from the protocol file.
class ImportCenaExcel : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // The callback reads `lines` when the import calls it, not here, so a test may fill them
        // after SetUp but must do so before the run. Returning true stands for an accepted
        // converter; false is a cancelled one.
        port.converter = [this](const PriceConverterRequest& r, std::vector<CsPrice>& prices) {
            request = r;
            // The caption has to be read inside the callback: only this moment can show that the
            // undo step was pending before the converter delivered its lines.
            armed = part<CopyPasteState>().UndoState.PendingStep.Caption;
            prices = lines;
            return true;
        };
    }

    // Both prices stay texts, so an empty one (no price given) remains distinct from "0". The code
    // may be empty too, which makes a line without a resource.
    static CsPrice line(const QString& code, const char* c1, const char* c2)
    {
        CsPrice p;
        p.Code = code;
        p.C1 = QString::fromLatin1(c1);
        p.C2 = QString::fromLatin1(c2);
        return p;
    }

    // The run: the correspondence chooser (cancelled unless scripted), the
    // questions answered, the closing box expected with the prices changed,
    // the resources written and the prices left.
    int run(bool overwrite, int changed, int written, std::optional<bool> useSoot = std::nullopt, int left = 0)
    {
        // The question whether to use the table is expected only when a test passes an answer,
        // which goes together with a path in `scripted.soot`. With the chooser cancelled the
        // import goes straight on to the overwrite question.
        if (useSoot)
            ui.messages.expect(TForm1ImportCenaExcel::kUseSoot, *useSoot ? Y::Yes : Y::No);
        ui.messages.expect(TForm1ImportTekCena::kOverwrite, overwrite ? Y::Yes : Y::No);
        ui.messages.expect(TForm1ImportCena::DoneText(TForm1ImportCenaExcel::kDone, changed, written, left));
        // The import's return value is the number of resources written, not of prices changed:
        // four resources with six changed prices give 4.
        const int result = TForm1ImportCenaExcel(*form).ImportCenaItem1Click(port, scripted, protocols);
        // An expected box that never appeared is still pending here, so a skipped question fails
        // the run even when the prices come out right.
        EXPECT_EQ(ui.messages.pending(), 0) << ui.messages.texts().join(u'|').toStdString();
        return result;
    }

    // Snapshots are taken of this folder, and the tables in their differences are named relative
    // to it, as in "zen/z_poz_c.dbf".
    QString folder() const { return root + QStringLiteral("/NB/DEMO_G"); }

    ScriptedPriceImportPort port;
    std::vector<CsPrice> lines;
    PriceConverterRequest request;
    QString armed;
};

TEST_F(ImportCenaExcel, EachKindGetsItsPricesInTheCurrentRegionAndNothingElseChanges)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    const QString material = codeOf('c', 0), machine = codeOf('x', 0), labour = codeOf('l', 0);
    const QString zero = codeOf('c', 1);
    // Six lines, of which four count as written: the line without a code and the one whose code
    // the base lacks add nothing to either number in the closing box.
    lines = {line(material, "12.50", "10.00"), line(machine, "55.00", "15.00"),
             line(labour, "300.00", "99.00"),  line(zero, "", "7.00"),
             line({}, "1.00", "1.00"),         line(QStringLiteral("С999-9999"), "2", "2")};
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    // The whole run has to count as a single change, so the counter is expected to rise by 1 and
    // not by the four resources written.
    const auto changes = state.ChangeCount;
    // The demo base decides this price, so it is read before the run; afterwards it is the only
    // way to tell that the empty C1 left it alone.
    const long double zeroC1 = cena(zero, regions.CurRayon.RAYON).first;

    // Changed: the material's C5_R and TN5_R, the machine's C3_X and C4_X, the
    // labour's C2_R, and TN5_R of the line without C1.
    EXPECT_EQ(run(true, 6, 4), 4);

    EXPECT_TRUE(request.replaceMode);
    EXPECT_EQ(request.iniFileName, state.GetIniFileName());
    EXPECT_FALSE(request.salaryCodes.isEmpty());
    EXPECT_EQ(scripted.asked, QStringList({QStringLiteral("soot")})) << "a base of kind G offers the correspondence";
    EXPECT_EQ(cena(material, regions.CurRayon.RAYON), Pair(12.5L, 10.0L));
    EXPECT_EQ(cena(machine, regions.CurRayon.RAYON), Pair(55.0L, 15.0L));
    EXPECT_EQ(cena(labour, regions.CurRayon.RAYON).first, 300.0L) << "a labour's C2 is not used";
    EXPECT_EQ(cena(zero, regions.CurRayon.RAYON), Pair(zeroC1, 7.0L)) << "an empty C1 keeps the stored price";
    EXPECT_EQ(state.ChangeCount, changes + 1);

    // The column name depends on the current region, so the expected names are built from it and
    // not written out. The machine's two columns below take their suffix from RAYON_X instead.
    const auto field = [&regions](const char* component) {
        return QString::fromLatin1(prices::RegionFieldName(regions.CurRayon, component));
    };
    QStringList changed;
    for (const RecordDifference& d : CompareSnapshots(before, BaseSnapshot::Take(folder())))
        changed << d.table + u' ' + QString::fromLatin1(d.field);
    // Two materials change TN5_R, which gives the same table and field twice; the list is meant to
    // name each changed column once.
    changed.removeDuplicates();
    // Both lists are sorted, so the order in which the snapshots report differences does not
    // matter.
    changed.sort();
    QStringList expected = {QStringLiteral("zen/z_poz_c.dbf ") + field("C5_R"),
                            QStringLiteral("zen/z_poz_c.dbf ") + field("TN5_R"),
                            QStringLiteral("zen/z_poz_l.dbf ") + field("C2_R"),
                            QStringLiteral("zen/z_poz_x.dbf C3_X") + regions.CurRayon.RAYON_X.trimmed(),
                            QStringLiteral("zen/z_poz_x.dbf C4_X") + regions.CurRayon.RAYON_X.trimmed()};
    expected.sort();
    EXPECT_EQ(changed, expected);
}

TEST_F(ImportCenaExcel, WithoutOverwriteAPresentPriceIsKept)
{
    RegionState& regions = part<RegionState>();
    const QString kept = codeOf('c', 0), empty = codeOf('c', 1);
    // One kopeck is enough to count as a present price, and it protects the pair as a whole: the
    // line's C2 of 4.00 is not written either, although the stored C2 is 0.
    setCena({kept}, {regions.CurRayon.RAYON}, 0.01L, 0);
    // The opposite case: C1 is 0 while C2 is 3. The main price alone decides, so both are replaced
    // and the box reports two prices and one resource.
    setCena({empty}, {regions.CurRayon.RAYON}, 0, 3);
    lines = {line(kept, "5.00", "4.00"), line(empty, "6.00", "5.00")};
    EXPECT_EQ(run(false, 2, 1), 1);
    EXPECT_EQ(cena(kept, regions.CurRayon.RAYON), Pair(0.01L, 0.0L));
    EXPECT_EQ(cena(empty, regions.CurRayon.RAYON), Pair(6.0L, 5.0L)) << "a main price of 0 is no price";
}

TEST_F(ImportCenaExcel, TheCorrespondenceTableIsUsedOnlyWhenTheUserSaysSo)
{
    RegionState& regions = part<RegionState>();
    const QString target = codeOf('c', 0), own = codeOf('c', 1);
    const QString theirs = QStringLiteral("С999-9901");
    const QString path = part<MainWindowState>().Base.BaseFile(u"sootetal.dbf").str();
    // A row holds the old code, the new code and the coefficient. Only `theirs` has a row, so the
    // line for `own` finds no target while the table is in use.
    writeSoot(*form, path, {{theirs, target, "2"}});
    scripted.soot = path; // old codes to new ones
    lines = {line(theirs, "10.00", "8.00"), line(own, "3.00", "1.00")};

    EXPECT_EQ(run(true, 2, 1, true), 1);
    // new = old x KV_: 10 x 2 and 8 x 2.
    EXPECT_EQ(cena(target, regions.CurRayon.RAYON), Pair(20.0L, 16.0L)) << "through the table, by its coefficient";
    EXPECT_NE(cena(own, regions.CurRayon.RAYON), Pair(3.0L, 1.0L)) << "a code without correspondence is skipped";

    // The same lines run again with the table still chosen but the question answered No. Now
    // `theirs` is looked up as it stands and is not in the base, so `own` is the one resource
    // written.
    EXPECT_EQ(run(true, 2, 1, false), 1);
    EXPECT_EQ(cena(own, regions.CurRayon.RAYON), Pair(3.0L, 1.0L)) << "No: the lines' own codes";
}

// The lines of a sheet of materials (code in A, C1 in B, C2 in C) as the
// converter's price mode makes them.
std::vector<CsPrice> convertedMaterials(const std::vector<QStringList>& rows)
{
    CellRows cells;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            cells[int(r) + 1][c + 1] = rows[r][c];
    TPriceConverter converter;
    // The column numbers must be set before the sheet is converted. Only the material columns are
    // given, so the rows yield materials and nothing else.
    converter.Columns.MatCode = 1;
    converter.Columns.MatC1 = 2;
    converter.Columns.MatC2 = 3;
    ui::SilentFeedback silent;
    converter.ConvertSheet(1, 1, cells, silent);
    return converter.Prices;
}

TEST_F(ImportCenaExcel, ACellThatGivesNoPriceKeepsTheStoredPriceAndIsInTheProtocol)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    const QString m0 = codeOf('c', 0), m1 = codeOf('c', 1), m2 = codeOf('c', 2);
    // All three materials start from the same pair, so a kept price reads 5 or 6 whatever the demo
    // base held.
    setCena({m0, m1, m2}, {regions.CurRayon.RAYON}, 5, 6);
    // The seven cells left are one of m0 (C1), two each of m1 and m2 in rows 2 and 3, and two of
    // m1 in row 5. The row with the unknown code counts as a refused row, and its "n/a" is not
    // among the seven.
    lines = convertedMaterials({{m0, "abc", "7"},
                                {m1, "", "0.004"},
                                {m2, "TRUE", "01.02.2024"},
                                {QStringLiteral("С999-9999"), "n/a", "1"}, // no resource of the base: refused
                                {m1, "0", "n/a"}});
    // A row without a usable price still has to become a line, otherwise the import could not
    // report it. The counts below rest on all five being there.
    ASSERT_EQ(lines.size(), 5u);
    const BaseSnapshot before = BaseSnapshot::Take(folder());

    // One price changed (m0's TN5_R from 6 to 7), one resource written, seven cells left, one row refused.
    EXPECT_EQ(run(true, 1, 1, std::nullopt, 7), 1);
    // The number of refused rows is appended to the closing box, which is the last one shown.
    EXPECT_TRUE(ui.messages.shown().back().text.endsWith(QStringLiteral("\nНе загружено строк: 1 (см. протокол)")));

    EXPECT_EQ(cena(m0, regions.CurRayon.RAYON), Pair(5, 7));
    EXPECT_EQ(cena(m1, regions.CurRayon.RAYON), Pair(5, 6));
    EXPECT_EQ(cena(m2, regions.CurRayon.RAYON), Pair(5, 6));
    // The stored C1 of m0 stays at 5, so C5_R must not appear here; TN5_R is the one column in the
    // whole folder that may differ.
    EXPECT_EQ(ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(folder()))),
              QStringList{QStringLiteral("zen/z_poz_c.dbf ") +
                          QString::fromLatin1(prices::RegionFieldName(regions.CurRayon, "TN5_R"))});

    QFile protocol(state.ProtocolFile());
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    const QString tail = QStringLiteral(", прежняя цена оставлена");
    // The file is ANSI text with CRLF line ends, and the last of these gives the empty string at
    // the end. Entries follow the sheet row by row, C1 before C2, under one running number that
    // kept prices and refused rows share.
    EXPECT_EQ(CodePage::fromAnsi(protocol.readAll()).split(QStringLiteral("\r\n")),
              QStringList({QStringLiteral("Протокол импорта цен из MS Excel."),
                           QStringLiteral("Цены, оставленные в НБ прежними:"), QString(),
                           QStringLiteral("1: Лист 1, строка 1, %1: C1 \"abc\" не число").arg(m0) + tail,
                           QStringLiteral("2: Лист 1, строка 2, %1: C1 цена не задана").arg(m1) + tail,
                           QStringLiteral("3: Лист 1, строка 2, %1: C2 цена 0.004 меньше копейки").arg(m1) + tail,
                           QStringLiteral("4: Лист 1, строка 3, %1: C1 \"TRUE\" не число").arg(m2) + tail,
                           QStringLiteral("5: Лист 1, строка 3, %1: C2 \"01.02.2024\" не число").arg(m2) + tail,
                           QStringLiteral("6: Лист 1, строка 4, С999-9999: шифр не найден в НБ, строка не загружена"),
                           QStringLiteral("7: Лист 1, строка 5, %1: C1 цена равна нулю").arg(m1) + tail,
                           QStringLiteral("8: Лист 1, строка 5, %1: C2 \"n/a\" не число").arg(m1) + tail, QString()}));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
}

TEST_F(ImportCenaExcel, ARowWhosePriceTheFieldCannotHoldIsRefusedAndTheOthersAreWritten)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    const QString m0 = codeOf('c', 0), m1 = codeOf('c', 1);
    const struct {
        const char* name;
        // The good row comes first and the bad one second, hence "строка 2" in the protocol. The
        // bad row also holds a valid price of 1, which must not be written: a row is refused as a
        // whole.
        std::vector<QStringList> rows;
        const char* price; // as the protocol names it
    } cases[] = {
        {"10 to the 16th, as a spreadsheet gives it", {{m1, "3", "4"}, {m0, "1E+16", "1"}}, "10000000000000000"},
        {"10 to the 20th", {{m1, "3", "4"}, {m0, "1", "1e20"}}, "100000000000000000000"},
        {"the whole part fits, the cents do not", {{m1, "3", "4"}, {m0, "123456789012.34", "1"}}, "123456789012.34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass left m1 at 3 and 4. Without this reset the next run would change no
        // price and its count of two would fail.
        setCena({m0, m1}, {regions.CurRayon.RAYON}, 5, 6);
        lines = convertedMaterials(c.rows);
        // m1: its two stored prices (C1 5, TN5_R 6) become 3 and 4; m0 stays 5 and 6.
        EXPECT_EQ(run(true, 2, 1), 1);
        EXPECT_TRUE(ui.messages.shown().back().text.endsWith(QStringLiteral("\nНе загружено строк: 1 (см. протокол)")));
        EXPECT_EQ(cena(m1, regions.CurRayon.RAYON), Pair(3, 4));
        EXPECT_EQ(cena(m0, regions.CurRayon.RAYON), Pair(5, 6));
        QFile protocol(state.ProtocolFile());
        ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
        const QStringList text = CodePage::fromAnsi(protocol.readAll()).split(QStringLiteral("\r\n"));
        // Three heading strings, one refusal and the empty end make five. The check must stop the
        // test because text[3] is read next, and it also shows that each run starts the protocol
        // anew.
        ASSERT_EQ(text.size(), 5) << text.join(u'|').toStdString();
        EXPECT_TRUE(text[3].startsWith(QStringLiteral("1: Лист 1, строка 2, %1: цена ").arg(m0)))
            << text[3].toStdString();
        // The price is printed with all its digits: a cell of 1E+16 is named as 10000000000000000.
        EXPECT_TRUE(text[3].contains(QLatin1String(c.price))) << text[3].toStdString();
        EXPECT_TRUE(text[3].endsWith(QStringLiteral("не помещается в поле цены, строка не загружена")))
            << text[3].toStdString();
    }
}

TEST_F(ImportCenaExcel, ACancelledConverterWritesNothingAndTheStepWasArmedFirst)
{
    // Replaces the converter from SetUp for this test and still notes the caption, since a
    // cancelled run must have armed its step as well.
    port.converter = [this](const PriceConverterRequest&, std::vector<CsPrice>&) {
        armed = part<CopyPasteState>().UndoState.PendingStep.Caption;
        return false;
    };
    const FileBytes before = baseFiles();
    // The import is called directly because run() would expect the overwrite question and the
    // closing box. The result -1 marks the cancelled run.
    EXPECT_EQ(TForm1ImportCenaExcel(*form).ImportCenaItem1Click(port, scripted, protocols), -1);
    EXPECT_EQ(armed, TForm1ImportCenaExcel::kCaption) << "the snapshot is taken before the converter shows";
    EXPECT_EQ(baseFiles(), before);
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << "no question, no box";
    // The correspondence chooser comes after the converter, so a cancelled converter must not
    // reach it.
    EXPECT_TRUE(scripted.asked.isEmpty());
}

TEST_F(ImportCenaExcel, EveryFailedWriteLeavesTheBaseAsItWasAndUndoTakesTheRunBack)
{
    lines = {line(codeOf('c', 0), "12.50", "10.00"), line(codeOf('x', 0), "55.00", "15.00")};
    // Boxes that report a failed write are not scripted, so unexpected ones are let through here
    // and counted below instead.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWriteReopenedOn(
        keyOf(codeOf('c', 0)).Stored(), [this] { return baseFiles(); },
        [&] {
            // The answer is queued inside the action because each attempt asks the question again.
            ui.messages.expect(TForm1ImportTekCena::kOverwrite, Y::Yes);
            const qsizetype shown = ui.messages.shown().size();
            const int count = TForm1ImportCenaExcel(*form).ImportCenaItem1Click(port, scripted, protocols);
            // Two new boxes per attempt: the question itself and one more, whether the attempt
            // ended well or failed.
            EXPECT_EQ(ui.messages.shown().size(), shown + 2) << "one box after the question";
            return count == 2;
        });

    lines = {line(codeOf('c', 1), "1.00", "2.00"), line(codeOf('l', 0), "3.00", "")};
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    ASSERT_EQ(run(true, 3, 2), 2); // the material's two prices, the labour's one
    // One undo has to take back both resources, as the run forms a single step.
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
}

} // namespace
