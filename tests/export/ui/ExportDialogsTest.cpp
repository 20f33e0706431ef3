// The export's dialogs: "Что выгружать" over a small contents book (the
// categories present, in category order; a category not chosen; the
// questions; the list of "Выбор сборников") and "Выбор папки" (a typed
// folder made with its parents, the new-folder command, the nine forbidden
// characters, a folder that cannot be made, the mask).

#include "export/FolderNames.h"
#include "export/ui/TFormExportSbornikOrBazaA.h"
#include "export/ui/TFormSelectFolderA.h"
#include "export/ui/TVygruzkaParameterDialog1.h"

#include "collections/ui/TFormSbornikiCheckA.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace testing_support;
using ImpEx::ExportChoice;
using ImpEx::TFormExportSbornikOrBazaA;
using ImpEx::TFormSelectFolderA;

namespace {

// Gives each test its own folders, a program folder and an empty base, and the common object the
// dialogs work through. A test that needs the choice dialog first fills the contents book with
// knig and then opens the dialog with choice.
class ExportDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<TestProgramFolder>(dir.file("bin"));
        // The program folder is set before the common object is made, so the object finds it in
        // place from the start.
        TCommonDLL::SetProgramDir(program->path);
        dll = std::make_unique<TCommonDLL>();
        // The path keeps its final slash because the code below joins "ZEN" to it directly.
        base = dir.file("base/");
        QDir().mkpath(base + "ZEN");
    }
    // The program folder is static state shared by the whole process. It is reset here so that the
    // next test does not start with the folder of this one.
    void TearDown() override { TCommonDLL::SetProgramDir(QString()); }

    // A contents book of collections given as type letter and six digits.
    void knig(const QList<std::pair<const char16_t*, const char*>>& rows)
    {
        const QString path = base + "ZEN/n_knig.dbf";
        dbf::createTable(path,
                         {{"TIP", 'C', 1}, {"SBOR", 'C', 3}, {"TABL", 'C', 3}, {"ROST", 'C', 1}, {"NAIM_W", 'C', 40}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const auto& [tip, number] : rows) {
            t.Append();
            // The text columns differ in code page: the type and ROST are stored in OEM, the name
            // in ANSI. A Cyrillic letter has other bytes in each, so the type letter would not be
            // recognised if it were written like the name.
            t.FieldByName("TIP").SetAsString(CodePage::toOem(QString::fromUtf16(tip)));
            // SBOR is three characters wide and the number six, so the number goes in packed. It
            // has to be padded with spaces to six, as in "     1", and comparisons further down
            // pack it the same way.
            t.FieldByName("SBOR").SetAsString(commondll::upacksU(number));
            t.FieldByName("TABL").SetAsString("   ");
            t.FieldByName("ROST").SetAsString(CodePage::toOem(QStringLiteral("А")));
            t.FieldByName("NAIM_W").SetAsString(
                CodePage::toAnsi(QStringLiteral("Сборник ") + QString::fromLatin1(number)));
            t.Post();
        }
    }
    // The dialog is built but not run: the tests call its handlers themselves, and a result of 0
    // means that it has not been ended. It gets a plain pointer to the fixture's common object, so
    // it must not outlive the fixture.
    std::unique_ptr<TFormExportSbornikOrBazaA> choice(const QString& show = QStringLiteral("Е1"))
    {
        return std::make_unique<TFormExportSbornikOrBazaA>(nullptr, show, NCommon::CcCommon{dll.get()},
                                                           NCommon::CcBaza{base, QStringLiteral("G")},
                                                           ImpEx::TipNaimList());
    }
    static QStringList items(const QComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i)
            out << box.itemText(i);
        return out;
    }

    ScopedScriptedWidgets ui;
    // Members are destroyed from the last to the first: the common object goes, then the program
    // folder, and the temporary folder that holds it comes after both.
    TempDir dir;
    std::unique_ptr<TestProgramFolder> program;
    std::unique_ptr<TCommonDLL> dll;
    QString base;
};

} // namespace

TEST_F(ExportDialogsTest, TheCategoriesOfTheBookInCategoryOrder)
{
    // "Н" is no type letter; "Т" and "С" come in the order of the thirteen.
    knig({{u"Т", "     1"}, {u"Н", "     2"}, {u"С", "   101"}, {u"Е", "     1"}, {u"С", "   102"}});
    const auto d = choice();
    // Five rows give three entries: "Н" gives none and the two С collections share one. The book
    // has Т first, but the list puts Е, С and Т in category order.
    EXPECT_EQ(items(*d->cbTipNaim),
              (QStringList{QStringLiteral("Единичные расценки"), QStringLiteral("Ценники на материалы"),
                           QStringLiteral("Перевозка грузов, транспортные затраты")}));
    // The collection in view is named in the button's text, in brackets. The "&" marks the
    // shortcut letter and is part of the text compared.
    EXPECT_EQ(d->btnSbornik->text(), QStringLiteral("Текущий &сборник ( Е1 )"));
    EXPECT_TRUE(d->btnSbornik->isChecked());
    EXPECT_FALSE(d->cbTipNaim->isEnabled()) << "only while the category is chosen";
    d->btnKategoria->setChecked(true);
    EXPECT_TRUE(d->cbTipNaim->isEnabled());
}

TEST_F(ExportDialogsTest, ABookWithoutTheLettersHasNoCategory)
{
    knig({{u"Н", "     2"}});
    const auto d = choice(QString());
    EXPECT_EQ(d->cbTipNaim->count(), 0);
    // With nothing to pick from, the category button itself is off, so the user cannot choose an
    // export that has no category behind it.
    EXPECT_FALSE(d->btnKategoria->isEnabled());
    EXPECT_FALSE(d->cbTipNaim->isEnabled());
    // With an empty name the brackets are left out altogether.
    EXPECT_EQ(d->btnSbornik->text(), QStringLiteral("Текущий &сборник"));
}

TEST_F(ExportDialogsTest, TheButtonsEndTheChoiceWithItsOutcome)
{
    knig({{u"Е", "     1"}, {u"Е", "     2"}, {u"С", "   101"}});
    {
        // A category not chosen keeps the dialog open; chosen, its question.
        const auto d = choice();
        d->btnKategoria->setChecked(true);
        // Index -1 clears the choice in the box, which otherwise has entries to select from.
        d->cbTipNaim->setCurrentIndex(-1);
        // An answer has to be queued before the click, because the handler asks its question while
        // btnOkClick is still running.
        ui.messages.expect(QStringLiteral("Не выбрана категория"));
        d->btnOkClick();
        EXPECT_EQ(d->result(), 0);
        // The entries are Е at 0 and С at 1, so this picks the price lists of materials; the
        // question must name that category.
        d->cbTipNaim->setCurrentIndex(1);
        ui.messages.expect(QStringLiteral("Выгрузить Все сборники из категории \"Ценники на материалы\"?"),
                           ui::MsgResult::No);
        d->btnOkClick();
        EXPECT_EQ(d->result(), 0) << "No keeps it open";
        ui.messages.expect(QStringLiteral("Выгрузить Все сборники из категории"), ui::MsgResult::Yes);
        d->chbClearFieldOglav->setChecked(true);
        d->btnOkClick();
        // Choice turns the dialog's end code into an outcome and adds what the widgets hold, here
        // the category and the tick for clearing.
        const ExportChoice c = d->Choice(d->result());
        EXPECT_EQ(c.outcome, ExportChoice::Category);
        // The category comes back as the one OEM byte that the book stores in TIP, not as the name
        // shown in the box.
        EXPECT_EQ(c.category, CodePage::toOem(QStringLiteral("С")).at(0));
        EXPECT_TRUE(c.clearFields);
    }
    {
        // Each part starts with a new dialog: a result once set stays, and the checks for 0 would
        // fail on one that has already ended.
        const auto d = choice();
        d->btnBaza->setChecked(true);
        ui.messages.expect(QStringLiteral("Выгрузить Всю базу?"), ui::MsgResult::No);
        d->btnOkClick();
        EXPECT_EQ(d->result(), 0);
        ui.messages.expect(QStringLiteral("Выгрузить Всю базу?"), ui::MsgResult::Yes);
        d->btnOkClick();
        EXPECT_EQ(d->Choice(d->result()).outcome, ExportChoice::Base);
    }
    {
        // The list: "Выбрать" on the button, the collections ticked in the list dialog.
        const auto d = choice();
        d->btnList->setChecked(true);
        EXPECT_EQ(d->btnOk->text(), QStringLiteral("Выбрать"));
        // The function stands in for the user in the list dialog, and what it returns is the
        // result the caller sees.
        ui.dialogs.expect(QStringLiteral("TFormSbornikiCheckA"), [](QDialog& dialog) {
            auto& list = static_cast<TFormSbornikiCheckA&>(dialog);
            EXPECT_EQ(list.btnOK->text(), QStringLiteral("Выгрузить"));
            return 0; // cancelled: the choice stays open
        });
        d->btnOkClick();
        EXPECT_EQ(d->result(), 0);
        ui.dialogs.expect(QStringLiteral("TFormSbornikiCheckA"), [](QDialog& dialog) {
            auto& list = static_cast<TFormSbornikiCheckA&>(dialog);
            // The lines are ticked from the bottom up, 2 and then 0. The result still begins with
            // Е1, which shows that it follows the lines and not the order of ticking.
            for (int line : {2, 0}) {
                // ToggleSelected works on the current line, so the line is made current first.
                list.ListView1->setCurrentItem(list.ListView1->topLevelItem(line));
                list.ToggleSelected();
            }
            return int(QDialog::Accepted);
        });
        d->btnOkClick();
        const ExportChoice c = d->Choice(d->result());
        EXPECT_EQ(c.outcome, ExportChoice::List);
        // The size is asserted, not just expected, because the next checks index into the list and
        // would read past its end if it were shorter.
        ASSERT_EQ(c.list.size(), 2u);
        // Lines in code order: Е1, Е2, С101; the ticked ones in line order.
        EXPECT_EQ(c.list[0].SBOR, commondll::upacksU("     1"));
        EXPECT_EQ(c.list[1].TIP, CodePage::toOem(QStringLiteral("С")));
        d->btnList->setChecked(false);
        d->btnSbornik->setChecked(true);
        // The button's caption must follow the choice back as well: another kind of export needs
        // no further dialog, so it says "Выгрузить" again.
        EXPECT_EQ(d->btnOk->text(), QStringLiteral("Выгрузить"));
    }
    {
        const auto d = choice();
        d->btnCancelClick();
        EXPECT_EQ(d->Choice(d->result()).outcome, ExportChoice::Cancel);
        // A fresh dialog has the current collection chosen. "Ок" then ends it at once, with no
        // question asked, unlike a category or the whole base.
        const auto current = choice();
        current->btnOkClick();
        EXPECT_EQ(current->Choice(current->result()).outcome, ExportChoice::Current);
    }
    // Nothing may be left in the queues: a leftover would mean that a question or a list dialog
    // expected above did not come up.
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

TEST_F(ExportDialogsTest, ATypedFolderIsMadeWithItsParents)
{
    const QString start = dir.file("wr");
    QDir().mkpath(start);
    // The start folder is accepted with or without its final slash. Both give the same pair: the
    // text field with the slash, the folder of the tree without it.
    for (const QString& given : {start, start + "/"}) {
        TFormSelectFolderA d(nullptr, given, QStringLiteral("Выберите папку"));
        EXPECT_EQ(d.edDir->text(), start + "/") << qPrintable(given);
        EXPECT_EQ(d.TreeFolder(), start) << qPrintable(given);
        EXPECT_EQ(d.edMask->text(), QStringLiteral("K*.dbf"));
    }
    TFormSelectFolderA d(nullptr, start, QStringLiteral("Выберите папку"));
    // None of the four levels exists yet, and the path is typed without a final slash. Folder
    // gives it back with one, so a file name can be joined to it directly.
    d.edDir->setText(dir.file("new/a/b/c"));
    d.btnOkClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_TRUE(QFileInfo(dir.file("new/a/b/c")).isDir());
    EXPECT_EQ(d.Folder(), dir.file("new/a/b/c/"));
}

TEST_F(ExportDialogsTest, AFolderThatCannotBeMadeKeepsTheDialogOpen)
{
    // No one may make folders in /proc.
    const QString folder = QStringLiteral("/proc/kalmora-export-test/x/");
    TFormSelectFolderA d(nullptr, dir.path(), QString());
    d.edDir->setText(folder);
    ui.messages.expect(QStringLiteral("Ошибка при создании папки ") + folder);
    d.btnOkClick();
    // The result is still 0, so the user can correct the path; the warning shows the folder just
    // as it was typed.
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Выбор папки"));
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Warning);
}

TEST_F(ExportDialogsTest, TheNewFolderCommandRefusesForbiddenNames)
{
    TFormSelectFolderA d(nullptr, dir.path(), QString());
    // From here the questions for a name are answered from the queue in inputs; the last line puts
    // the usual input boxes back.
    ui::installInputs(&ui.inputs);
    // An empty name asks again, a forbidden one too (after its box), then the folder is made.
    ui.inputs.expect(QString());
    ui.inputs.expect(QStringLiteral("a:b"));
    ui.inputs.expect(QStringLiteral("Сборники"));
    // One box for three answers: the empty name is asked again without a message, and just "a:b"
    // brings up the list of characters.
    ui.messages.expect(QStringLiteral("Имя папки не должно содержать следующих символов:\n\\ / : * ? \" < > | "));
    d.MakeNewDirButton1Click();
    EXPECT_TRUE(QFileInfo(dir.file("Сборники")).isDir());
    // The new folder is made inside the one shown, and the text field moves into it.
    EXPECT_EQ(d.edDir->text(), dir.file("Сборники/"));
    EXPECT_EQ(ui.messages.pending(), 0);
    // Cancel makes nothing.
    ui.inputs.expect(std::nullopt);
    d.MakeNewDirButton1Click();
    EXPECT_EQ(d.edDir->text(), dir.file("Сборники/"));
    // Three questions in the first command and one in the second: asking again after a bad name
    // counts as a new question.
    EXPECT_EQ(ui.inputs.asked().size(), 4);
    ui::installInputs(&ui.inputBoxes);
}

TEST(FolderNamesTest, TheNineCharacters)
{
    // With the last argument false the check gives its answer and shows no box; the final line of
    // the test holds it to that for good and bad names alike.
    ScopedScriptedUi ui;
    for (const char* bad : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b"})
        EXPECT_FALSE(ImpEx::CheckFolderName(QString(), QString::fromLatin1(bad), false)) << bad;
    for (const char* good : {"abc", "a b", "a.b", "a-b_c", "Сборники 2024"})
        EXPECT_TRUE(ImpEx::CheckFolderName(QString(), QString::fromUtf8(good), false)) << good;
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

namespace {

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened reads as empty, so a comparison with known bytes fails instead
    // of stopping the test.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Opening for writing cuts the file to nothing first, so old contents do not remain behind
    // shorter new ones. The file is closed on return, and the bytes are on disk before a dialog
    // reads them.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// "Параметры выгрузки" over the settings file: the stored range selected
// ("Текущая позиция" disabled), the format options hidden and kept as the
// file holds them on "Принять", nothing written on cancel or Esc.
TEST(VygruzkaParameterDialogTest, AcceptWritesTheRangeAndKeepsTheHiddenOptionsCancelWritesNothing)
{
    ScopedScriptedWidgets ui;
    TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    // bZayavkaResurs is left out of the file on purpose of the last check: an option the file
    // lacks must not be added on accept. The stored 4 is the range whose button is disabled.
    const QByteArray before = "[ExportToUniversalFormat]\r\nTekSbornikCheck=4\r\nbKorzinaResurs=1\r\n"
                              "bRemontSborKakRazdel=0\r\nbTerNbFlg=0\r\n";
    writeBytes(ini, before);

    // Cancel, then Esc: no key written.
    ui.dialogs.expect(QStringLiteral("universal::TVygruzkaParameterDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<universal::TVygruzkaParameterDialog1&>(d);
        // The stored range is shown even though it cannot be picked: the button is on and disabled
        // at once.
        EXPECT_TRUE(dialog.TekPositionRadioButton1->isChecked());
        EXPECT_FALSE(dialog.TekPositionRadioButton1->isEnabled());
        // isHidden asks whether the group itself was hidden, so it gives an answer even when the
        // dialog is not on the screen.
        EXPECT_TRUE(dialog.ParamGroupBox1->isHidden());
        EXPECT_FALSE(dialog.GroupBox2->isHidden());
        dialog.CancelButton1->click();
        return dialog.result();
    });
    ui.dialogs.expect(QStringLiteral("universal::TVygruzkaParameterDialog1"), [](QDialog& d) {
        // Esc reaches the dialog as a key press, the way QDialog itself handles it, and not
        // through the cancel button; both ways must leave the file alone.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
        return d.result();
    });
    // Each call takes the next queued dialog: the first is ended by the button, the second by the
    // key.
    EXPECT_FALSE(universal::GetVygruzkaParams(nullptr, ini).has_value());
    EXPECT_FALSE(universal::GetVygruzkaParams(nullptr, ini).has_value());
    // Compared byte for byte, so even rewriting the same keys in another order or with other line
    // ends would show.
    EXPECT_EQ(fileBytes(ini), before);

    ui.dialogs.expect(QStringLiteral("universal::TVygruzkaParameterDialog1"), [](QDialog& d) {
        auto& dialog = static_cast<universal::TVygruzkaParameterDialog1&>(d);
        dialog.OglavlRadioButton1->setChecked(true);
        dialog.OkButton1->click();
        return dialog.result();
    });
    const std::optional<universal::ExportParams> params = universal::GetVygruzkaParams(nullptr, ini);
    ASSERT_TRUE(params.has_value());
    // The range of the button chosen is 2, and the same number must be found in the file as
    // TekSbornikCheck=2.
    EXPECT_EQ(params->range, 2);
    EXPECT_EQ(ui.dialogs.pending(), 0);
    const QList<QByteArray> lines = fileBytes(ini).split('\n');
    const auto has = [&lines](const char* line) {
        // Splitting at the line feed leaves a carriage return on each line; trimming takes it off
        // before the comparison.
        return std::any_of(lines.begin(), lines.end(), [line](const QByteArray& l) { return l.trimmed() == line; });
    };
    EXPECT_TRUE(has("TekSbornikCheck=2"));
    for (const char* kept : {"bKorzinaResurs=1", "bRemontSborKakRazdel=0", "bTerNbFlg=0"})
        EXPECT_TRUE(has(kept)) << kept;
    EXPECT_FALSE(has("bZayavkaResurs=0") || has("bZayavkaResurs=1"));
}

// "Принять" with the reference base in use wants n_poz.dbf in its folder;
// without it a warning, and the dialog stays open.
TEST(VygruzkaParameterDialogTest, TheReferenceBaseMustHoldItsPositionsTable)
{
    ScopedScriptedWidgets ui;
    TempDir dir;
    QDir().mkpath(dir.file("etal"));
    struct Case {
        bool use, table, accepted;
        const char* suffix; // the folder as the base chooser stores it: a trailing backslash
    };
    // The order matters, as the cases share one folder and the table, once written, stays. The
    // case that lacks it must come before those that have it. The first case shows that a base not
    // in use is not looked for, the last that a trailing backslash does no harm.
    const Case cases[] = {
        {false, false, true, ""}, {true, false, false, ""}, {true, true, true, ""}, {true, true, true, "\\"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.use << c.table << c.suffix);
        // One byte is no valid table, yet it is enough: accepting looks for the file and does not
        // read it.
        if (c.table)
            writeBytes(dir.file("etal/n_poz.dbf"), "x");
        universal::ExportParams p;
        p.useEtalBase = c.use;
        p.pathForEtalBase = dir.file("etal") + QLatin1StringView(c.suffix);
        p.etalBaseName = QStringLiteral("ГЭСН-2001");
        // The region is stored with spaces around it, and the tooltip must show it trimmed, as
        // "01".
        p.etalRayon = QStringLiteral(" 01 ");
        universal::TVygruzkaParameterDialog1 dialog(nullptr);
        dialog.InitVygruzkaDialog(p);
        EXPECT_EQ(dialog.SelectEtalBaseButton1->isEnabled(), c.use);
        EXPECT_EQ(dialog.UseEtalBasePanel1->toolTip(), QStringLiteral("ГЭСН-2001 (район: 01)"));
        if (!c.accepted)
            ui.messages.expect(QStringLiteral("Эталонная база ГЭСН не найдена!\nПуть: ") + dir.file("etal"));
        dialog.OkButton1Click();
        // A dialog that has not ended has the result 0, which is also the value of Rejected; in
        // the refused case this means that it is still open.
        EXPECT_EQ(dialog.result(), c.accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(ui.messages.pending(), 0);
        if (!c.accepted) {
            EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Параметры выгрузки"));
        }
    }
    // One box for all four cases together: the one for the missing table.
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

// "..." takes the base and region of the chooser into the dialog and its
// panel; a chooser that ends without a choice leaves them.
TEST(VygruzkaParameterDialogTest, TheChooserSetsTheReferenceBaseOnlyWhenItChose)
{
    ScopedScriptedWidgets ui;
    for (const bool chose : {false, true}) {
        SCOPED_TRACE(chose);
        universal::ExportParams p;
        // The base has to be in use, because "..." is disabled otherwise and a click on a disabled
        // button does nothing.
        p.useEtalBase = true;
        p.pathForEtalBase = QStringLiteral("C:\\NB\\OLD\\");
        p.etalBaseName = QStringLiteral("Старая");
        p.etalRayon = QStringLiteral("01");
        universal::TVygruzkaParameterDialog1 dialog(nullptr);
        dialog.InitVygruzkaDialog(p);
        int asked = 0;
        // Stands in for the real chooser: it changes the parameters in place and tells by its
        // result whether a choice was made. asked shows that one click runs it once.
        dialog.ChooseEtalBase = [&](universal::ExportParams& params) {
            ++asked;
            if (!chose)
                return false;
            params.pathForEtalBase = QStringLiteral("C:\\NB\\DEMO_G\\");
            params.etalBaseName = QStringLiteral("Демонстрационная база ГЭСН");
            params.etalRayon = QStringLiteral("51");
            params.etalRayonX = QStringLiteral("52");
            params.etalPoyas = QStringLiteral("3");
            return true;
        };
        dialog.SelectEtalBaseButton1->click();
        EXPECT_EQ(asked, 1);
        // Reading gives back the whole choice, with etalRayonX and etalPoyas, which the panel and
        // its tooltip do not show; without a choice these two stay empty.
        const universal::ExportParams read = dialog.ReadVygruzkaDialog();
        const QString name = chose ? QStringLiteral("Демонстрационная база ГЭСН") : QStringLiteral("Старая");
        // The panel's text begins with a space before the name, the tooltip does not.
        EXPECT_EQ(dialog.UseEtalBasePanel1->text(), u' ' + name);
        EXPECT_EQ(dialog.UseEtalBasePanel1->toolTip(),
                  name + QStringLiteral(" (район: ") + (chose ? QStringLiteral("51") : QStringLiteral("01")) + u')');
        EXPECT_EQ(read.pathForEtalBase, chose ? QStringLiteral("C:\\NB\\DEMO_G\\") : QStringLiteral("C:\\NB\\OLD\\"));
        EXPECT_EQ(read.etalRayonX, chose ? QStringLiteral("52") : QString());
        EXPECT_EQ(read.etalPoyas, chose ? QStringLiteral("3") : QString());
    }
}
