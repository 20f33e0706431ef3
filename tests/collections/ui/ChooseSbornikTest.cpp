// Both choosers driven through the modal runner on the demo bases, and the
// command "Открыть сборник" that runs them.
#include "collections/TForm1ChooseSbornik.h"
#include "collections/ui/TSelectSbornikDialog1.h"
#include "collections/ui/TSelectTableDialog1.h"
#include "core/TCommonDLL.h"
#include "ground/RecordingView.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "platform/base/CodePage.h"
#include "support/RecordingNavigator.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

#include "GeneratedChooserBase.h"
#include "TypeKeys.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

using testing_support::TempDir;

namespace {

// Drives the collection chooser and the table chooser it opens, on generated bases of three kinds,
// and compares the key the table dialog returned with what ends up in the shared CurSbornik
// record. The walk helper scripts the nested table dialog first, then works the collection chooser
// up to its Next button; a Chosen value carries the table's key and name back. One test calls the
// walk directly. The other queues it as a scripted answer, so the open command sets it off, and
// then reads the recording navigator to see which code was listed.
struct Chosen {
    QByteArray tip, sbor, tabl;
    QString name;
};

class ChooseSbornik : public ::testing::TestWithParam<char>, public GeneratedChooserBase {
protected:
    ChooseSbornik() : GeneratedChooserBase(GetParam()) {}

    // The first construction collection's code begins so (kind "M": collection 3).
    static QString construction() { return GetParam() == 'M' ? QStringLiteral("Е3") : QStringLiteral("Е1"); }

    // The whole walk: a group, "t1" typed, F4, the second table, "Далее" in
    // both. Returns the table the table chooser handed back.
    Chosen walk(TSelectSbornikDialog1& dialog)
    {
        dialog.FormActivate();
        EXPECT_GT(dialog.ListBox1->count(), 2);
        // Moving the current row in code is not a click for Qt, so the click handler is called by
        // hand afterwards.
        dialog.ListBox1->setCurrentRow(1);
        dialog.ListBox1Click();
        EXPECT_TRUE(dialog.Kniga.IsSelectedGroupSbornik());
        EXPECT_FALSE(dialog.TableButton1->isEnabled()) << "a group has no tables";
        // Latin t shares a key with Cyrillic Е on the Russian layout, so typing t1 has to arrive
        // in the box as Е1.
        typeKeys(dialog.Edit1, GetParam() == 'M' ? QStringLiteral("t3") : QStringLiteral("t1"));
        EXPECT_EQ(dialog.Edit1->text(), construction());
        EXPECT_TRUE(dialog.Kniga.IsSelectedSbornik()) << dialog.Kniga.GetSelectedKod().toStdString();
        EXPECT_EQ(dialog.ListBox1->currentItem()->text(), dialog.Kniga.GetGroupSbornikName());
        Chosen table;
        // Queued before F4, because that key runs the table dialog at once. The result is captured
        // by reference and filled during that run, so it is complete when the walk returns it.
        ui.dialogs.expect("TSelectTableDialog1", [&table](QDialog& d) {
            auto& tables = static_cast<TSelectTableDialog1&>(d);
            EXPECT_GT(tables.Tables.RowCount(), 1);
            EXPECT_TRUE(tables.Edit1->text().endsWith(u'-'));
            QByteArray tip, sbor, tabl;
            tables.Tables.KeyOfRow(1, tip, sbor, tabl);
            const QString code = tables.Tables.Model().index(1, 1).data().toString();
            tables.Edit1->setText(code);
            EXPECT_TRUE(tables.FindTable(code));
            EXPECT_EQ(tables.Memo1->toPlainText(), tables.Tables.NameOfRow(1));
            EXPECT_FALSE(tables.Memo1->toPlainText().isEmpty());
            EXPECT_TRUE(tables.AddTableButton1->isEnabled());
            EXPECT_TRUE(tables.EditTableButton1->isEnabled());
            table.name = tables.Tables.NameOfRow(1);
            tables.NextButton1Click();
            EXPECT_FALSE(tables.Tables.IsOpen()) << "no table stays open";
            // Read after Next has closed the table, so the key must come from values kept apart
            // from the open cursor.
            tables.GetSelected(table.tip, table.sbor, table.tabl);
            EXPECT_EQ(tabl, table.tabl);
            return int(QDialog::Accepted);
        });
        QTest::keyClick(dialog.KnigaTreeView1, Qt::Key_F4);
        // Picking a table does not finish the choice: the result stays 0 until Next is pressed in
        // the collection chooser itself.
        EXPECT_EQ(dialog.ChoiceResult, 0);
        dialog.NextButton1->click();
        return table;
    }
};

TEST_P(ChooseSbornik, AGroupACodeATableAndNextChooseTheCollection)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    TSelectSbornikDialog1 dialog(form);
    // Kind "4" lists the parts of a collection as its tables: the table itself is chosen.
    const bool tables = GetParam() == '4';
    dialog.ViewTableCheckBox1->setChecked(tables);
    const Chosen table = walk(dialog);
    ASSERT_EQ(dialog.ChoiceResult, 1);
    const SbornikState::tSbornik& s = sbornik.CurSbornik;
    EXPECT_EQ(s.TIP, table.tip);
    EXPECT_EQ(s.SBOR, table.sbor);
    EXPECT_EQ(s.KodSbornika.left(2), construction());
    // For a collection code Е1 the prefix is Е1-, the form the opening command lists by.
    EXPECT_EQ(s.KodPrefix, s.KodSbornika + u'-');
    EXPECT_FALSE(s.Naim.isEmpty());
    if (tables) {
        EXPECT_EQ(s.TABL, table.tabl);
        EXPECT_EQ(s.Naim, table.name);
    } else {
        // Trimmed because a blank-padded TABL counts as no table, just like an empty one.
        EXPECT_EQ(s.TABL.trimmed(), QByteArray()) << "the collection itself";
    }
}

TEST_P(ChooseSbornik, OpenSbornikListsTheChosenCollection)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    TSelectSbornikDialog1 dialog(form);
    dialog.ViewTableCheckBox1->setChecked(GetParam() == '4');
    Chosen table;
    testing_support::ScriptedDialogs dialogs;
    // Nothing runs here: the answer is called when the command asks for a collection. It holds
    // references, so dialog and table must outlive the command.
    dialogs.sbornikAnswers.append([&] {
        table = walk(dialog);
        return dialog.ChoiceResult;
    });
    RecordingView view;
    TForm1Controls controls(form, view);
    Installation world(form, view, controls);
    SbornikChooser& chooser = InstallSbornik(world, dialogs);
    // The views above the collection choice, handed over, list what was chosen.
    testing_support::RecordingNavigator views;
    const OpeningPorts opening{views, chooser};
    // Asks the recorder again at each call, so the later count includes calls made since the first
    // check.
    const auto listed = [&views] { return views.codes(QStringLiteral("ShowSbornikPositions")); };
    TForm1ChooseSbornik(form, view, controls).OpenSbornik1Click(opening);
    ASSERT_EQ(listed().size(), 1);
    EXPECT_EQ(listed().first(), sbornik.CurSbornik.KodPrefix);
    EXPECT_EQ(sbornik.CurSbornik.SBOR, table.sbor);

    // Cancel lists nothing and keeps the record.
    const SbornikState::tSbornik kept = sbornik.CurSbornik;
    // The same dialog is activated a second time, so the -1 expected below also shows that the
    // earlier result of 1 does not linger.
    dialogs.sbornikAnswers.append([&] {
        dialog.FormActivate();
        dialog.CancelButton1->click();
        return dialog.ChoiceResult;
    });
    EXPECT_EQ(TForm1ChooseSbornik(form, view, controls).ChooseSbornik(opening), -1);
    EXPECT_EQ(listed().size(), 1);
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, kept.KodSbornika);
}

// The kind letter becomes the suffix of the test name, such as /G; GoogleTest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(DemoBases, ChooseSbornik, ::testing::Values('G', 'M', '4'),
                         [](const auto& info) { return std::string(1, info.param); });

} // namespace
