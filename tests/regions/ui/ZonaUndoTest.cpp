// The zone chooser's commands on demo base 4 with the undo mode on: each one
// its undo step, undone byte for byte, and the next command then works on the
// zones zona.dbf holds again.

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/ui/TNewZonf.h"
#include "regions/ui/TSelectZonaDialog1.h"

#include "regions/RegionFixture.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include "platform/dbf/ChangeJournal.h"
#include "platform/ui/DialogRunner.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Runs one scripted dialog at a time against a copy of the demo base. A helper queues the answers
// to the message and the windows first, then opens the chooser, so the whole exchange finishes
// inside one call and a test can compare the files right after it.
class ZonaUndo : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('4');
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        // The fixture keeps only the address of what InstallUndo returns; it never deletes it. The
        // undo folder and the checked menu item are set before this call.
        undo = &InstallUndo(*world, {*navigator});
        windows.onUnexpected = [](const QString& d) { ADD_FAILURE() << d.toStdString(); };
        ui::installDialogs(&windows);
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = part<CopyPasteState>();
        // A dialog that was queued but never opened would otherwise go unnoticed, and the test
        // would pass without having run its script.
        EXPECT_EQ(windows.pending(), 0) << "expected dialogs were not shown";
        // The runner holds a pointer to the member windows, so it is taken back before the fixture
        // is destroyed.
        ui::installDialogs(nullptr);
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }

    QString base() const { return part<MainWindowState>().Base.BaseFolder().str(); }
    BaseSnapshot snapshot() const { return BaseSnapshot::Take(base()); }
    QStringList zones() const
    {
        // Gives region-zone pairs in file order, such as 01-Z1. Both columns are indexed by the
        // same record number. Only the region is trimmed, so padding in the zone code would show
        // in a comparison.
        QStringList out;
        const QStringList rayons = region_fixture::column(base() + QStringLiteral("/zona.dbf"), "RAYON");
        const QStringList codes = region_fixture::column(base() + QStringLiteral("/zona.dbf"), "ZONA");
        for (int i = 0; i < codes.size(); ++i)
            out << rayons[i].trimmed() + u'-' + codes[i];
        return out;
    }
    // The chooser shown, `script` run in it, then closed.
    // `inner`, when given, queues what the script shows from the chooser.
    void chooser(const std::function<void(TSelectZonaDialog1&)>& script, const std::function<void()>& inner = {})
    {
        TSelectZonaDialog1 zona(*form);
        // The script is held by reference, so the chooser has to open before this function
        // returns; Execute below does that. The cast relies on the name given here.
        windows.expect("TSelectZonaDialog1", [&](QDialog& d) {
            auto& z = static_cast<TSelectZonaDialog1&>(d);
            script(z);
            z.CancelButton1->click();
            return d.result();
        });
        // Queued after the chooser because the creation dialog opens later, from a click made
        // inside the script.
        if (inner)
            inner();
        zona.Execute();
    }
    void deleteRow(int row, const char* name)
    {
        // The question contains the zone's name, so name must belong to the zone at row or the
        // message will not match.
        ui.messages.expect(QStringLiteral("Удалить файл с ценами на местные материалы для зоны ") +
                               QString::fromUtf8(name) + u'?',
                           ui::MsgResult::Yes);
        chooser([row](TSelectZonaDialog1& z) {
            z.SetCurrentRow(row);
            z.DeleteButton1->click();
        });
    }
    void addZone(const QString& code)
    {
        chooser([](TSelectZonaDialog1& z) { z.AddButton1->click(); },
                [&] {
                    windows.expect("TNewZonf", [code](QDialog& d) {
                        auto& z = static_cast<TNewZonf&>(d);
                        z.LabeledEdit1->setText(code);
                        z.LabeledEdit2->setText(QStringLiteral("Новая зона"));
                        z.OkButton1->click();
                        return d.result();
                    });
                });
    }

    ui::ScriptedDialogs windows; // the chooser and the creation dialog
    TForm1UndoSnapshots* undo = nullptr;
};

TEST_F(ZonaUndo, EachZoneCommandIsUndoneAndTheNextSeesTheZonesOfTheFile)
{
    part<RegionState>().CurRayon.RAYON = QStringLiteral("01");
    const QStringList pristine = zones();
    ASSERT_GE(pristine.size(), 3);
    // Rows count from 0, so row 2, which the test deletes, is 02-Z1. That is why the changed file
    // further down is zon/02-z1.dbf.
    ASSERT_EQ(pristine.mid(0, 3), (QStringList{"01-Z1", "01-Z2", "02-Z1"}));
    const struct {
        const char* name;
        std::function<void()> command;
        const char* undoCaption;
    } cases[] = {
        {"a zone deleted", [this] { deleteRow(2, "Зона 1"); }, "Отменить: Удалить зону"},
        {"a zone added", [this] { addZone(QStringLiteral("z7")); }, "Отменить: Добавить зону"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const BaseSnapshot before = snapshot();
        c.command();
        // Without this check a command that did nothing would pass the comparison after the undo.
        ASSERT_NE(zones(), pristine);
        EXPECT_EQ(view.texts.value("UndoItem1"), QString::fromUtf8(c.undoCaption));
        undo->UndoItem1Click();
        const auto back = CompareSnapshots(before, snapshot());
        ASSERT_TRUE(back.empty()) << Describe(back).toStdString();
        EXPECT_EQ(zones(), pristine);

        // The next command: zone Z1 of region 02 goes with its own file.
        const BaseSnapshot undone = snapshot();
        // Row 2 is 02-Z1 again only if the chooser lists the restored records, after a deletion as
        // well as after an addition.
        deleteRow(2, "Зона 1");
        EXPECT_EQ(ChangedFields(CompareSnapshots(undone, snapshot())),
                  (QStringList{"zon/02-z1.dbf <record>", "zona.dbf <record>"}));
        undo->UndoItem1Click();
        // Compared with the state before the first command, so both undo steps together must lead
        // back to the start of the case.
        const auto again = CompareSnapshots(before, snapshot());
        EXPECT_TRUE(again.empty()) << Describe(again).toStdString();
    }
    EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << ui.messages.unexpected().join(u'\n').toStdString();
}

} // namespace
