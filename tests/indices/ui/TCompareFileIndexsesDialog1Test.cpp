// The comparison dialog as a person uses it: the two files chosen with their
// buttons, the tolerance typed (a comma becomes a point), the print box, and
// the refusals of "Принять".

#include "indices/ui/TCompareFileIndexsesDialog1.h"

#include "indices/IndexFixture.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace index_fixture;
using namespace testing_support;

namespace {

// Google Test builds a fresh fixture for each test, so every test starts with its own folder and
// three new tables. Two of them share one layout and can be compared; the third is built with
// other layout arguments and serves as the file the dialog has to refuse.
class CompareDialog : public ::testing::Test {
protected:
    CompareDialog()
    {
        source = makeFile(QStringLiteral("src.dbf"), layout());
        etalon = makeFile(QStringLiteral("ref.dbf"), layout());
        lacking = makeFile(QStringLiteral("lack.dbf"), layout(false, "IND_3"));
    }

    QString makeFile(const QString& name, const QList<dbf::FieldDef>& fields)
    {
        const QString path = dir.file(name);
        dbf::createTable(path, fields);
        return path;
    }

    void chooseWith(QPushButton* button, const QString& path)
    {
        // The answer is queued before the click because the file dialog runs inside the click;
        // queued later, it would find no script waiting. The path is captured by value, so the
        // script does not depend on the caller's string.
        ui.dialogs.expect(QStringLiteral("OpenDialog1"), [path](QDialog& d) {
            auto& files = static_cast<QFileDialog&>(d);
            EXPECT_EQ(files.nameFilters(), QStringList{QStringLiteral("Файлы с текущими индексами (*.dbf)")});
            files.selectFile(path);
            return int(QDialog::Accepted);
        });
        clickOn(button);
    }

    // Members are destroyed in reverse order, so the folder outlives the scripted widgets. It is
    // also ready before the constructor body asks it for file names.
    TempDir dir;
    ScopedScriptedWidgets ui;
    QString source, etalon, lacking;
};

} // namespace

TEST_F(CompareDialog, ChosenFilesTypedToleranceAndTheBoxComeBackOnAccept)
{
    TCompareFileIndexsesDialog1 dialog;
    // The starting values differ from everything the test enters later: no source, a missing
    // reference, tolerance 1 and a ticked box. What comes back on accept can then only stem from
    // the user's steps.
    dialog.SetParams({QString(), dir.file(QStringLiteral("gone.dbf")), QStringLiteral("1"), true});
    EXPECT_EQ(dialog.EtalonPanel1->text(), u' ' + dir.file(QStringLiteral("gone.dbf")));
    EXPECT_TRUE(dialog.EtalonPanel1->styleSheet().contains(QStringLiteral("red"))) << "a missing file shows red";
    ASSERT_TRUE(showActive(dialog));

    chooseWith(dialog.SourceButton1, source);
    chooseWith(dialog.EtalonButton1, etalon);
    EXPECT_EQ(dialog.SourcePanel1->text(), u' ' + source);
    EXPECT_EQ(dialog.SourcePanel1->toolTip(), source) << "the path as hint";
    ASSERT_NE(dialog.HelpButton1, nullptr);
    EXPECT_EQ(dialog.HelpButton1->text(), QStringLiteral("Справка"));
    EXPECT_TRUE(dialog.EtalonPanel1->styleSheet().contains(QStringLiteral("black")));
    clickOn(dialog.ProcentCenaEdit1);
    // End and Backspace remove the "1" set above, so the typed text replaces it instead of being
    // added to it. "2,5 " shows as "2.5 " in the field, and the trailing blank is gone only in the
    // accepted parameters, "2.5".
    pressKey(Qt::Key_End);
    pressKey(Qt::Key_Backspace);
    typeText(QStringLiteral("2,5 "));
    EXPECT_EQ(dialog.ProcentCenaEdit1->text(), QStringLiteral("2.5 "));
    // The click lands 8 pixels from the left edge at half height, on the tick mark. The box
    // started ticked, so one click makes PrintForma false.
    clickOn(dialog.PrintFormaCheckBox1, QPoint(8, dialog.PrintFormaCheckBox1->height() / 2)); // its box
    clickOn(dialog.OkButton1);

    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.GetParams().SourceFile, source);
    EXPECT_EQ(dialog.GetParams().EtalonFile, etalon);
    EXPECT_EQ(dialog.GetParams().Procent, QStringLiteral("2.5"));
    EXPECT_FALSE(dialog.GetParams().PrintForma);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(CompareDialog, AcceptRefusesWhatCannotBeCompared)
{
    // Each row breaks one condition and names the box it must raise. A source of blanks counts as
    // not chosen, and the upper-cased path counts as the same file, so letter case must not make
    // two files different.
    const struct {
        QString source, etalon;
        QString box;
    } cases[] = {
        {QStringLiteral("  "), etalon, QStringLiteral("Не выбран исходный файл!")},
        {source, QString(), QStringLiteral("Не выбран эталонный файл!")},
        {source, source.toUpper(), QStringLiteral("Необходимо выбрать два разных индексных файла!")},
        {lacking, etalon,
         QStringLiteral("Выбранный проверяемый индексный файл не соответствует структуре индексного файла!")},
        {source, lacking,
         QStringLiteral("Выбранный эталонный индексный файл не соответствует структуре индексного файла!")},
        {dir.file(QStringLiteral("gone.dbf")), etalon, QStringLiteral("не найден!")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        // A new dialog for each case keeps one refusal from colouring the next. The message
        // recorder is shared by all cases, which is why the checks below look at the last box
        // shown.
        TCompareFileIndexsesDialog1 dialog;
        dialog.SetParams({c.source, c.etalon, QStringLiteral("5"), true});
        ASSERT_TRUE(showActive(dialog));
        ui.messages.expect(c.box);
        clickOn(dialog.OkButton1);
        EXPECT_TRUE(dialog.isVisible()) << "kept open";
        EXPECT_EQ(ui.messages.pending(), 0);
        if (!c.box.endsWith(QStringLiteral("не найден!"))) { // the table opener's own box
            ASSERT_FALSE(ui.messages.shown().isEmpty());
            EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Сравнение двух индексных файлов"));
            EXPECT_TRUE(ui.messages.shown().last().taskModal);
        }
        // The parameters stay exactly as they were set: in the first case SourceFile is still the
        // two blanks, not a trimmed string.
        EXPECT_EQ(dialog.GetParams().SourceFile, c.source) << "nothing taken";
    }
}

TEST_F(CompareDialog, AFileWithoutTheFieldsIsNamedAsSoonAsItIsChosen)
{
    TCompareFileIndexsesDialog1 dialog;
    dialog.SetParams({});
    ASSERT_TRUE(showActive(dialog));
    // The box is expected before the file is chosen and checked before any click on accept, which
    // shows that the choice itself triggers it. The panel still takes the refused path.
    ui.messages.expect(QStringLiteral("Выбранный эталонный индексный файл не соответствует структуре"));
    chooseWith(dialog.EtalonButton1, lacking);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialog.EtalonPanel1->text(), u' ' + lacking);
}
