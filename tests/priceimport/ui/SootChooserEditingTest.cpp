// The correspondence chooser in its editing mode: a table created from a
// typed name (a path refused and asked again), a description written when
// its field is left, a table deleted after both questions, a listed name
// that is a path refused for every use, and the shared tab.

#include "priceimport/ui/TSelectSootEtalFileDialog1.h"

#include "core/WDbfFile.h"
#include "platform/base/Exceptions.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/TInputBoxDialog1.h"
#include "schema/Schema.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"
#include "tools/BaseGenerator.h"
#include "tools/TableWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

using namespace testing_support;

namespace {

// Exercises the editing mode of the correspondence chooser against real tables in a temporary
// folder. SetUp lays out a base without a list file and a shared dictionary whose list holds one
// plain name and one path. prepare gives a dialog these folders along with callbacks that record
// guarded writes and editor openings, and typeName queues the answer to the name prompt. The tests
// then act on the dialog and compare the list files on disk, the existing tables and the recorded
// calls.
class SootChooserEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = dir.file(QStringLiteral("NB"));
        dict = dir.file(QStringLiteral("SM_D"));
        program = dir.file(QStringLiteral("bin"));
        QDir().mkpath(base);
        QDir().mkpath(dict + QStringLiteral("/SOOTETAL"));
        basegen::writeTemplates(program);
        // The base gets its main table but no sootlist.dbf, so the list later read from it was
        // made by the chooser itself.
        basegen::createEmptyTable(in(base, "sootetal.dbf"), schema::table(schema::TableId::SootEtal).fields);
        basegen::TableWriter t(in(dict, "SOOTETAL/sootlist.dbf"), schema::table(schema::TableId::SootList).fields);
        // The second name leads out of the list's folder; it is the row that has to be refused.
        for (const char* name : {"shared.dbf", "../outside.dbf"}) {
            t.append();
            t.setText("FILE", QString::fromLatin1(name));
            t.post();
        }
        basegen::createEmptyTable(in(dict, "SOOTETAL/shared.dbf"), schema::table(schema::TableId::SootEtal).fields);
        // The table the path points to really exists, with the right layout, so a refusal must
        // come from the name and not from a missing file.
        basegen::createEmptyTable(in(dict, "outside.dbf"), schema::table(schema::TableId::SootEtal).fields);
    }
    static QString in(const QString& folder, const char* name)
    {
        return NativePath::fromNative(folder).file(QString::fromLatin1(name)).str();
    }
    // Reads the list from disk as "FILE|NAIM" rows, independently of the dialog. A list that
    // cannot be opened gives no rows, which fails the comparisons made here, as they expect some.
    static QStringList listed(const QString& list)
    {
        QStringList out;
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, list, 0))
            return out;
        for (t->First(); !t->Eof(); t->Next())
            out << t->FieldByName("FILE").AsText().trimmed() + u'|' + t->FieldByName("NAIM").AsText().trimmed();
        WDbfFile().Close(t);
        return out;
    }
    // Call it before Open, on a fresh dialog. The callbacks capture the fixture, which outlives
    // the dialogs created in the test bodies.
    void prepare(TSelectSootEtalFileDialog1& d)
    {
        d.SetParams(false, base, in(base, "sootlist.dbf"), in(base, "nb.ini"));
        TSelectSootEtalFileDialog1::Editing e;
        e.dictFolder = dict;
        e.programFolder = program;
        e.readOnly = false;
        // Stands in for the program's guarded write: it notes the folder and caption before
        // running the writes, so a failed attempt is recorded too. An ELocException becomes false;
        // other exceptions pass through to the test.
        e.run = [this](const QString& folder, const QString& caption, const std::function<void()>& writes) {
            runs << QFileInfo(folder).fileName() + u':' + caption;
            try {
                writes();
                return true;
            } catch (const ELocException&) {
                return false;
            }
        };
        // Records the path instead of opening an editor, so an empty list means that no table was
        // opened.
        e.edit = [this](const QString& path, bool) { edited << path; };
        d.SetEditing(e);
    }
    void typeName(ScopedScriptedWidgets& ui, const QString& text)
    {
        // This just queues the answer, so it must be called before the action that asks for a
        // name. The text is captured by value because the handler runs after typeName has
        // returned.
        ui.dialogs.expect("TInputBoxDialog1", [text](QDialog& d) {
            auto& box = static_cast<TInputBoxDialog1&>(d);
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Создание нового файла"));
            box.Edit1->setText(text);
            box.OkButton1->click();
            return box.result();
        });
    }

    TempDir dir;
    QString base, dict, program;
    QStringList runs, edited;
};

TEST_F(SootChooserEditing, TypedNamesCreateBareTablesAndPathsAreAskedAgain)
{
    // The cases share one base folder, so the tables made by the earlier ones stay and are counted
    // together after the loop. The names cover a bare one, one with its extension, and paths with
    // either separator.
    const struct {
        const char* typed;
        const char* file; // nullptr: refused, then cancelled
    } cases[] = {{"abc", "abc.dbf"}, {"def.dbf", "def.dbf"}, {"..\\x", nullptr}, {"a/b", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ScopedScriptedWidgets ui;
        TSelectSootEtalFileDialog1 d;
        prepare(d);
        ASSERT_TRUE(d.Open());
        // The dialog is never shown here, so isVisible would be false whatever the mode;
        // isVisibleTo asks whether the button would appear with its dialog.
        EXPECT_TRUE(d.NewFileButton1->isVisibleTo(&d));
        typeName(ui, QString::fromUtf8(c.typed));
        // A refused name leads to a message and then to a second prompt. That prompt is rejected
        // here, otherwise the dialog would go on asking.
        if (!c.file) {
            ui.messages.expect(QStringLiteral("Имя файла не допускается"));
            ui.dialogs.expect("TInputBoxDialog1", [](QDialog& box) { return int(QDialog::Rejected); });
        }
        d.NewFileButton1Click();
        EXPECT_EQ(ui.dialogs.pending(), 0);
        EXPECT_EQ(ui.messages.pending(), 0);
        if (c.file) {
            EXPECT_TRUE(QFileInfo::exists(in(base, c.file)));
            EXPECT_EQ(d.ListBox1->currentItem()->text(), QString::fromLatin1(c.file));
        }
    }
    // The new list starts with a row for the base's own table, followed by the created ones with
    // blank descriptions.
    EXPECT_EQ(listed(in(base, "sootlist.dbf")),
              QStringList({QStringLiteral("sootetal.dbf|Базовый файл"), "abc.dbf|", "def.dbf|"}));
    EXPECT_FALSE(QFileInfo::exists(in(base, "x.dbf")));
    // "..\x" taken literally would have put x.dbf next to the base folder, so both places are
    // checked.
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("x.dbf"))));
    // Two entries for four typed names: the refused ones were stopped before any write was
    // started.
    EXPECT_EQ(runs, QStringList({"NB:Создать новый файл соответствия", "NB:Создать новый файл соответствия"}));
}

TEST_F(SootChooserEditing, ADescriptionIsWrittenWhenItsFieldIsLeftAndTheTableDeletedAfterBothQuestions)
{
    {
        // The table is created with a dialog and script of their own, which are gone before the
        // second dialog opens. That one therefore has to read abc.dbf back from the list.
        ScopedScriptedWidgets ui;
        TSelectSootEtalFileDialog1 d;
        prepare(d);
        ASSERT_TRUE(d.Open());
        typeName(ui, QStringLiteral("abc"));
        d.NewFileButton1Click();
    }
    ScopedScriptedWidgets ui;
    TSelectSootEtalFileDialog1 d;
    prepare(d);
    ASSERT_TRUE(d.Open());
    // The handler uses the outer d, since the dialog being run is that same object.
    ui.dialogs.expect("TSelectSootEtalFileDialog1", [&](QDialog&) {
        EXPECT_TRUE(showActive(d));
        // Row 0 is the base's own table, and row 1 is abc.dbf.
        d.ListBox1->setCurrentRow(1);
        EXPECT_FALSE(d.Memo1->isReadOnly());
        // The memo must own the focus first; without that, moving to another field would not make
        // it lose focus, and the description would not be written.
        d.Memo1->setFocus();
        d.Memo1->setPlainText(QStringLiteral("ГЭСН 2001\n"));
        d.VersionNBEdit1->setFocus(); // leaves Memo1
        // Read from disk while the dialog is still open, which shows that leaving the field is
        // enough to save. The reading trims the text, so the final line break does not matter.
        EXPECT_EQ(listed(in(base, "sootlist.dbf")).value(1), QStringLiteral("abc.dbf|ГЭСН 2001"));
        // Both questions have to be answered Yes, in this order, for the table to go.
        ui.messages.expect(QStringLiteral("Удалить файл соответствия ресурсов abc.dbf?"), ui::MsgResult::Yes);
        ui.messages.expect(QStringLiteral("без возможности восстановления"), ui::MsgResult::Yes);
        d.DeleteFileSootItem1Click();
        // After the deletion the selection falls back to the remaining row, so the list is not
        // left without a current one.
        EXPECT_EQ(d.ListBox1->count(), 1);
        EXPECT_EQ(d.ListBox1->currentRow(), 0);
        clickOn(d.CancelButton1);
        return d.result();
    });
    ui::execDialog(d);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_FALSE(QFileInfo::exists(in(base, "abc.dbf")));
    EXPECT_EQ(listed(in(base, "sootlist.dbf")), QStringList({QStringLiteral("sootetal.dbf|Базовый файл")}));
}

TEST_F(SootChooserEditing, ASharedRowNamingAPathIsShownButNeverOpenedDescribedOrDeleted)
{
    ScopedScriptedWidgets ui;
    TSelectSootEtalFileDialog1 d;
    prepare(d);
    ASSERT_TRUE(d.Open());
    ASSERT_EQ(d.TabControl1->count(), 2);
    // The second tab switches from the base's list to the shared one in the dictionary folder.
    d.TabControl1->setCurrentIndex(1);
    ASSERT_EQ(d.ListBox1->count(), 2);
    d.ListBox1->setCurrentRow(1);
    EXPECT_TRUE(d.Memo1->isReadOnly());
    // One refusal for each of the three uses tried below: viewing, deleting and choosing.
    const int refusals = 3;
    for (int i = 0; i < refusals; ++i)
        ui.messages.expect(QStringLiteral("../outside.dbf"));
    d.ViewFileButton1Click();
    d.DeleteFileSootItem1Click();
    d.OkButton1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(in(dict, "outside.dbf")));
    // The refused deletion must leave the list as it was, not just the file it points to.
    EXPECT_EQ(listed(in(dict, "SOOTETAL/sootlist.dbf")), QStringList({"shared.dbf|", "../outside.dbf|"}));

    // The sound row opens in the editor, from its own folder.
    d.ListBox1->setCurrentRow(0);
    d.ViewFileButton1Click();
    EXPECT_EQ(edited, QStringList({in(dict, "SOOTETAL/shared.dbf")}));
}

} // namespace
