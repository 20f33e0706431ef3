// "Варианты накладных расходов и сметной прибыли" through the modal runner on
// demo base G: the comment table copied from the template on the first use,
// the preselected row or the first, names trimmed, a cancel, a failed copy;
// the index calculation's choice of the variant through the port, a listed
// name that is a path refused.

#include "support/DemoBaseFixture.h"

#include "correspondence/ui/InstallCorrespondence.h"
#include "correspondence/ui/TSelectFileNR_SP1.h"
#include "ground/MainWindowState.h"
#include "indices/IndexesDialogPort.h"
#include "indices/TForm1CalcTekIndexCommand.h"
#include "platform/dbf/Table.h"
#include "support/TestUiWidgets.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace testing_support;

// The input box fails the test: with the chooser provided it is not asked.
class NoInputBox : public IndexesDialogPort {
public:
    // This answer and the next are neutral ones that the port requires; only the input box below
    // is watched.
    QString openIndexFile() override { return {}; }
    bool runCompareFileIndexsesDialog(CompareFileIndexsesParams&) override { return false; }
    bool inputNrspFile(QString&) override
    {
        // ADD_FAILURE records the failure without leaving the method, so the caller still gets its
        // false and the test runs to its end.
        ADD_FAILURE() << "the input box was asked";
        return false;
    }
};

class NrSpVariantChooserTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        folder = part<MainWindowState>().Base.BaseFolder().str();
        comments = folder + QStringLiteral("/nrspcmnt.dbf");
        // The demo base may bring a comment table of its own. Removing it makes each test start as
        // on the first use, when the template has to be copied.
        QFile::remove(comments);
    }
    // The comment table (made from the template) holding these rows only.
    void fill(const QList<std::pair<QString, QString>>& rows)
    {
        // CommentFile returns an empty path when the table cannot be made. The ASSERT leaves only
        // this helper, so the calling test would go on.
        ASSERT_FALSE(nrsp::CommentFile(folder, part<MainWindowState>().ProgramFolder, QString()).isEmpty());
        dbf::Table t;
        t.SetTableName(comments);
        t.Open();
        // There is no Next in this loop: it relies on Delete moving on to the following record, so
        // that the end is reached once the table is empty.
        for (t.First(); !t.Eof();)
            t.Delete();
        for (const auto& [name, comment] : rows) {
            t.Append();
            t.FieldByName("NRSP_").SetAsText(name);
            t.FieldByName("COMMENT").SetAsText(comment);
            t.Post();
        }
        // The table is closed before the dialog opens the same file.
        t.Close();
    }
    // The dialog as the port runs it; `script` answers it.
    NrSpVariantChooser::Choice choose(const std::function<void(TSelectFileNR_SP1&)>& script)
    {
        // The script runs while the dialog is open and its result becomes the answer. The cast
        // relies on the expected name belonging to this class, and the pending count afterwards
        // proves that the dialog was really shown. The variant asked for is nrsp_00a in each call.
        ScopedScriptedWidgets ui;
        ui.dialogs.expect("TSelectFileNR_SP1", [&](QDialog& d) {
            script(static_cast<TSelectFileNR_SP1&>(d));
            return d.result();
        });
        NrSpVariantDialogs dialogs(*form, nullptr);
        const NrSpVariantChooser::Choice c = dialogs.chooseNrSpVariant(folder, QStringLiteral("nrsp_00a"));
        EXPECT_EQ(ui.dialogs.pending(), 0);
        return c;
    }

    QString folder, comments;
};

TEST_F(NrSpVariantChooserTest, TheFirstUseCopiesTheTemplateWithTheDefaultVariant)
{
    ASSERT_FALSE(QFileInfo::exists(comments));
    const NrSpVariantChooser::Choice c = choose([](TSelectFileNR_SP1& d) {
        EXPECT_EQ(d.windowTitle(), "Варианты накладных расходов и сметной прибыли");
        // The template brings a single row, the default variant, so OK can be pressed at once.
        ASSERT_EQ(d.DBGrid1->rowCount(), 1);
        EXPECT_EQ(d.DBGrid1->item(0, 0)->text(), "nrsp_00a");
        EXPECT_TRUE(d.OkButton1->isEnabled());
        // The null passed to the dialogs by choose stands for the help viewer; without one the
        // button is hidden.
        EXPECT_FALSE(d.HelpButton1->isVisibleTo(&d)) << "no help viewer";
        d.OkButton1->click();
    });
    EXPECT_TRUE(QFileInfo::exists(comments));
    EXPECT_EQ(c.name, "nrsp_00a");
}

TEST_F(NrSpVariantChooserTest, AnEmptyListChoosesNothing)
{
    fill({});
    const NrSpVariantChooser::Choice c = choose([](TSelectFileNR_SP1& d) {
        EXPECT_EQ(d.DBGrid1->rowCount(), 0);
        // With no row there is nothing to accept, so OK is disabled and rejecting is the way out;
        // the choice then has an empty name.
        EXPECT_FALSE(d.OkButton1->isEnabled());
        d.reject();
    });
    EXPECT_TRUE(c.name.isEmpty());
}

TEST_F(NrSpVariantChooserTest, ThePreselectedVariantIsCurrentAndItsNameComesBackTrimmed)
{
    // The default is put second on purpose: a current row of 1 can then come only from the
    // preselection and not from falling back to the first row.
    fill({{QStringLiteral("nrsp_01b"), QStringLiteral("Вариант Б")},
          {QStringLiteral("nrsp_00a"), QStringLiteral("Основной вариант")}});
    const NrSpVariantChooser::Choice c = choose([](TSelectFileNR_SP1& d) {
        ASSERT_EQ(d.DBGrid1->rowCount(), 2);
        EXPECT_EQ(d.DBGrid1->item(0, 1)->text(), "Вариант Б");
        EXPECT_EQ(d.DBGrid1->currentRow(), 1);
        EXPECT_TRUE(d.OkButton1->isEnabled());
        d.OkButton1->click();
    });
    EXPECT_EQ(c.name, "nrsp_00a");
    EXPECT_EQ(c.comment, "Основной вариант");
}

TEST_F(NrSpVariantChooserTest, WithoutTheDefaultTheFirstRowIsCurrent)
{
    // The second name differs from nrsp_00a only in case and so does not count as the default; row
    // 0 becomes current instead.
    fill({{QStringLiteral("  nrsp_02"), QStringLiteral("Второй")}, {QStringLiteral("NRSP_00A"), QString()}});
    const NrSpVariantChooser::Choice c = choose([](TSelectFileNR_SP1& d) {
        EXPECT_EQ(d.DBGrid1->currentRow(), 0) << "the comparison keeps the case";
        d.OkButton1->click();
    });
    EXPECT_EQ(c.name, "nrsp_02") << "leading blanks trimmed too";
    // A cancel is told from a choice by the empty name, although row 0 was current when the button
    // was pressed.
    const NrSpVariantChooser::Choice cancelled = choose([](TSelectFileNR_SP1& d) { d.CancelButton1->click(); });
    EXPECT_TRUE(cancelled.name.isEmpty());
}

TEST_F(NrSpVariantChooserTest, AFailedCopyOfTheTemplateIsNamed)
{
    // The program folder is where the template is looked for, so a folder that does not exist
    // makes the copy fail.
    part<MainWindowState>().ProgramFolder = root + QStringLiteral("/NO_PROGRAM/");
    ScopedScriptedWidgets ui;
    ui.messages.expect(QStringLiteral("Ошибка при копировании файла шаблона:\n"));
    TSelectFileNR_SP1 d;
    // SetParams has to come first, since FormActivate uses the folders it is given to make and
    // load the table. The dialog is called directly here, without being run modally.
    d.SetParams(folder, QStringLiteral("nrsp_00a"), part<MainWindowState>().ProgramFolder);
    d.FormActivate();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(d.DBGrid1->rowCount(), 0);
    EXPECT_FALSE(d.OkButton1->isEnabled());
    // The failed copy must leave no file behind, or the next opening would take it for a finished
    // comment table.
    EXPECT_FALSE(QFileInfo::exists(comments));
}

TEST_F(NrSpVariantChooserTest, TheIndexCalculationTakesTheChosenVariantAndRefusesAPath)
{
    // An empty file is enough: the chosen variant has to exist in the base folder, and its
    // contents are not read here.
    QFile(folder + QStringLiteral("/nrsp_00a.dbf")).open(QIODevice::WriteOnly);
    fill({{QStringLiteral("..\\nrsp_00a"), QStringLiteral("чужой")}, {QStringLiteral("nrsp_00a"), QString()}});
    NrSpVariantDialogs chooser(*form, nullptr);
    NoInputBox typed;
    // The row to pick, the name expected back (empty when refused) and the text of the box, or
    // nullptr when none may appear.
    struct Case {
        int row;
        QString expected;
        const char* box;
    };
    for (const Case& c :
         {Case{1, QStringLiteral("nrsp_00a"), nullptr}, Case{0, QString(), "Не найден файл: ..\\nrsp_00a.dbf"}}) {
        ScopedScriptedWidgets ui;
        ui.dialogs.expect("TSelectFileNR_SP1", [&](QDialog& d) {
            auto& s = static_cast<TSelectFileNR_SP1&>(d);
            // The preselection already stands on row 1, so the case for row 0 has to move the
            // current cell before pressing OK.
            s.DBGrid1->setCurrentCell(c.row, 0);
            s.OkButton1->click();
            return d.result();
        });
        if (c.box)
            ui.messages.expect(QString::fromUtf8(c.box));
        // Row 1 returns nrsp_00a without an extension. Row 0 holds a name with a folder step in it
        // and gives an empty result, with a box that shows the name with .dbf added. The typed
        // port is passed as well and fails the test if it is asked.
        EXPECT_EQ(TForm1CalcTekIndexCommand(*form).SelectFileNR_SP(typed, &chooser), c.expected) << c.row;
        EXPECT_EQ(ui.dialogs.pending(), 0);
        EXPECT_EQ(ui.messages.pending(), 0);
    }
}

} // namespace
