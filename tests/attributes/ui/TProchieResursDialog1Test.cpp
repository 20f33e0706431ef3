// The other-resources dialog: from the position editor's button on an
// enlarged norm of the demo base G (shown only), and with its popup given
// (the tabs by kind, when the popup's item is there, the choice of rows); the
// rewrite of a norm's rows through the dialog as one undo step.

#include "attributes/ui/EditorAttributesFixture.h"

#include "attributes/TProchieResurs.h"
#include "attributes/ui/TProchieResursDialog1.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace testing_support;

namespace {

using Resurs = TProchieResurs::stResurs;

// Builds one row for the lists below. Unit and price are the same for each row, so a test can tell
// rows apart just by code, name, consumption and kind. The equipment flag follows from the kind:
// vid 2 sets it, while 0, 1 and 3 leave it false.
Resurs resurs(const char* kod, const char* naim, const char* rash, quint8 vid)
{
    Resurs r;
    r.kod = QString::fromUtf8(kod);
    r.naim = QString::fromUtf8(naim);
    r.rash = QString::fromLatin1(rash);
    r.edIzm = QStringLiteral("т");
    r.c1 = QStringLiteral("12.5");
    r.vid = vid;
    r.isOborud = vid == 2;
    return r;
}

// Three materials, a machine, a piece of equipment and labour.
const std::vector<Resurs> kList = {
    resurs("С101-0001", "Цемент", "1.5", 0),  resurs("х91-0001", "Кран башенный", "0.2", 1),
    resurs("С101-0002", "Песок", "2", 0),     resurs("з1-0001", "Затраты труда", "12", 3),
    resurs("С101-0003", "Щебень", "3.25", 0), resurs("С301-0001", "Насос центробежный", "1", 2),
};

class ProchieResursDialog : public attributes_test::EditorAttributesFixture {
protected:
    using Dialog = TProchieResursDialog1;
    OpenBase& openBase() const { return part<MainWindowState>().Base; }

    // The dialog run with the list and the popup flag; `script` drives it.
    int show(const std::vector<Resurs>& list, int popup, const std::function<void(Dialog&)>& script,
             std::vector<Resurs>* chosen = nullptr)
    {
        // A new dialog is built for each call, so tabs, selection and chosen rows of an earlier
        // run cannot leak into the next one.
        Dialog dialog(*form);
        dialog.SetResursList(list, popup);
        // The script has to be queued before execDialog, since the runner calls it in place of a
        // person while the dialog is up. The result is read after the script and a last round of
        // events, so the script itself must close the dialog by a key, a button or the popup's
        // item.
        runner.expect(QStringLiteral("TProchieResursDialog1"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            script(static_cast<Dialog&>(d));
            QApplication::processEvents();
            return d.result();
        });
        const int result = ui::execDialog(dialog);
        // The chosen rows are fetched after the dialog has closed but while the object still
        // exists. Tests that don't pass a list skip this.
        if (chosen)
            dialog.GetCenaObrazList(*chosen);
        return result;
    }

    // Column `column` of every row the grid shows.
    static QStringList column(Dialog& d, int column)
    {
        // A cell without an item gives an empty string and is not skipped, so the list has one
        // entry for each grid row. The test of the empty equipment tab relies on this: one blank
        // row reads as a list of one empty string.
        QStringList cells;
        for (int row = 0; row < d.StringGrid1->rowCount(); ++row) {
            const QTableWidgetItem* item = d.StringGrid1->item(row, column);
            cells << (item ? item->text() : QString());
        }
        return cells;
    }
    static void clickTab(Dialog& d, int tab)
    {
        clickOn(d.TabControl1, d.TabControl1->tabRect(tab).center());
        QApplication::processEvents();
    }
    static QPoint cell(Dialog& d, int row)
    {
        // The point is in the coordinates of the grid's viewport, so clicks made with it must go
        // to viewport() and not to the grid itself, whose header would shift them.
        return d.StringGrid1->visualRect(d.StringGrid1->model()->index(row, 1)).center();
    }
    // The popup opened on a row; null when the grid has none.
    static QMenu* popupOn(Dialog& d, int row)
    {
        rightClickOn(d.StringGrid1->viewport(), cell(d, row));
        QApplication::processEvents();
        return shownPopup();
    }

    QByteArray prochieBytes()
    {
        // Raw bytes of the file that holds the rows, for comparing before and after. A file that
        // cannot be opened gives an empty array, hence the check for non-empty bytes in the undo
        // test.
        QFile f(TProchieResurs(openBase()).GetProchieFileName().str());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

TEST_F(ProchieResursDialog, FromTheEditorItShowsTheNormsResourcesByKindOnly)
{
    std::vector<Resurs> stored;
    ASSERT_TRUE(TProchieResurs(openBase()).LoadProchieResurs(key, stored));
    // Taken before the dialog opens and compared after it closes: looking through the tabs must
    // not change a byte of the base.
    const testing_support::FileBytes before = baseFiles();
    const int result =
        fromButton<Dialog>(&TAddResursKindPages::ProchieResursButton1, "TProchieResursDialog1", [&](Dialog& d) {
            for (int tab : {0, 1, 2}) {
                SCOPED_TRACE(tab);
                clickTab(d, tab);
                QStringList codes;
                // The expected codes come straight from the stored rows, filtered by kind in
                // stored order. The grid must therefore keep that order within a tab, not merely
                // show the same set.
                for (const Resurs& r : stored)
                    if (r.vid == tab)
                        codes << r.kod;
                // The norm must have rows of each of the three kinds. With none, the tab would
                // have nothing to compare and the popup check would say nothing about a real row.
                ASSERT_FALSE(codes.isEmpty());
                EXPECT_EQ(column(d, 1), codes);
                EXPECT_EQ(popupOn(d, 0), nullptr) << "no popup here";
            }
            clickOn(d.CancelButton1);
        });
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(ProchieResursDialog, TabsShowTheirKindNumberedAndTheNameOfTheCurrentRow)
{
    show(kList, 1, [&](Dialog& d) {
        struct Case {
            int tab;
            QStringList numbers, codes, names;
        };
        const Case cases[] = {
            {0,
             {"1", "2", "3"},
             {u8("С101-0001"), u8("С101-0002"), u8("С101-0003")},
             {u8("Цемент"), u8("Песок"), u8("Щебень")}},
            {1, {"1"}, {u8("х91-0001")}, {u8("Кран башенный")}},
            {2, {"1"}, {u8("С301-0001")}, {u8("Насос центробежный")}},
        };
        // The kinds are interleaved in kList: the materials stand at 0, 2 and 4, yet tab 0 must
        // number them 1, 2, 3. Labour, vid 3, belongs to none of the three tabs. After each switch
        // the memo must show the first row's name, so the current row starts at the top again.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.tab);
            clickTab(d, c.tab);
            EXPECT_EQ(column(d, 0), c.numbers);
            EXPECT_EQ(column(d, 1), c.codes);
            EXPECT_EQ(column(d, 2), c.names);
            EXPECT_EQ(d.Memo1->toPlainText(), c.names.first());
        }
        // The loop ended on tab 2, so the materials are brought back before a row other than the
        // first is clicked.
        clickTab(d, 0);
        clickOn(d.StringGrid1->viewport(), cell(d, 2));
        EXPECT_EQ(d.Memo1->toPlainText(), u8("Щебень"));
        // Consumption is shown as the text that was given: "2" stays "2" and is not padded to
        // match "3.25".
        EXPECT_EQ(column(d, 3), QStringList({"1.5", "2", "3.25"}));
        EXPECT_TRUE(d.OkButton1->isHidden());
        keyTo(d, Qt::Key_Escape);
    });
}

TEST_F(ProchieResursDialog, ThePopupItemIsForMaterialRowsOnly)
{
    // No equipment: its tab keeps one empty row.
    std::vector<Resurs> list = kList;
    // The last entry is the pump, the one row with vid 2, so tab 2 is left without resources while
    // the other tabs are unchanged.
    list.pop_back();
    show(list, 1, [&](Dialog& d) {
        struct Case {
            int tab;
            bool enabled;
        };
        // The menu opens on each of the tabs; what differs is whether its item is enabled. Tab 2
        // is disabled here because its row is empty, which the second run below sets apart from
        // the kind itself.
        for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
            SCOPED_TRACE(c.tab);
            clickTab(d, c.tab);
            QMenu* menu = popupOn(d, 0);
            ASSERT_EQ(menu, d.PopupMenu1);
            EXPECT_EQ(d.MakeCenaObrazItem1->isEnabled(), c.enabled);
            // An open popup takes the mouse input, so it has to be closed before the next tab can
            // be clicked.
            menu->close();
        }
        EXPECT_EQ(column(d, 1), QStringList({QString()})) << "one empty row";
        keyTo(d, Qt::Key_Escape);
    });
    // The same tab 2, now with the pump in the list: the item becomes enabled, so it depends on
    // the row and not on the tab number.
    show(kList, 1, [&](Dialog& d) {
        clickTab(d, 2);
        ASSERT_NE(popupOn(d, 0), nullptr);
        EXPECT_TRUE(d.MakeCenaObrazItem1->isEnabled()) << "equipment is a material";
        d.PopupMenu1->close();
        keyTo(d, Qt::Key_Escape);
    });
}

TEST_F(ProchieResursDialog, ThreeRowsConfirmedAreThreeRecordsInGridOrder)
{
    std::vector<Resurs> chosen;
    // The question comes up inside the script, at the click on the menu item, so its answer is
    // queued before the dialog is run.
    ui.messages.expect(u8("Сделать ресурсы ценообразующими?"), ui::MsgResult::Yes);
    const int result = show(
        kList, 1,
        [&](Dialog& d) {
            clickOn(d.StringGrid1->viewport(), cell(d, 0));
            // Shift extends the selection from row 0 to row 2. The right click that follows lands
            // inside the selection and must not reduce it to one row, or fewer than three records
            // would come back.
            clickOn(d.StringGrid1->viewport(), cell(d, 2), Qt::ShiftModifier);
            ASSERT_NE(popupOn(d, 2), nullptr);
            // No closing key follows, because the Yes answer ends the dialog by itself with mrYes.
            EXPECT_TRUE(clickMenuItem(d.PopupMenu1, d.MakeCenaObrazItem1));
        },
        &chosen);
    EXPECT_EQ(result, Dialog::mrYes);
    ASSERT_EQ(chosen.size(), 3u);
    const char* const expected[][2] = {{"С101-0001", "1.5"}, {"С101-0002", "2"}, {"С101-0003", "3.25"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chosen[i].kod, u8(expected[i][0]));
        EXPECT_EQ(chosen[i].rash, QLatin1String(expected[i][1]));
        EXPECT_TRUE(chosen[i].naim.isEmpty()) << "only the code and the consumption";
    }
}

TEST_F(ProchieResursDialog, AnswersOtherThanYesKeepTheDialogOpenWithNothingChosen)
{
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        SCOPED_TRACE(int(answer));
        std::vector<Resurs> chosen;
        // With one row selected the question names its code; row 1 of the materials is С101-0002.
        // Several rows get the plural wording without codes.
        ui.messages.expect(u8("Сделать ресурс С101-0002 ценообразующим?"), answer);
        const int result = show(
            kList, 1,
            [&](Dialog& d) {
                ASSERT_NE(popupOn(d, 1), nullptr);
                EXPECT_TRUE(clickMenuItem(d.PopupMenu1, d.MakeCenaObrazItem1));
                QApplication::processEvents();
                // The refusal must leave the dialog up. The Rejected result below therefore comes
                // from Esc and not from the answer.
                EXPECT_TRUE(d.isVisible());
                keyTo(d, Qt::Key_Escape);
            },
            &chosen);
        EXPECT_EQ(result, int(QDialog::Rejected));
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(ProchieResursDialog, ARewriteThroughTheDialogIsOneUndoStep)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    // The undo folder is placed under the test's own root and the undo menu item is ticked before
    // InstallUndo runs, so the rewrite below is recorded.
    copyPaste.UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const QByteArray before = prochieBytes();
    ASSERT_FALSE(before.isEmpty());
    // Cement, crane and sand: kinds 0, 1, 0. The mixed order shows below that the rows are stored
    // as given, with the crane still at index 1, and are not grouped by kind.
    const std::vector<Resurs> three(kList.begin(), kList.begin() + 3);
    {
        Dialog dialog(*form);
        ASSERT_TRUE(dialog.StoreProchieResurs(key, three));
    }
    std::vector<Resurs> stored;
    TProchieResurs(openBase()).LoadProchieResurs(key, stored);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[1].kod, u8("х91-0001"));
    // Replacing the norm's rows with three new ones must leave a single snapshot, so one undo
    // brings back the earlier file byte for byte.
    EXPECT_EQ(undo.ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.text(QStringLiteral("UndoItem1")), u8("Отменить: Прочие ресурсы"));
    undo.UndoItem1Click();
    EXPECT_EQ(prochieBytes(), before);
    dbf::stopChangeLog();
    copyPaste.UndoState.Logs.clear();
    copyPaste.UndoState.WalkLog.reset();
}

TEST_F(ProchieResursDialog, EveryFailedWriteOfARewriteLeavesTheBaseAsItWas)
{
    // Which messages appear depends on the write that fails, so they are let through instead of
    // being listed one by one.
    ui.messages.onUnexpected = [](const QString&) {};
    const std::vector<Resurs> three(kList.begin(), kList.begin() + 3);
    // The helper gets a way to read the base's files and the action to repeat. Each attempt
    // reopens on the norm first, so it doesn't build on what the previous attempt left in memory;
    // a failed reopen counts as a failed attempt, like a failed store.
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       if (!reopenOn(normKey))
                                           return false;
                                       return Dialog(*form).StoreProchieResurs(key, three);
                                   });
}

} // namespace
