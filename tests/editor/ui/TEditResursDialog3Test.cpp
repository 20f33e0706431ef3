// The unit-rate editor on a generated demo base: OK writes the work
// composition and resolves the unit; no unit matched keeps the present code;
// a failed write keeps the dialog open and the table as it was; the edition
// is chosen in the editions dialog (double click on its label), F5 goes to it.

#include "editor/ui/TEditResursDialog3.h"

#include "core/TCommonDLL.h"
#include "domain/TSostavText.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TRedaktInfoDialog1.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "support/DemoBaseFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {

using testing_support::DemoBaseFixture;

// Checks what the unit-rate editor stores and when it may close. SetUp opens a G base, points the
// current norm at a fixed code and only then builds the dialog; stored() reads the composition
// back under that same norm, so a test sees what reached the table. The write-failure test instead
// compares the raw bytes of the file at path. The edition test installs its own dialog runner, as
// the fixture has none.
class TEditResursDialog3Test : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        PositionState& position = part<PositionState>();
        open('G');
        // A fatal failure in SetUp keeps the test body from running, so no test meets a closed
        // table or a null dialog.
        ASSERT_TRUE(state.SOSTAV_Table.Active());
        ASSERT_TRUE(state.ED_IZM_Table.Active());
        position.Normativ.TIP = QByteArray("E");
        position.Normativ.Kod = QStringLiteral("Е99-99-999-99");
        dialog = std::make_unique<TEditResursDialog3>(*form);
        path = state.SOSTAV_Table->FilePath();
    }
    QString stored()
    {
        PositionState& position = part<PositionState>();
        QString text;
        TSostavText::LoadSostavText(*part<MainWindowState>().SOSTAV_Table, position.Normativ.TIP,
                                    position.Normativ.SBOR, position.Normativ.TABL, position.Normativ.Kod, text);
        return text;
    }
    std::unique_ptr<TEditResursDialog3> dialog;
    QString path;
};

} // namespace

TEST_F(TEditResursDialog3Test, OkWritesTheTextAndResolvesTheUnit)
{
    MainWindowState& state = part<MainWindowState>();
    dialog->FormActivate();
    ASSERT_GT(dialog->ComboBox1->count(), 0);
    EXPECT_FALSE(dialog->Trud2_Edit1->isVisibleTo(dialog.get())) << "no labour edit in a G base";
    const int width =
        state.SOSTAV_Table->FieldByName(state.SOSTAV_Table->FindField("NAIM_W") ? "NAIM_W" : "NAIM").Size();
    // Two and a half field widths, so the text cannot fit in one record: a width of 60 would give
    // 60 + 60 + 30 characters. Each stretch has its own letter, so a lost or swapped piece shows.
    const QString text = QString(width, u'а') + QString(width, u'б') + QString(width / 2, u'в');
    dialog->Memo1->setPlainText(text);
    dialog->C2_Edit1->setText(QStringLiteral(" 1,25 "));
    dialog->ComboBox1->setCurrentIndex(0);
    QByteArray kei;
    dbf::Table& units = *state.ED_IZM_Table;
    // Finds the expected unit code independently of the dialog: the first record whose trimmed
    // name equals the chosen item, ignoring case.
    for (units.First(); !units.Eof(); units.Next()) {
        const QString name = (units.FindField("ED_IZ_W") ? units.FieldByName("ED_IZ_W").AsText(dbf::TextCodec::Ansi)
                                                         : units.FieldByName("ED_IZ").AsText())
                                 .trimmed();
        if (name.compare(dialog->ComboBox1->currentText(), Qt::CaseInsensitive) == 0) {
            kei = units.FieldByName("KEI").AsString();
            break;
        }
    }
    const int changes = state.ChangeCount;
    // A marker that shows the code was really replaced by OK.
    dialog->Kei = "??";
    dialog->OkButton1Click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Kei, kei);
    EXPECT_EQ(dialog->C2_Edit1->text(), QStringLiteral("1.25"));
    // The composition comes back with one blank after the last piece.
    EXPECT_EQ(stored(), text + u' ');
    // The whole save counts as one change, however many records the text took.
    EXPECT_EQ(state.ChangeCount, changes + 1);

    // No unit chosen: the present unit code stays.
    dialog->setResult(QDialog::Rejected);
    dialog->ComboBox1->setCurrentIndex(-1);
    // Another marker, which this time has to survive the press.
    dialog->Kei = "xy";
    dialog->OkButton1Click();
    EXPECT_EQ(dialog->Kei, QByteArray("xy"));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(TEditResursDialog3Test, AFailedWriteKeepsTheDialogOpen)
{
    dialog->FormActivate();
    dialog->Memo1->setPlainText(QString(300, u'ж'));
    dbf::Table& sostav = *part<MainWindowState>().SOSTAV_Table;
    const QByteArray before = testing_support::readFile(path);
    ASSERT_FALSE(before.isEmpty());
    // A failed write may bring up boxes whose texts are not the subject here, so they are let
    // through.
    ui.messages.onUnexpected = [](const QString&) {};
    // Moves the fault one step further each round until the save finishes before reaching it. With
    // a save of five steps, rounds 1 to 5 would fail and round 6 succeed.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        dialog->setResult(QDialog::Rejected);
        {
            dbf::ScopedFileSystem scope(&faulty);
            // Reopening inside the scope makes the table work through the faulty file system. The
            // fault is armed only afterwards, so opening does not use up the count.
            sostav.Close();
            sostav.Open();
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            dialog->OkButton1Click();
            // Read before Close, so that only a fault hit by the save itself counts.
            fired = faulty.fired();
            sostav.Close();
        }
        sostav.Open();
        if (!fired) {
            // Rounds 1 and 2 at least must have hit a fault, otherwise the loop would have proved
            // little.
            EXPECT_GT(n, 2);
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            break;
        }
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << "stays open";
        // Equal bytes mean no part of the text was left behind, and the next round starts from the
        // same file.
        EXPECT_EQ(testing_support::readFile(path), before);
    }
}

TEST_F(TEditResursDialog3Test, TheEditionIsChosenInTheEditionsDialogAndF5GoesToIt)
{
    MainWindowState& state = part<MainWindowState>();
    ui::ScriptedDialogs runner;
    ui::installDialogs(&runner);
    // A shared_ptr runs its deleter even for a null pointer, so this acts as a scope guard that
    // also works when an ASSERT returns early. Declared after runner, it uninstalls it before
    // runner is destroyed.
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { ui::installDialogs(nullptr); });
    ASSERT_NE(state.O_POZ_Table->FindField("RED"), nullptr);
    // Two digits per packed byte: a field of 3 bytes would give 6.
    const int digits = 2 * state.O_POZ_Table->FindField("RED")->Size();

    // The edition typed is offered packed; the one chosen comes back unpacked.
    dialog->Version_Edit1->setText(QStringLiteral("1"));
    QByteArray chosen;
    int offered = -1;
    runner.expect(QStringLiteral("TRedaktInfoDialog1"), [&](QDialog& d) {
        auto& editions = static_cast<TRedaktInfoDialog1&>(d);
        offered = editions.DBGrid1->rowCount();
        // Takes the last row, so the result depends on the selection made here.
        editions.DBGrid1->selectRow(editions.DBGrid1->rowCount() - 1);
        editions.OkButton1Click();
        chosen = editions.GetRed();
        return int(QDialog::Accepted);
    });
    QTest::mouseDClick(dialog->VersionLabel1, Qt::LeftButton);
    EXPECT_EQ(runner.pending(), 0);
    ASSERT_GT(offered, 0) << "the demo base has editions";
    EXPECT_EQ(dialog->Version_Edit1->text(), QString::fromLatin1(state.CommonDll->Upacks_r(chosen, digits)));
    EXPECT_FALSE(chosen.isEmpty());

    // Cancelled: the edit keeps its text.
    dialog->Version_Edit1->setText(QStringLiteral("7"));
    runner.expect(QStringLiteral("TRedaktInfoDialog1"), [](QDialog&) { return int(QDialog::Rejected); });
    // Calls the handler directly; the real double click on the label was covered above.
    dialog->VersionLabel1DblClick();
    EXPECT_EQ(dialog->Version_Edit1->text(), QStringLiteral("7"));

    dialog->show();
    // A widget reports focus only in the active window, so the dialog is shown and activated
    // before the key is sent.
    QApplication::setActiveWindow(dialog.get());
    dialog->C2_Edit1->setFocus();
    QTest::keyClick(dialog->C2_Edit1, Qt::Key_F5);
    EXPECT_TRUE(dialog->Version_Edit1->hasFocus());
}
