// The window's region list after an undo on demo base G: each region command
// undone (every table back), the list is what rayon.dbf holds again, and the
// next command (one current-price region for each base-price region) clones
// only the regions that exist.

#include "RegionChangeFixture.h"

#include "ground/Installation.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/InstallPrices.h"
#include "regions/TForm1AddRayons.h"
#include "regions/TForm1DeleteRayons.h"
#include "regions/TForm1TekRayons.h"

#include <gtest/gtest.h>

namespace {

using namespace region_change;

// Compares two views of the regions, the codes in rayon.dbf and the codes in the window's list,
// which have to agree after each command and each undo.
class RegionUndo : public SixRows {
protected:
    void SetUp() override
    {
        SixRows::SetUp();
        InstallRegionLists(*world);
    }
    // The codes of the region rows of rayon.dbf (continuation rows have none).
    QStringList fileCodes() const
    {
        QStringList codes = region_fixture::column(rayonFile(), "RAYON");
        // A null QString equals an empty one, so this drops the rows without a code. The remaining
        // codes keep the order of the file.
        codes.removeAll(QString());
        return codes;
    }
    // Trims the codes, so that padding in the list does not count as a difference from the file.
    QStringList listCodes() const
    {
        QStringList codes;
        for (const RegionState::sRayon& r : part<RegionState>().RayonList)
            codes << r.RAYON.trimmed();
        return codes;
    }
    // "По одному району для каждого базисного...": the base-price regions of
    // the file are 01, 02 and 03.
    void tekRayons()
    {
        // The answers are queued before the command starts because it asks while it runs. The
        // closing message names three regions, one for each base-price region; a region left over
        // in the list, or lost from it, would change that count.
        ui.messages.expect(QStringLiteral("Склонировать все базисные районы для текущих цен?"), ui::MsgResult::Yes);
        ui.inputs.expect(QStringLiteral("I квартал"));
        ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
        ui.messages.expect(QStringLiteral("Добавлено районов: 3"));
        TForm1TekRayons(*form).AddTekRayonItem1Click();
    }
};

TEST_F(RegionUndo, AfterAnUndoTheNextCommandSeesTheRegionsOfTheFile)
{
    RegionState& regions = part<RegionState>();
    const QStringList pristine = {"01", "02", "03", "51", "52"};
    ASSERT_EQ(fileCodes(), pristine);
    // Supplies the clone case with its dialog result, which that case fills in just before it
    // starts its command.
    ScriptedRegionDialogs dialogs;
    const struct {
        const char* name;
        std::function<void()> command;
    } cases[] = {
        {"an empty region",
         [&] {
             ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
             ASSERT_TRUE(TForm1AddRayons(*form).AddNewRayon({{"04", "04", "Четвёртый", "", ""}}, CloneMode::Empty));
         }},
        {"a copied region",
         [&] {
             ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
             ASSERT_TRUE(TForm1AddRayons(*form).AddNewRayon({{"05", "05", "Копия", "1", "01"}}, CloneMode::Copy));
         }},
        {"current-price regions", [&] { tekRayons(); }},
        {"zones of the current region",
         [&] {
             // Set when the case runs, because the command works on whatever region is current at
             // that moment.
             regions.CurRayon = first();
             // The count typed here, 2, is the number of regions the closing message then reports.
             ui.inputs.expect(QStringLiteral("2"));
             ui.inputs.expect(QStringLiteral("I квартал"));
             ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
             ui.messages.expect(QStringLiteral("Добавлено районов: 2"));
             TForm1TekRayons(*form).AddTekRayonsForSingleBaseRayonItem1Click();
         }},
        {"a clone with current prices",
         [&] {
             dialogs.cloned = {QList<TForm1TekRayons::stCloneRayon>{{"Копия", "K1", "07", "II квартал", "01", "01"}}};
             ui.inputs.expect(QStringLiteral("1"));
             ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
             TForm1TekRayons(*form).CloneRayonForTekCenaItem1Click(dialogs);
         }},
        {"a deleted region", [&] { ASSERT_TRUE(TForm1DeleteRayons(*form).DeleteRayons({regions.RayonList.front()})); }},
    };
    // The cases share one base. Each can start from the original regions only because the case
    // before undid both of its commands, which is why the checks on files are fatal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before the command, so both undos of this case are measured against the same
        // contents.
        const auto files = tablesUnder(base());
        c.command();
        // Makes sure the command really changed the regions; otherwise the checks after the undo
        // would pass without proving anything.
        ASSERT_NE(fileCodes(), pristine);
        // The list has to follow the file right after the command, before the undo is tried.
        ASSERT_EQ(listCodes(), fileCodes()) << "the command's own notice";
        undo->UndoItem1Click();
        // Checked before the list, so that a difference found next lies in the list and not in the
        // files.
        ASSERT_EQ(tablesUnder(base()), files) << "every table back";
        EXPECT_EQ(listCodes(), pristine) << "the undo's notice";

        // Works from the regions as they stand after the undo, so a stale list would show in the
        // number of clones or in their base codes.
        tekRayons();
        // Zero means that each scripted message was really shown, the count of three added regions
        // among them.
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(fileCodes(), (pristine + QStringList{"T1", "T2", "T3"})) << "only the regions of the file";
        // Five codes fill six rows, as one continuation row has no code. Skipping six rows leaves
        // the three new ones, whose base codes must be 01, 02 and 03 in that order.
        EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON_BASE").mid(6), (QStringList{"01", "02", "03"}));
        // Undoes the clones too, which gives the next case its original base.
        undo->UndoItem1Click();
        ASSERT_EQ(tablesUnder(base()), files);
        EXPECT_EQ(listCodes(), pristine);
    }
    // Catches a question or notice that no case had scripted, over the whole run.
    EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << ui.messages.unexpected().join(u'\n').toStdString();
}

} // namespace
