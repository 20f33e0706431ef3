// The correspondence editor through the modal runner on demo base G against
// a copy of it: the coefficient typed in column 6 (letters and 0 asked again),
// the orders of the menu kept in the settings, the copy of a cell, the check
// of codes, and the marking of the name differences.

#include "../SootPairFixture.h"

#include "correspondence/ui/TCompareNameDialog1.h"
#include "correspondence/ui/TFileSootResursDialog1.h"
#include "correspondence/ui/TMakePriorityDialog1.h"

#include "core/WIniFile.h"
#include "core/WMessage.h"
#include "edits/ResursChooser.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/TInputBoxDialog1.h"
#include "support/ScriptedProtocols.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBlock>
#include <QTextEdit>

using namespace correspondence_test;

namespace {

class SootEditor : public SootPairFixture {
protected:
    std::unique_ptr<TFileSootResursDialog1> editor()
    {
        auto d = std::make_unique<TFileSootResursDialog1>(*form, QStringLiteral("Иванов"), protocols, chooser);
        d->SetParams(part<MainWindowState>().GetIniFileName(), path, source, rayon, false);
        EXPECT_TRUE(d->Activate());
        return d;
    }
    static int rowOfRecord(TFileSootResursDialog1& d, quint32 rec) { return d.Table().RowOfRecord(rec); }
    void typeKoef(ScopedScriptedWidgets& ui, const char* text, bool ok = true)
    {
        ui.dialogs.expect("TInputBoxDialog1", [text, ok](QDialog& d) {
            auto& box = static_cast<TInputBoxDialog1&>(d);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Ввод значения"));
            box.Edit1->setText(QString::fromUtf8(text));
            if (ok)
                box.OkButton1->click();
            else
                box.CancelButton1->click();
            return box.result();
        });
    }
    QString koefOf(quint32 rec)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        t.GotoBookmark(dbf::Bookmark{rec});
        const QString s =
            QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(t.FieldByName("KV_").Bytes(), 16))
                .trimmed();
        t.Close();
        return s;
    }
    RecordingProtocols protocols;
    // F2 is not pressed here.
    struct UnusedChooser final : ResursChooser {
        bool ResursDialog(const ResursDialogParams&, QString&) override
        {
            ADD_FAILURE() << "chooser opened";
            return false;
        }
    } chooser;
};

TEST_F(SootEditor, TheCoefficientIsTypedInItsColumnAndLettersOrZeroAreAskedAgain)
{
    write(kPairs);
    ScopedScriptedWidgets ui;
    auto d = editor();
    EXPECT_EQ(d->NBNameOldPanel1->text(), QStringLiteral(" Вторая база"));
    ui.dialogs.expect("TFileSootResursDialog1", [&](QDialog&) {
        EXPECT_TRUE(showActive(*d));
        EXPECT_EQ(d->DBGrid1->model()->rowCount(), 4);
        const int row = rowOfRecord(*d, 2);
        d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(row, 6));
        typeKoef(ui, "abc");
        ui.messages.expect(QStringLiteral("abc"));
        typeKoef(ui, "0");
        ui.messages.expect(QStringLiteral("0"));
        typeKoef(ui, "1,5");
        d->DBGrid1->setFocus();
        pressKey(Qt::Key_Return);
        EXPECT_EQ(d->DBGrid1->model()->index(rowOfRecord(*d, 2), 6).data().toString(), "1.5");
        clickOn(d->CloseButton1);
        return d->result();
    });
    ui::execDialog(*d);
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(koefOf(2), "1.5");
    undo->UndoItem1Click();
    EXPECT_EQ(koefOf(2), "2.5");
}

TEST_F(SootEditor, TheOrderOfTheMenuIsKeptAndAnUnknownOneOpensByTheOldCode)
{
    write(kPairs);
    const QString ini = part<MainWindowState>().GetIniFileName();
    {
        auto d = editor();
        d->SortItems->actions().at(2)->trigger();
        EXPECT_EQ(d->DBGrid1->model()->index(0, 8).data().toString().trimmed(), QStringLiteral("Петров"));
    }
    int sort = -1;
    WIniFile().ReadInteger(ini, QStringLiteral("FileSootResursDialog1"), QStringLiteral("Sort"), sort);
    EXPECT_EQ(sort, 2);
    EXPECT_EQ(editor()->Table().Sort(), 2);
    WIniFile().WriteInteger(ini, QStringLiteral("FileSootResursDialog1"), QStringLiteral("Sort"), 7);
    auto d = editor();
    EXPECT_EQ(d->Table().Sort(), 0);
    EXPECT_TRUE(d->SortItems->actions().at(0)->isChecked());
}

TEST_F(SootEditor, ACopiedCellIsOneLineAndTheEditorAndDateColumnsCopyEmpty)
{
    QString clipboard;
    WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                  clipboard = text;
                                  return true;
                              }});
    write(kPairs);
    auto d = editor();
    const int row = rowOfRecord(*d, 2);
    d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(row, 6));
    d->CopyValueItem1Click();
    EXPECT_EQ(clipboard, "2.5\n");
    d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(row, 8));
    d->CopyValueItem1Click();
    EXPECT_EQ(clipboard, "\n");
    WMessage::SetWindowHooks({});
}

TEST_F(SootEditor, TheCheckShowsItsProtocolOrSaysItFoundNothing)
{
    write(kPairs);
    {
        auto d = editor();
        d->CheckKodInNBItem1Click();
        EXPECT_EQ(protocols.shown, QStringList({part<MainWindowState>().ProtocolFile()}));
    }
    write({{0, 0, "1", "", "база", ""}});
    ScopedScriptedUi ui;
    ui.messages.expect(QStringLiteral("Проверка успешно закончена."));
    editor()->CheckKodInNBItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(protocols.shown.size(), 1);
}

// The red characters of an edit, as a text with "." for the others.
QString reds(QTextEdit* e)
{
    QString out;
    for (QTextBlock b = e->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const bool red = f.charFormat().foreground().color() == QColor(Qt::red);
            for (const QChar c : f.text())
                out += red ? c : QChar(u'.');
        }
    return out;
}

TEST(SootNames, TheLongerNameIsMarkedWhereItDiffers)
{
    const struct {
        const char *upper, *lower, *upperReds, *lowerReds;
    } cases[] = {
        {"ABCD", "ABXDEF", "....", "..X.EF"}, // the lower (new) one longer: it is marked
        {"ABXDEF", "ABCD", "..X.EF", "...."}, // the upper one longer
        {"ABC", "ABD", "...", "..D"},         // equal lengths: the lower one
        {"AB", "AB", "..", ".."},
        {"", "AB", "", "AB"},
    };
    QTextEdit upper, lower;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper);
        MarkNameDifferences(&upper, QString::fromLatin1(c.upper), &lower, QString::fromLatin1(c.lower));
        EXPECT_EQ(reds(&upper), QString::fromLatin1(c.upperReds));
        EXPECT_EQ(reds(&lower), QString::fromLatin1(c.lowerReds));
    }
}

} // namespace

namespace {

TEST(SootNames, TheOneCorrespondenceDialogMarksTheUpperNameOnATie)
{
    const struct {
        const char *upper, *lower, *upperReds, *lowerReds;
    } cases[] = {{"ABC", "ABD", "..C", "..."}, {"AB", "ABCD", "..", "..CD"}, {"ABCD", "AB", "..CD", ".."}};
    QTextEdit upper, lower;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upper);
        MarkNameDifferences(&upper, QString::fromLatin1(c.upper), &lower, QString::fromLatin1(c.lower), true);
        EXPECT_EQ(reds(&upper), QString::fromLatin1(c.upperReds));
        EXPECT_EQ(reds(&lower), QString::fromLatin1(c.lowerReds));
    }
}

} // namespace

namespace {

TEST_F(SootEditor, FillByCodesRunsTheOptionsThenAppendsAndWritesOnlyItsNineKeys)
{
    write({});
    const QString ini = part<MainWindowState>().GetIniFileName();
    CompareNameParams stored;
    stored.useFileSoot = false; // another command's choice, which the fill must not overwrite
    stored.replaceZeroPrice = true;
    stored.Write(ini);
    ScopedScriptedWidgets ui;
    auto d = editor();
    ui.dialogs.expect("TCompareNameDialog1", [](QDialog& dialog) {
        auto& o = static_cast<TCompareNameDialog1&>(dialog);
        EXPECT_TRUE(o.UseFileSootCheckBox1->isChecked());
        EXPECT_FALSE(o.UseFileSootCheckBox1->isEnabled());
        EXPECT_FALSE(o.CompareKodCheckBox1->isEnabled());
        o.MashineCheckBox1->setChecked(false);
        o.ZatratyTrudaCheckBox1->setChecked(false);
        o.OkButton1->click();
        return o.result();
    });
    d->RefreshFileSootButton1Click();
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_GT(d->DBGrid1->model()->rowCount(), 0) << "the materials the open base holds";
    const CompareNameParams after = CompareNameParams::Read(ini);
    EXPECT_FALSE(after.mashine);
    EXPECT_FALSE(after.zatratyTruda);
    EXPECT_FALSE(after.useFileSoot) << "not a key of the fill";
    EXPECT_TRUE(after.replaceZeroPrice);
}

} // namespace

namespace {

TEST_F(SootEditor, FillByNamesReportsItsCountAndShowsTheProtocolOfConflicts)
{
    write({{1, 2, "1", "", "база", ""}}); // material 1 has another correspondence: a conflict
    ScopedScriptedWidgets ui;
    auto d = editor();
    ui.dialogs.expect("TCompareNameDialog1", [](QDialog& dialog) {
        auto& o = static_cast<TCompareNameDialog1&>(dialog);
        EXPECT_TRUE(o.CompareNameCheckBox1->isChecked());
        EXPECT_FALSE(o.CompareNameCheckBox1->isEnabled());
        EXPECT_FALSE(o.CompareKodCheckBox1->isChecked());
        o.MashineCheckBox1->setChecked(false);
        o.ZatratyTrudaCheckBox1->setChecked(false);
        o.OkButton1->click();
        return o.result();
    });
    ui.messages.expect(QStringLiteral("Дополнение файла соответствия закончено! Дополнено позиций: "));
    d->RefreshFileSootForNameButton1Click();
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    const QString box = ui.messages.texts().value(0);
    const int rows = d->DBGrid1->model()->rowCount();
    EXPECT_GT(rows, 1);
    EXPECT_TRUE(box.contains(QStringLiteral("Дополнено позиций: ") + QString::number(rows - 1))) << box.toStdString();
    EXPECT_EQ(protocols.shown, QStringList({part<MainWindowState>().ProtocolFile()}));
}

} // namespace

namespace {

TEST_F(SootEditor, ThePriorityAsksItsCriteriaThenMarksAndCountsTheGroups)
{
    write({{1, 0, "1", "", "база", ""}, {2, 0, "1", "", "база", ""}});
    const QString ini = part<MainWindowState>().GetIniFileName();
    ScopedScriptedWidgets ui;
    auto d = editor();
    ui.dialogs.expect("TMakePriorityDialog1", [](QDialog& dialog) {
        auto& p = static_cast<TMakePriorityDialog1&>(dialog);
        EXPECT_EQ(p.ZarPlataComboBox1->currentIndex(), 3) << "the default: by grade";
        EXPECT_EQ(p.ZarPlataComboBox1->count(), 4);
        EXPECT_EQ(p.MaterialsComboBox1->count(), 3);
        p.MaterialsComboBox1->setCurrentIndex(2);
        p.OkButton1->click();
        return p.result();
    });
    ui.messages.expect(QStringLiteral("Расставить старым кодам ресурсов приоритет в группе?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("для материалов: 1\n"));
    d->MakePriorityItem1Click();
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    int materials = -1;
    WIniFile().ReadInteger(ini, QStringLiteral("FileSootResursDialog1"), QStringLiteral("MaterialsIndex"), materials);
    EXPECT_EQ(materials, 2);
    int bold = 0;
    for (int r = 0; r < d->DBGrid1->model()->rowCount(); ++r)
        bold += d->Table().RowAt(r).cells[0].bold ? 1 : 0;
    EXPECT_EQ(bold, 1) << "one old code of the group marked";
}

} // namespace
