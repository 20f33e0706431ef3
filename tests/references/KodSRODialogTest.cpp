// The work-kind reference on demo base G with a small Kod_SRO.dbf planted in
// the dictionaries folder, through the modal runner: the start code, the
// heading rows that cannot be applied, the search by code, the missing file,
// and "Коды видов работ (СРО)..." writing the chosen code through the real
// dialog.

#include "references/ui/TKodSRODialog1.h"

#include "copypaste/TForm1ProductCodes.h"
#include "core/TCommonDLL.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/PortTable.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "references/PlantedBook.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace testing_support;

namespace {

// Fixture that runs the modal dialog through a scripted runner: a test queues what to do with the
// dialog, then calls the port, and the queued steps run while that call is still waiting.
class KodSRODialog : public PlantedBookFixture {
protected:
    void SetUp() override
    {
        PlantedBookFixture::SetUp();
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        // The runner is installed through a free function but belongs to the fixture, so TearDown
        // has to take it out again before the member is destroyed.
        ui::installDialogs(&runner);
        dll = state().CommonDll.get();
        dop = NativePath::fromStored(state().Install.PathDop).file(u"DOP").str();
    }
    void TearDown() override
    {
        // An expectation still queued means that the dialog never came up and its checks never
        // ran, which would otherwise look like a pass.
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
        PlantedBookFixture::TearDown();
    }
    // KOD is 5 bytes: 10 characters packed, blank-padded on the right.
    QByteArray pack(const char* code) const { return dll->Upacks_u(QByteArray(code).leftJustified(10, ' ')); }
    void plant()
    {
        QDir().mkpath(dop);
        // The folder may already hold the installation's own table, which the last test reads, so
        // it is removed before the small one is made.
        QFile::remove(dop + QStringLiteral("/Kod_SRO.dbf"));
        // Rows 0 and 3 are headings, with "R" in VID and a blank code; rows 1, 2 and 4 carry 12.1,
        // 12.3 and 33. The row numbers in the tests rest on this order, and the codes rise from
        // top to bottom, as a search for the nearest one needs.
        dbf_test::makeTable(dop + QStringLiteral("/Kod_SRO.dbf"), {"KOD:C:5", "NAIM_W:C:100", "VID:C:1"},
                            {{pack(""), CodePage::toAnsi(u"Строительные работы"), "R"},
                             {pack("12.1"), CodePage::toAnsi(u"Земляные работы"), " "},
                             {pack("12.3"), CodePage::toAnsi(u"Бетонные работы"), " "},
                             {pack(""), CodePage::toAnsi(u"Монтажные работы"), "R"},
                             {pack("33"), CodePage::toAnsi(u"Монтаж оборудования"), " "}});
    }
    // The dialog through its port; `steps` act on it while it is shown.
    bool choose(const std::function<void(TKodSRODialog1&)>& steps, bool many, const QByteArray& start, QString& chosen,
                bool active = true)
    {
        // The handler holds steps by reference, which is sound because the dialog runs inside the
        // KodSRODialog call below, before choose returns.
        runner.expect(QStringLiteral("TKodSRODialog1"), [&](QDialog& d) {
            // Typed keys need an active window. A dialog that closes itself at once may be gone
            // before it becomes active, so that test passes false and only shows it.
            if (active) {
                EXPECT_TRUE(showActive(d));
            } else {
                d.show();
            }
            // Lets the events queued by showing the dialog run first, so that the steps see it
            // filled and standing on its start row.
            QApplication::processEvents();
            steps(static_cast<TKodSRODialog1&>(d));
            QApplication::processEvents();
            return d.result();
        });
        return KodSRODialogs(*form, nullptr).KodSRODialog(state().Install.PathDop, many, start, chosen);
    }
    static int row(const TKodSRODialog1& d) { return grid::CurrentRow(*d.DBGrid1); }
    static void clickRow(TKodSRODialog1& d, int r)
    {
        // Clicks the middle of the name cell in viewport coordinates, so the row has to be in view
        // for the click to reach it.
        clickOn(d.DBGrid1->viewport(), d.DBGrid1->visualRect(d.Model().index(r, 1)).center());
    }

    ui::ScriptedDialogs runner;
    const TCommonDLL* dll = nullptr;
    QString dop;
};

} // namespace

TEST_F(KodSRODialog, OpensOnTheStartCodeAndHandsBackTheCodeTrimmed)
{
    plant();
    QString chosen;
    EXPECT_TRUE(choose(
        [&](TKodSRODialog1& d) {
            EXPECT_EQ(d.OkButton1->text(), QStringLiteral("Применить к выделенным позициям НБ"));
            // The start code goes in packed and blank-padded and picks row 2; the chosen code
            // comes back as plain text without the padding.
            EXPECT_EQ(row(d), 2);
            EXPECT_EQ(grid::CellText(*d.DBGrid1, 2, 0), QStringLiteral("12.3")) << "shown without trailing blanks";
            EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("Бетонные работы"));
            EXPECT_TRUE(d.OkButton1->isEnabled());
            clickOn(d.OkButton1);
        },
        true, pack("12.3"), chosen));
    EXPECT_EQ(chosen, QStringLiteral("12.3"));
}

TEST_F(KodSRODialog, AHeadingIsShownButNotAppliedAndACodeNotThereLeavesTheFirstRow)
{
    plant();
    QString chosen;
    EXPECT_FALSE(choose(
        [&](TKodSRODialog1& d) {
            // The button's text follows the flag many: false names the current position, true, as
            // in the test above, the selected ones.
            EXPECT_EQ(d.OkButton1->text(), QStringLiteral("Применить к текущей позиции НБ"));
            EXPECT_EQ(row(d), 0) << "a start code not in the table";
            EXPECT_TRUE(d.Model().data(d.Model().index(0, 1), Qt::FontRole).value<QFont>().bold());
            EXPECT_FALSE(d.Model().data(d.Model().index(1, 1), Qt::FontRole).value<QFont>().bold());
            EXPECT_FALSE(d.OkButton1->isEnabled()) << "a heading";
            clickRow(d, 3);
            EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("Монтажные работы"));
            EXPECT_FALSE(d.OkButton1->isEnabled());
            doubleClickOn(d.DBGrid1->viewport(), d.DBGrid1->visualRect(d.Model().index(3, 1)).center());
            QApplication::processEvents();
            EXPECT_TRUE(d.isVisible()) << "a double click on a heading does nothing";
            clickRow(d, 4);
            EXPECT_TRUE(d.OkButton1->isEnabled());
            // Escape leaves the dialog without a choice although row 4 could be applied, so the
            // call returns false and chosen stays empty.
            pressKey(Qt::Key_Escape);
        },
        false, pack("99"), chosen));
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(KodSRODialog, F3AndACodeTypedGoToTheNearestCode)
{
    plant();
    QString chosen;
    EXPECT_TRUE(choose(
        [&](TKodSRODialog1& d) {
            pressKey(Qt::Key_F3);
            EXPECT_TRUE(d.FindKodEdit1->hasFocus());
            // Packed codes sort as their texts: "12.1" < "12.2" < "12.3" < "2" < "33".
            const struct {
                // "12.2" is not in the table and lands on the next greater code, 12.3 in row 2;
                // "2" sorts after 12.3 and so lands on 33 in row 4, past the heading in row 3.
                const char* typed;
                int row;
            } cases[] = {{"12.2", 2}, {"12.1", 1}, {"2", 4}, {"33", 4}};
            for (const auto& c : cases) {
                d.FindKodEdit1->clear();
                typeText(QString::fromLatin1(c.typed));
                EXPECT_EQ(row(d), c.row) << c.typed;
            }
            d.FindKodEdit1->clear();
            typeText(QStringLiteral("12.1"));
            doubleClickOn(d.DBGrid1->viewport(), d.DBGrid1->visualRect(d.Model().index(1, 1)).center());
        },
        false, QByteArray(), chosen));
    EXPECT_EQ(chosen, QStringLiteral("12.1")) << "a double click on a code chooses it";
}

TEST_F(KodSRODialog, AMissingTableSaysSoAndTheDialogClosesItself)
{
    QFile::remove(dop + QStringLiteral("/Kod_SRO.dbf"));
    ui.messages.expect(QStringLiteral("не найден"));
    // A value the dialog could not produce itself, to show that a failed call leaves the output
    // parameter alone.
    QString chosen = QStringLiteral("untouched");
    EXPECT_FALSE(choose(
        [&](TKodSRODialog1& d) {
            // The dialog closes through queued events, so the loop lets them run; the bound of 20
            // rounds keeps a dialog that stays open from hanging the test.
            for (int i = 0; i < 20 && d.isVisible(); ++i)
                QApplication::processEvents();
            EXPECT_FALSE(d.isVisible());
        },
        false, QByteArray(), chosen, false));
    EXPECT_EQ(chosen, QStringLiteral("untouched"));
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(KodSRODialog, TheMenuCommandWritesTheChosenCodeIntoTheCurrentPosition)
{
    plant();
    auto& codes = world->provide<WorkKindCodes>(std::make_unique<KodSRODialogs>(*form, nullptr));
    // Only the port for the work kinds is filled in, which is enough for hasKodSRODialog to answer
    // true.
    EditingDialogs dialogs(*form, nullptr, {nullptr, &codes, nullptr});
    ASSERT_TRUE(dialogs.hasKodSRODialog());
    dbf::Table& positions = *state().O_POZ_Table;
    ASSERT_TRUE(positions.FindField("KOD_OKP"));
    positions.First();
    // The record number is kept so that the test can come back to this position however the
    // command has moved the cursor.
    const quint32 recNo = positions.RecNo();
    // With no records selected, the command works on the current position alone.
    state().SelectedRecNos.clear();
    runner.expect(QStringLiteral("TKodSRODialog1"), [&](QDialog& d) {
        EXPECT_TRUE(showActive(d));
        auto& sro = static_cast<TKodSRODialog1&>(d);
        clickRow(sro, 4);
        clickOn(sro.OkButton1);
        return d.result();
    });
    ASSERT_TRUE(TForm1ProductCodes(*form, view).KodVidRabotItem1Click(dialogs));
    positions.GotoBookmark(dbf::Bookmark{recNo});
    // Two digits go into a byte, so the field holds twice its size in digits. "33" is padded with
    // blanks to that full width before packing, as the stored value fills the whole field.
    const int digits = 2 * positions.FieldByName("KOD_OKP").Size();
    EXPECT_EQ(positions.FieldByName("KOD_OKP").AsString(), dll->Upacks_u(QByteArray("33").leftJustified(digits, ' ')));
}

// The installation's own table, as the generator writes it: the groups of
// works as headings, each followed by its codes, in record order.
TEST_F(KodSRODialog, TheInstallationsTableListsHeadingsAndTheirCodes)
{
    // No plant() here: the dialog reads the table that came with the demo installation.
    QString chosen;
    EXPECT_TRUE(choose(
        [&](TKodSRODialog1& d) {
            ASSERT_EQ(d.Model().rowCount(), 19);
            EXPECT_EQ(row(d), 14) << "the start code";
            EXPECT_EQ(d.Memo1->toPlainText(), QStringLiteral("Монтаж подъемно-транспортного оборудования"));
            EXPECT_EQ(grid::CellText(*d.DBGrid1, 0, 0), QStringLiteral("1"));
            EXPECT_EQ(grid::CellText(*d.DBGrid1, 0, 1),
                      QStringLiteral("Геодезические работы, выполняемые на строительных площадках"));
            EXPECT_TRUE(d.Model().data(d.Model().index(0, 1), Qt::FontRole).value<QFont>().bold());
            // Headings in this table may carry a code, as "1" and "24" do, so a blank code is not
            // what marks a heading.
            EXPECT_TRUE(d.Model().data(d.Model().index(16, 1), Qt::FontRole).value<QFont>().bold())
                << "\"24\" heads the commissioning works";
            EXPECT_EQ(grid::CellText(*d.DBGrid1, 16, 1), QStringLiteral("Пусконаладочные работы"));
            // Row 17 is the first code under the heading in row 16, hence 24.1 at the end. Setting
            // the row directly needs no scrolling, and the memo has to follow this kind of move
            // too.
            grid::SetCurrentRow(*d.DBGrid1, 17);
            QApplication::processEvents();
            EXPECT_EQ(d.Memo1->toPlainText(),
                      QStringLiteral("Пусконаладочные работы подъемно-транспортного оборудования"));
            clickOn(d.OkButton1);
        },
        false, pack("23.1"), chosen));
    EXPECT_EQ(chosen, QStringLiteral("24.1"));
}
