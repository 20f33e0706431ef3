// The work-duration dialog, the crew dialog and the profession dialog driven
// as a person drives them (keys and clicks, the modal runner, the scripted
// boxes) on the crews of a generated base.

#include "attributes/ui/TJobTimeDialog1.h"
#include "attributes/SideTablesFixture.h"
#include "attributes/TJobTime.h"
#include "attributes/ui/NormAttributeItems.h"
#include "attributes/ui/TProfessiaDialog1.h"
#include "attributes/ui/TSostavZvenaDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/TInputBoxDialog1.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace testing_support;

namespace {

// One row of the crew table, held as the bytes read from its fields, so a comparison also tells
// "1" from "1.0".
struct Member {
    QByteArray kod, prof, kol, udelVes;
    bool operator==(const Member&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints a failed comparison as
    // 1|001|2|0.4 instead of a dump of bytes.
    friend void PrintTo(const Member& m, std::ostream* os)
    {
        *os << m.kod.toStdString() << '|' << m.prof.toStdString() << '|' << m.kol.toStdString() << '|'
            << m.udelVes.toStdString();
    }
};

// The dialogs nest, and so do the scripts: run() shows the work-duration dialog, crewDialog()
// opens the crew dialog from it and professionDialog() opens the profession dialog from that.
// Afterwards the tests read the tables back through members(), jobTime() and profOf(), and check
// how many changes ChangeCount has recorded.
class JobTimeDialog : public SideTablesFixture {
protected:
    void SetUp() override
    {
        SideTablesFixture::SetUp();
        form = MakeTForm1(root + QStringLiteral("/bin"));
        // Both pointers lead into the form, so they are valid until TearDown resets it.
        state = &PartOf<MainWindowState>(*form);
        sbornik = &PartOf<SbornikState>(*form);
        state->Base.SetFolders(folder, root + QStringLiteral("/NB"));
        // A box that no test expected fails the test. The tests that make writes fail replace this
        // handler, because boxes are normal there.
        widgets.messages.onUnexpected = [](const QString& box) { ADD_FAILURE() << box.toStdString(); };
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm) {
                // The key is cut by position into one character and three groups of three:
                // A001002003 would give A, 001, 002 and 003.
                stored = {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
                break;
            }
        // The same position except for its last part, which gives a key that has no row in the
        // work-duration table.
        other = stored;
        other.poz = "zz ";
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down.
        form.reset();
        SideTablesFixture::TearDown();
    }

    QString crews() const { return folder + QStringLiteral("/Zveno/"); }
    QString path(schema::TableId id) const { return TJobTime::FileName(crews(), id); }

    // The work-duration dialog for a position with a labour; `script` drives
    // it, then "Отменить" closes it unless the script did.
    int run(const PositionKey& key, long double trud, const std::function<void(TJobTimeDialog1&)>& script)
    {
        TJobTimeDialog1 dialog(*form);
        dialog.SetNorma(QStringLiteral("Е01-01-001-01"), key, crews(), trud);
        widgets.dialogs.expect(QStringLiteral("TJobTimeDialog1"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            script(dialog);
            // A script that wants the changes stored has to press OK or Enter itself; otherwise
            // the dialog is cancelled here.
            if (d.isVisible())
                clickOn(dialog.CancelButton1);
            return d.result();
        });
        const int result = ui::execDialog(dialog);
        // A nested dialog or box that was expected and never appeared stays pending, so these two
        // checks catch a command that did nothing.
        EXPECT_EQ(widgets.dialogs.pending(), 0);
        EXPECT_EQ(widgets.messages.pending(), 0);
        return result;
    }

    // The crew dialog, opened from the work-duration dialog's "...".
    void crewDialog(TJobTimeDialog1& d, const std::function<void(TSostavZvenaDialog1&)>& script)
    {
        // The expectation comes before the click, since the click opens the dialog modally and
        // returns after it has closed.
        widgets.dialogs.expect(QStringLiteral("TSostavZvenaDialog1"), [&](QDialog& z) {
            auto& dialog = static_cast<TSostavZvenaDialog1&>(z);
            EXPECT_TRUE(showActive(z));
            QApplication::processEvents();
            script(dialog);
            // As in run(), a script that does not press OK ends in a cancel, so a crew merely
            // selected in the list is not taken over.
            if (z.isVisible())
                clickOn(dialog.CancelButton1);
            return z.result();
        });
        clickOn(d.SelectKodZvenaSpeedButton1);
        // The outer dialog is made active again so that the keys a script sends next go to it and
        // not to the closed one.
        EXPECT_TRUE(showActive(d));
    }

    // The profession dialog, opened by "Редактировать" on the current member.
    void professionDialog(TSostavZvenaDialog1& z, const std::function<void(TProfessiaDialog1&)>& script)
    {
        // Unlike crewDialog(), this does not close the dialog, so each script has to leave it by
        // OK, Cancel or Enter.
        widgets.dialogs.expect(QStringLiteral("TProfessiaDialog1"), [&](QDialog& p) {
            EXPECT_TRUE(showActive(p));
            QApplication::processEvents();
            script(static_cast<TProfessiaDialog1&>(p));
            return p.result();
        });
        clickOn(z.EditNameSpeedButton1);
        EXPECT_TRUE(showActive(z));
    }

    // Queues one answer for the code box without opening it. The box appears when a crew is added,
    // and several calls made beforehand answer successive boxes in their order.
    void inputCode(const QString& text)
    {
        widgets.dialogs.expect(QStringLiteral("TInputBoxDialog1"), [text](QDialog& d) {
            auto& box = static_cast<TInputBoxDialog1&>(d);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Добавление кода звена"));
            // The text is set and the button clicked directly on the widgets, with no simulated
            // window input.
            box.Edit1->setText(text);
            box.OkButton1->click();
            return box.result();
        });
    }

    static void selectCrew(TSostavZvenaDialog1& z, const QString& code)
    {
        const auto found = z.ListBox1->findItems(code, Qt::MatchExactly);
        // The assertion leaves this helper alone: the calling script goes on after a failure, with
        // the earlier selection still in place.
        ASSERT_EQ(found.size(), 1);
        clickOn(z.ListBox1->viewport(), z.ListBox1->visualItemRect(found[0]).center());
    }
    static void selectMember(TSostavZvenaDialog1& z, int row)
    {
        // The row is found through its first cell, so that cell must have an item, even if its
        // text is empty.
        clickOn(z.DBGrid1->viewport(), z.DBGrid1->visualItemRect(z.DBGrid1->item(row, 0)).center());
    }

    // A cell without an item reads as an empty string. One blank row therefore gives a list with
    // one empty string, which the tests compare with.
    static QStringList column(const QTableWidget* grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
        return out;
    }
    static QStringList codes(const TSostavZvenaDialog1& z)
    {
        QStringList out;
        for (int i = 0; i < z.ListBox1->count(); ++i)
            out << z.ListBox1->item(i)->text();
        return out;
    }
    // Yellow marks a final value that differs from the calculated one while a crew is chosen.
    static bool yellow(const TJobTimeDialog1& d)
    {
        return d.AllTimeEdit1->palette().color(QPalette::Base) == QColor(Qt::yellow);
    }

    // The rows come in the order the table yields them, with the crews mixed. A table that does
    // not open gives an empty list, just as one without rows does.
    std::vector<Member> members() const
    {
        std::vector<Member> out;
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, path(schema::TableId::Zveno), 0))
            return out;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back({t->FieldByName("KOD_ZVENA").AsString(), t->FieldByName("ID_PROF").AsString(),
                           t->FieldByName("KOL").AsString(), t->FieldByName("UDEL_VES").AsString()});
        return out;
    }
    // KOD_ZVENA and ALL_TIME of a position's row; nothing when it has none.
    std::optional<std::pair<QByteArray, QByteArray>> jobTime(const PositionKey& key) const
    {
        // The search needs the table opened with this index. A successful search leaves the table
        // on the row found, which the fields are then read from.
        WDbfFile::TablePtr t = TJobTime::OpenTable(crews(), schema::TableId::JobTime, "TSTP_IND");
        if (!t || !TJobTime::FindJobTime(*t, key))
            return std::nullopt;
        return std::pair{t->FieldByName("KOD_ZVENA").AsString(), t->FieldByName("ALL_TIME").AsString()};
    }
    // Names are compared without surrounding spaces but with their letter case, and the first
    // match wins. An empty result means there is no such profession, which is how the tests check
    // a deletion.
    QByteArray profOf(const QString& name) const
    {
        WDbfFile::TablePtr t;
        if (WDbfFile().Open(t, path(schema::TableId::Prof), 0))
            for (t->First(); !t->Eof(); t->Next())
                if (t->FieldByName("NAIM").AsText().trimmed() == name)
                    return t->FieldByName("ID_PROF").AsString();
        return {};
    }

    ScopedScriptedWidgets widgets;
    TForm1Ptr form;
    MainWindowState* state = nullptr;
    SbornikState* sbornik = nullptr;
    // The generated base has a row for stored, with crew 1 and the final value 2.5; for other it
    // has none.
    PositionKey stored, other;
};

TEST_F(JobTimeDialog, StoredCrewShowsItsMembersWorkersAndDurations)
{
    run(stored, 12.5L, [&](TJobTimeDialog1& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Продолжительность работы норматива Е01-01-001-01"));
        EXPECT_EQ(d.KodZvenaPanel1->text(), QStringLiteral("1"));
        EXPECT_EQ(column(d.StringGrid1, 0),
                  (QStringList{QStringLiteral("Монтажник"), QStringLiteral("Машинист крана")}));
        EXPECT_EQ(column(d.StringGrid1, 1), (QStringList{"2", "3"}));
        // The workers of the crew are added up, 2 + 3 = 5, and the labour is divided by them: 12.5
        // / 5 = 2.50.
        EXPECT_EQ(d.KolPanel1->text(), QStringLiteral("5"));
        EXPECT_EQ(d.Trud2Panel1->text(), QStringLiteral("12.50"));
        EXPECT_EQ(d.CalcTimePanel1->text(), QStringLiteral("2.50"));
        // The final value is shown as it was stored, without the second decimal that the
        // calculated values get.
        EXPECT_EQ(d.AllTimeEdit1->text(), QStringLiteral("2.5")) << "the stored value";
        EXPECT_FALSE(yellow(d));
        // The copy of the calculated value, then a value of its own.
        clickOn(d.AllTimeEdit1);
        // Selecting everything first makes the typed digits replace the old value instead of being
        // inserted into it.
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("3"));
        EXPECT_TRUE(yellow(d));
        clickOn(d.PerenosSpeedButton1);
        // The button copies the calculated text, decimals included, over the 3 typed before, and
        // with the values equal the yellow goes.
        EXPECT_EQ(d.AllTimeEdit1->text(), QStringLiteral("2.50"));
        EXPECT_FALSE(yellow(d));
    });
}

TEST_F(JobTimeDialog, PositionWithoutARowIsEmptyAndOkAppendsOne)
{
    EXPECT_EQ(run(other, 12.5L,
                  [&](TJobTimeDialog1& d) {
                      EXPECT_EQ(d.KodZvenaPanel1->text(), QString());
                      EXPECT_EQ(column(d.StringGrid1, 0), QStringList{QString()});
                      EXPECT_EQ(d.KolPanel1->text(), QString());
                      EXPECT_EQ(d.CalcTimePanel1->text(), QString());
                      EXPECT_EQ(d.AllTimeEdit1->text(), QString());
                      clickOn(d.OkButton1);
                  }),
              QDialog::Accepted);
    // OK stores a row even when nothing was entered: both fields are empty, but the row exists, so
    // the result is a pair and not nothing.
    EXPECT_EQ(jobTime(other), (std::pair<QByteArray, QByteArray>{"", ""}));
    EXPECT_EQ(state->ChangeCount, 1);
}

TEST_F(JobTimeDialog, CommaTypedIsAPointAndEnterStores)
{
    EXPECT_EQ(run(stored, 12.5L,
                  [&](TJobTimeDialog1& d) {
                      clickOn(d.AllTimeEdit1);
                      pressKey(Qt::Key_A, Qt::ControlModifier);
                      typeText(QStringLiteral("1,5"));
                      // The comma is already a point in the field, before anything is stored.
                      EXPECT_EQ(d.AllTimeEdit1->text(), QStringLiteral("1.5"));
                      pressKey(Qt::Key_Return);
                  }),
              QDialog::Accepted);
    EXPECT_EQ(jobTime(stored), (std::pair<QByteArray, QByteArray>{"1", "1.5"}));
}

TEST_F(JobTimeDialog, ColourTellsAFinalValueApartFromTheCalculatedOne)
{
    // Stored 2.5 against 10 / 5 = 2.00.
    run(stored, 10, [&](TJobTimeDialog1& d) {
        EXPECT_EQ(d.CalcTimePanel1->text(), QStringLiteral("2.00"));
        EXPECT_TRUE(yellow(d));
        clickOn(d.AllTimeEdit1);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        // The difference from 2.00 is 1e-9 here, which counts as equal. The 2.00000002 typed
        // further down is 2e-8 away and counts as different.
        typeText(QStringLiteral("2.000000001"));
        EXPECT_FALSE(yellow(d)) << "within 1e-8";
        typeText(QStringLiteral("5"));
        clickOn(d.AllTimeEdit1);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("2.00000002"));
        EXPECT_TRUE(yellow(d));
        // Without a crew the window colour, whatever the values.
        clickOn(d.DeleteKodZvenaSpeedButton1);
        EXPECT_EQ(d.KodZvenaPanel1->text(), QString());
        EXPECT_FALSE(yellow(d));
    });
}

TEST_F(JobTimeDialog, CrewRemovedAndOkStoresAnEmptyCrewAndTheShownValue)
{
    run(stored, 12.5L, [&](TJobTimeDialog1& d) {
        clickOn(d.DeleteKodZvenaSpeedButton1);
        EXPECT_EQ(d.KolPanel1->text(), QString());
        EXPECT_EQ(d.CalcTimePanel1->text(), QString());
        // Removing the crew clears what was calculated from it but leaves the final value, which
        // OK then stores beside an empty crew code.
        EXPECT_EQ(d.AllTimeEdit1->text(), QStringLiteral("2.5"));
        clickOn(d.OkButton1);
    });
    EXPECT_EQ(jobTime(stored), (std::pair<QByteArray, QByteArray>{"", "2.5"}));
}

TEST_F(JobTimeDialog, AnotherCrewResetsTheFinalValue)
{
    run(other, 12.5L, [&](TJobTimeDialog1& d) {
        clickOn(d.AllTimeEdit1);
        typeText(QStringLiteral("9"));
        // The position has no crew yet, so the dialog opens with an empty code that matches
        // nothing in the list.
        crewDialog(d, [&](TSostavZvenaDialog1& z) {
            EXPECT_EQ(codes(z), (QStringList{"1", "2"}));
            EXPECT_EQ(z.ListBox1->currentRow(), 0) << "a code not in the list selects the first";
            selectCrew(z, QStringLiteral("2"));
            EXPECT_EQ(column(z.DBGrid1, 0), QStringList{QStringLiteral("Электросварщик")});
            clickOn(z.OkButton1);
        });
        EXPECT_EQ(d.KodZvenaPanel1->text(), QStringLiteral("2"));
        EXPECT_EQ(d.KolPanel1->text(), QStringLiteral("1"));
        // Crew 2 has a single worker, so the whole labour is its duration: 12.5 / 1 = 12.50. The
        // final value takes it over in place of the typed 9 and is stored as 12.5.
        EXPECT_EQ(d.CalcTimePanel1->text(), QStringLiteral("12.50"));
        EXPECT_EQ(d.AllTimeEdit1->text(), QStringLiteral("12.50")) << "what was typed is gone";
        clickOn(d.OkButton1);
    });
    EXPECT_EQ(jobTime(other), (std::pair<QByteArray, QByteArray>{"2", "12.5"}));
}

TEST_F(JobTimeDialog, CancelAndEscLeaveEveryFileByteForByte)
{
    // The snapshot covers the files' contents, so a table rewritten with other bytes would be
    // noticed even if its rows read the same.
    const FileBytes before = files();
    for (bool esc : {false, true}) {
        SCOPED_TRACE(esc);
        EXPECT_EQ(run(stored, 12.5L,
                      [&](TJobTimeDialog1& d) {
                          clickOn(d.AllTimeEdit1);
                          typeText(QStringLiteral("7"));
                          // The crew is selected but OK is not pressed, so crewDialog() cancels
                          // and the work-duration dialog keeps crew 1.
                          crewDialog(d, [&](TSostavZvenaDialog1& z) { selectCrew(z, QStringLiteral("2")); });
                          EXPECT_EQ(d.KodZvenaPanel1->text(), QStringLiteral("1")) << "the crew dialog's Cancel";
                          // In the other pass the dialog is left open and run() presses its Cancel
                          // button, so both ways out are covered.
                          if (esc)
                              pressKey(Qt::Key_Escape);
                      }),
                  QDialog::Rejected);
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(state->ChangeCount, 0);
}

TEST_F(JobTimeDialog, BaseWithoutACrewFolderGetsItOnFirstShowing)
{
    // The stored row goes with the folder, which is why a position that had crew 1 now shows no
    // crew.
    QDir(crews()).removeRecursively();
    run(stored, 12.5L, [&](TJobTimeDialog1& d) { EXPECT_EQ(d.KodZvenaPanel1->text(), QString()); });
    EXPECT_TRUE(QFileInfo(path(schema::TableId::JobTime)).isFile());
    EXPECT_TRUE(QFileInfo(path(schema::TableId::Zveno)).isFile());
    // Showing the work-duration dialog creates the two tables checked above but not the one of
    // professions.
    EXPECT_FALSE(QFileInfo(path(schema::TableId::Prof)).isFile());
}

TEST_F(JobTimeDialog, CrewsAreAddedOnceAndDeletedToTheCrewAbove)
{
    run(other, 12.5L, [&](TJobTimeDialog1& d) {
        crewDialog(d, [&](TSostavZvenaDialog1& z) {
            // An empty code and a code that exists bring the box back.
            inputCode(QStringLiteral("  "));
            inputCode(QStringLiteral("2"));
            widgets.messages.expect(QStringLiteral("Код звена \"2\" уже существует в справочнике."), ui::MsgResult::Ok);
            inputCode(QStringLiteral(" 3 "));
            clickOn(z.ListBox1);
            // One press of Insert uses up all three answers: the blank one and the existing code 2
            // each bring the box back, and " 3 " is accepted with its spaces removed.
            pressKey(Qt::Key_Insert);
            EXPECT_EQ(codes(z), (QStringList{"1", "2", "3"}));
            EXPECT_EQ(z.ListBox1->currentItem()->text(), QStringLiteral("3"));
            EXPECT_EQ(column(z.DBGrid1, 0), QStringList{QString()}) << "one row with the code alone";
            // Deleting any but the first selects the crew above; the first, the new first.
            widgets.messages.expect(QStringLiteral("Удалить звено \"2\"?"), ui::MsgResult::No);
            selectCrew(z, QStringLiteral("2"));
            pressKey(Qt::Key_Delete);
            EXPECT_EQ(codes(z).size(), 3);
            widgets.messages.expect(QStringLiteral("Удалить звено \"2\"?"), ui::MsgResult::Yes);
            pressKey(Qt::Key_Delete);
            // The crew above the deleted 2 is 1, so 1 becomes current. Deleting 1, the first, then
            // makes 3 current.
            EXPECT_EQ(codes(z), (QStringList{"1", "3"}));
            EXPECT_EQ(z.ListBox1->currentItem()->text(), QStringLiteral("1"));
            widgets.messages.expect(QStringLiteral("Удалить звено \"1\"?"), ui::MsgResult::Yes);
            pressKey(Qt::Key_Delete);
            EXPECT_EQ(codes(z), QStringList{"3"});
            EXPECT_EQ(z.ListBox1->currentItem()->text(), QStringLiteral("3"));
            widgets.messages.expect(QStringLiteral("Удалить звено \"3\"?"), ui::MsgResult::Yes);
            pressKey(Qt::Key_Delete);
            EXPECT_TRUE(codes(z).isEmpty());
            // Without a crew there is nothing to choose, delete or add a member to, so these
            // buttons are disabled.
            EXPECT_FALSE(z.OkButton1->isEnabled());
            EXPECT_FALSE(z.DeleteZvenoSpeedButton1->isEnabled());
            EXPECT_FALSE(z.AddNameSpeedButton1->isEnabled());
        });
    });
    // The crew dialog was left by Cancel, and yet the crews are gone: adding and deleting are
    // written at once and do not wait for OK.
    EXPECT_TRUE(members().empty());
    // One crew added and three deleted make four; the deletion answered No is not counted.
    EXPECT_EQ(state->ChangeCount, 4);
}

TEST_F(JobTimeDialog, MembersAreAddedEditedAndDeleted)
{
    run(stored, 12.5L, [&](TJobTimeDialog1& d) {
        crewDialog(d, [&](TSostavZvenaDialog1& z) {
            EXPECT_EQ(z.ListBox1->currentItem()->text(), QStringLiteral("1"));
            clickOn(z.AddNameSpeedButton1);
            EXPECT_EQ(column(z.DBGrid1, 0).size(), 3);
            // The new blank row is made current, so the profession dialog opened next edits this
            // member without a selection.
            EXPECT_EQ(z.DBGrid1->currentRow(), 2);
            // A name that exists in another letter case takes its profession.
            professionDialog(z, [&](TProfessiaDialog1& p) {
                EXPECT_EQ(p.NameComboBox1->currentText(), QString());
                // The text goes in without a click because the name has the focus at the start.
                // Enter then leads to the number of workers, from there to the share, and accepts
                // the dialog at the last field.
                typeText(QStringLiteral("  ЭЛЕКТРОСВАРЩИК "));
                pressKey(Qt::Key_Return);
                typeText(QStringLiteral("1,5"));
                EXPECT_EQ(p.KolEdit1->text(), QStringLiteral("1.5"));
                pressKey(Qt::Key_Return);
                typeText(QStringLiteral("0.2"));
                pressKey(Qt::Key_Return);
            });
            // The member shows the name as the table spells it, not as it was typed.
            EXPECT_EQ(column(z.DBGrid1, 0).value(2), QStringLiteral("Электросварщик"));
            // A new name takes the smallest free key; an empty one keeps the profession.
            professionDialog(z, [&](TProfessiaDialog1& p) {
                pressKey(Qt::Key_A, Qt::ControlModifier);
                typeText(QStringLiteral("Бетонщик"));
                clickOn(p.OkButton1);
            });
            professionDialog(z, [&](TProfessiaDialog1& p) {
                EXPECT_EQ(p.NameComboBox1->currentText(), QStringLiteral("Бетонщик"));
                // The name is emptied and just the number of workers changed. The member still
                // shows Бетонщик afterwards, now with 4 workers.
                pressKey(Qt::Key_A, Qt::ControlModifier);
                pressKey(Qt::Key_Delete);
                clickOn(p.KolEdit1);
                pressKey(Qt::Key_A, Qt::ControlModifier);
                typeText(QStringLiteral("4"));
                clickOn(p.OkButton1);
            });
            EXPECT_EQ(column(z.DBGrid1, 0).value(2), QStringLiteral("Бетонщик"));
            EXPECT_EQ(column(z.DBGrid1, 1).value(2), QStringLiteral("4"));
            widgets.messages.expect(QStringLiteral("Удалить \"Машинист крана\"?"), ui::MsgResult::Yes);
            selectMember(z, 1);
            pressKey(Qt::Key_Delete);
            EXPECT_EQ(column(z.DBGrid1, 0), (QStringList{QStringLiteral("Монтажник"), QStringLiteral("Бетонщик")}));
            clickOn(z.OkButton1);
        });
        // The deleted member's 3 workers are gone, and the remaining ones are 2 + 4 = 6.
        EXPECT_EQ(d.KolPanel1->text(), QStringLiteral("6"));
        // Cancelling the work-duration dialog does not take back the changes to the crew, as the
        // table checks below show.
        clickOn(d.CancelButton1);
    });
    // Keys 001 to 003 belong to the professions of the base, so the new one gets 004.
    EXPECT_EQ(profOf(QStringLiteral("Бетонщик")), "004");
    // The new member follows the row of crew 2 because it was added at the end of the table. Its
    // share 0.2 comes from the first edit and survived the two later ones.
    const std::vector<Member> want = {{"1", "001", "2", "0.4"}, {"2", "003", "1", "1"}, {"1", "004", "4", "0.2"}};
    EXPECT_EQ(members(), want) << "the deleted member packed away";
    EXPECT_EQ(state->ChangeCount, 6) << "the member, two edits with a new profession, the deletion";
}

TEST_F(JobTimeDialog, NewMemberIsEmptyAndAskedAboutWithEmptyQuotes)
{
    run(other, 0, [&](TJobTimeDialog1& d) {
        crewDialog(d, [&](TSostavZvenaDialog1& z) {
            selectCrew(z, QStringLiteral("2"));
            // The click moves the focus to the grid of members. Insert pressed in the list of
            // crews would ask for a new crew instead.
            clickOn(z.DBGrid1->viewport());
            pressKey(Qt::Key_Insert);
            EXPECT_EQ(column(z.DBGrid1, 0), (QStringList{QStringLiteral("Электросварщик"), QString()}));
            EXPECT_EQ(column(z.DBGrid1, 1), (QStringList{"1", QString()}));
            // The new member has no profession, so the question has no name to show between its
            // quotes. Cancel keeps the row.
            widgets.messages.expect(QStringLiteral("Удалить \"\"?"), ui::MsgResult::Cancel);
            pressKey(Qt::Key_Delete);
            EXPECT_EQ(z.DBGrid1->rowCount(), 2);
        });
    });
}

TEST_F(JobTimeDialog, DeletedProfessionLeavesItsMembersWithoutAName)
{
    run(stored, 12.5L, [&](TJobTimeDialog1& d) {
        crewDialog(d, [&](TSostavZvenaDialog1& z) {
            selectMember(z, 0);
            professionDialog(z, [&](TProfessiaDialog1& p) {
                EXPECT_EQ(p.NameComboBox1->currentText(), QStringLiteral("Монтажник"));
                p.NameComboBox1->setCurrentIndex(1); // "Монтажник" in name order
                widgets.messages.expect(QStringLiteral("Удалить \"Монтажник\"?"), ui::MsgResult::Yes);
                clickOn(p.DeleteProfSpeedButton1);
                EXPECT_EQ(p.NameComboBox1->count(), 2);
                // Deleting the second of three names moves the third into its place, and the
                // selection stays on that index.
                EXPECT_EQ(p.NameComboBox1->currentText(), QStringLiteral("Электросварщик")) << "the same place";
                clickOn(p.CancelButton1);
            });
            // The profession was deleted at once, so leaving its dialog by Cancel does not bring
            // it back, and the member is listed without a name.
            EXPECT_EQ(column(z.DBGrid1, 0), (QStringList{QString(), QStringLiteral("Машинист крана")}));
            clickOn(z.OkButton1);
        });
        EXPECT_EQ(column(d.StringGrid1, 0), (QStringList{QString(), QStringLiteral("Машинист крана")}));
    });
    EXPECT_EQ(profOf(QStringLiteral("Монтажник")), QByteArray());
    // The deletion touches the table of professions alone. The member still holds 001, a key that
    // no longer leads to a name.
    EXPECT_EQ(members().front().prof, "001") << "the member keeps the key";
}

// Each command of the dialogs with its writes failed in turn, on the dialog
// that shows it: the files stay as they were.
TEST_F(JobTimeDialog, EachWriteOfEachCommandFailedInTurn)
{
    struct Case {
        const char* name;
        std::function<void(TSostavZvenaDialog1&)> act; // null: "Принять" of the work duration
    };
    const Case cases[] = {
        {"save", nullptr},
        {"add crew",
         [this](TSostavZvenaDialog1& z) {
             inputCode(QStringLiteral("9"));
             clickOn(z.AddZvenoSpeedButton1);
         }},
        {"delete crew",
         [this](TSostavZvenaDialog1& z) {
             widgets.messages.expect(QStringLiteral("Удалить звено"), ui::MsgResult::Yes);
             clickOn(z.DeleteZvenoSpeedButton1);
         }},
        {"add member", [](TSostavZvenaDialog1& z) { clickOn(z.AddNameSpeedButton1); }},
        {"edit member",
         [this](TSostavZvenaDialog1& z) {
             professionDialog(z, [](TProfessiaDialog1& p) {
                 pressKey(Qt::Key_A, Qt::ControlModifier);
                 // The name exists in the base with a capital letter, so the edit uses that
                 // profession and does not add a new one.
                 typeText(QStringLiteral("монтажник"));
                 clickOn(p.KolEdit1);
                 pressKey(Qt::Key_A, Qt::ControlModifier);
                 typeText(QStringLiteral("7"));
                 clickOn(p.OkButton1);
                 // After a failed write the dialog can still be open. It has to be closed here, or
                 // the click that opened it would not return and the next attempt could not start.
                 if (p.isVisible())
                     clickOn(p.CancelButton1);
             });
         }},
        {"delete member",
         [this](TSostavZvenaDialog1& z) {
             widgets.messages.expect(QStringLiteral("Удалить"), ui::MsgResult::Yes);
             clickOn(z.DeleteNameSpeedButton1);
         }},
    };
    // Here the boxes are a normal consequence of the failed writes, so the handler that fails the
    // test on them is replaced.
    widgets.messages.onUnexpected = [](const QString&) {}; // the failures' boxes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wraps one command for failEachWrite, which gets a way to read the files and a callback
        // that runs the command and tells whether the files changed.
        auto attempt = [&](const std::function<void()>& act) {
            failEachWrite([&] { return files(); },
                          [&] {
                              // The snapshot is taken anew for each attempt, so the answer
                              // concerns this attempt and not what earlier ones did.
                              const FileBytes before = files();
                              act();
                              return files() != before;
                          });
        };
        // The base is not restored between cases, so each one works on what the cases before it
        // left behind.
        run(stored, 12.5L, [&](TJobTimeDialog1& d) {
            if (!c.act)
                attempt([&] { clickOn(d.OkButton1); });
            else
                crewDialog(d, [&](TSostavZvenaDialog1& z) {
                    // The edit and the deletion act on the current member, so one is selected
                    // before the attempts begin.
                    selectMember(z, 0);
                    attempt([&] { c.act(z); });
                });
        });
    }
}

// The profession dialog's own writes, on the dialog shown by itself.
TEST_F(JobTimeDialog, EachWriteOfTheProfessionDialogFailedInTurn)
{
    widgets.messages.onUnexpected = [](const QString&) {}; // the failures' boxes
    const std::pair<const char*, std::function<void(TProfessiaDialog1&)>> cases[] = {
        {"add",
         [](TProfessiaDialog1& p) {
             clickOn(p.NameComboBox1);
             pressKey(Qt::Key_A, Qt::ControlModifier);
             typeText(QStringLiteral("Кровельщик"));
             clickOn(p.OkButton1);
         }},
        {"delete",
         [this](TProfessiaDialog1& p) {
             widgets.messages.expect(QStringLiteral("Удалить \"Монтажник\"?"), ui::MsgResult::Yes);
             clickOn(p.DeleteProfSpeedButton1);
         }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        // Each case gets a new dialog, opened without the crew dialog around it, so the writes
        // that fail are those of the profession dialog and not of a member's edit.
        TProfessiaDialog1 dialog(*form);
        dialog.SetParams(crews(), "001", QStringLiteral("2"), 6, QStringLiteral("0.4"), 6);
        widgets.dialogs.expect(QStringLiteral("TProfessiaDialog1"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            failEachWrite([&] { return files(); },
                          [&] {
                              const FileBytes before = files();
                              // A command that succeeds can close the dialog. A further attempt
                              // then does nothing and reports unchanged files instead of sending
                              // input to a hidden window.
                              if (d.isVisible()) {
                                  // An earlier attempt may have left other text in the field. The
                                  // deletion needs Монтажник there again, and the addition starts
                                  // from the same state each time.
                                  dialog.NameComboBox1->setEditText(QStringLiteral("Монтажник"));
                                  act(dialog);
                              }
                              return files() != before;
                          });
            if (d.isVisible())
                clickOn(dialog.CancelButton1);
            return d.result();
        });
        ui::execDialog(dialog);
    }
    // The attempts end with the command carried out: the new name has the next free key after 001
    // to 003, and the deleted one is no longer found.
    EXPECT_EQ(profOf(QStringLiteral("Кровельщик")), "004");
    EXPECT_EQ(profOf(QStringLiteral("Монтажник")), QByteArray());
}

} // namespace

namespace {

// The item is for the norms of the collections of the group е, ц, у, р, э,
// *, к, б, т; the page of the book by identifiers needs its selected norm.
TEST_F(JobTimeDialog, ItemFollowsTheTypeLetterOfTheCollection)
{
    // Both letter cases of Е are listed because the type letter is matched without regard to case;
    // an empty type leaves the item disabled.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"Е", true}, {u"е", true},  {u"Ц", true},  {u"*", true},
        {u"Т", true}, {u"Х", false}, {u"С", false}, {u"", false},
    };
    for (const auto& [letter, enabled] : cases) {
        SCOPED_TRACE(QString::fromUtf16(letter).toStdString());
        // The type is kept in the OEM code page, so the letter is converted before it is put into
        // the state.
        sbornik->CurSbornik.TIP = CodePage::toOem(QString::fromUtf16(letter));
        EXPECT_EQ(JobTimeItemEnabled(*form, false), enabled);
        // The second argument asks about the book by identifiers. Without that page the item stays
        // disabled even for letters that enable it otherwise.
        EXPECT_FALSE(JobTimeItemEnabled(*form, true)) << "no book by identifiers";
    }
    // No norm is selected here, so the target comes back with an empty code and an empty key.
    const JobTimeTarget none = JobTimeNorma(*form, false);
    EXPECT_TRUE(none.kod.isEmpty());
    EXPECT_TRUE(none.key.tip.isEmpty());
}

} // namespace
