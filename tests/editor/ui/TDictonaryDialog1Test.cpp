// The name dictionary dialog on a generated demo base through the modal
// runner: add (and a duplicate), change, delete (asking first when positions
// use the entry), search as you type, the export, failed writes, the keys,
// the popup menu and the kept case setting.

#include "editor/ui/TDictonaryDialog1.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "support/DemoBaseFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using testing_support::DemoBaseFixture;

// Runs the dictionary dialog against the name table of a demo base that holds three known entries
// and has no position using them. The tests call the dialog's handlers or send it keys, while
// queued answers take the place of the text input dialog and the message boxes; an answer has to
// be queued before the action that asks for it. Results are checked in the dialog's list, in the
// names read back by code and in the raw bytes of the table file. The dialog, the table and the
// runner are shared through the fixture, and the dialog has to go first at the end.
class TDictonaryDialog1Test : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        // Installed before the dialog is used, so that any modal dialog it opens goes to the
        // runner and does not wait for a user.
        ui::installDialogs(&runner);
        open('G');
        // The table belongs to MainWindowState and is only borrowed here. If it is missing, the
        // ASSERT ends SetUp and googletest skips the test body but still runs TearDown, where
        // resetting the empty dialog pointer does no harm.
        names = state.N_POZ_Table.get();
        ASSERT_NE(names, nullptr);
        // No position refers to an entry; the dictionary holds three known ones.
        dbf::Table& positions = *state.O_POZ_Table;
        for (positions.First(); !positions.Eof(); positions.Next()) {
            positions.Edit();
            positions.FieldByName("KOD_NAIM").SetAsString(QByteArray(3, char(254)));
            positions.Post();
        }
        // There is no Next() in the loop: deleting a row brings up the one after it, and a step on
        // top of that would leave every second row in place.
        for (names->First(); !names->Eof();)
            names->Delete();
        // The three entries take the codes of numbers 1 to 3, which is why the first test expects
        // number 4 for the next one. They are written in another order than the sorted one the
        // list shows.
        int n = 1;
        for (const char* text : {"Бетон", "арматура стальная", "Бетон тяжелый"})
            WNameDictionary::WriteName(*names, WNameDictionary::NewKodNaim(*names, *state.CommonDll, n),
                                       QString::fromUtf8(text));
        path = names->FilePath();
        dialog = std::make_unique<TDictonaryDialog1>(*form);
        // The dialog is not run modally here, so the list is loaded by calling the handler
        // directly.
        dialog->FormActivate();
    }
    void TearDown() override
    {
        // The dialog works on the open base and goes before it is closed. The runner is a member
        // of the fixture, so it has to be uninstalled before it is destroyed.
        dialog.reset();
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    // Answers the next text dialog with the text (empty: cancel).
    void answerText(const QString& text, QString* shownText = nullptr)
    {
        // Good for one dialog only. The text found in the box is handed out before the answer is
        // given, so it is known on a cancel too; shownText has to live until the dialog has run.
        runner.expect(QStringLiteral("TNewNaimDialog1"), [text, shownText](QDialog& d) {
            auto& input = static_cast<TNewNaimDialog1&>(d);
            if (shownText)
                *shownText = input.Memo1->toPlainText();
            if (text.isEmpty())
                return int(QDialog::Rejected);
            input.Memo1->setPlainText(text);
            return int(QDialog::Accepted);
        });
    }

    QStringList listed() const
    {
        QStringList texts;
        for (int i = 0; i < dialog->DBGrid1->count(); ++i)
            texts << dialog->DBGrid1->item(i)->text();
        return texts;
    }
    QString current() const
    {
        return dialog->DBGrid1->currentItem() ? dialog->DBGrid1->currentItem()->text() : QString();
    }
    // The whole text of an entry without the blank after a last short piece.
    QString name(const QByteArray& code) const
    {
        QString text = WNameDictionary::GetName(*names, code);
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    }
    // Read from the file and not through the table, so that a test can show that nothing was
    // written, which equal field values alone would not prove.
    QByteArray fileBytes() const { return testing_support::readFile(path); }

    ui::ScriptedDialogs runner;
    dbf::Table* names = nullptr;
    QString path;
    std::unique_ptr<TDictonaryDialog1> dialog;
};

} // namespace

TEST_F(TDictonaryDialog1Test, AddChangeAndDeleteKeepListTableAndCodes)
{
    MainWindowState& state = part<MainWindowState>();
    // Capitals sort before small letters, so "арматура стальная" comes last although its letter is
    // the earliest. The search tests depend on this order.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Бетон"), QStringLiteral("Бетон тяжелый"),
                                     QStringLiteral("арматура стальная")}));
    const int changes = state.ChangeCount;

    // Add: trimmed, without line breaks, under the next free code.
    answerText(QStringLiteral(" Гравий\r\nмытый  "));
    dialog->AddNameButton1Click();
    // The line break is dropped with nothing put in its place, so the two words run together.
    EXPECT_EQ(current(), QStringLiteral("Гравиймытый"));
    const QByteArray added = dialog->CurrentKod();
    EXPECT_EQ(added, WNameDictionary::KodOfNumber(*state.CommonDll, 4));
    EXPECT_EQ(name(added), QStringLiteral("Гравиймытый"));
    EXPECT_EQ(state.ChangeCount, changes + 1);

    // The same text again: refused with the existing entry shown, nothing written.
    const QByteArray before = fileBytes();
    // Moves off the entry just added, so that standing on "Бетон тяжелый" afterwards is the work
    // of the refusal.
    dialog->DBGrid1->setCurrentRow(0);
    QString offered;
    answerText(QStringLiteral("Бетон тяжелый"), &offered);
    ui.messages.expect(QStringLiteral("Наименование \"Бетон тяжелый\" уже существует в словаре!"));
    dialog->AddNameButton1Click();
    EXPECT_EQ(offered, QStringLiteral("Гравиймытый")) << "the last text typed is offered";
    EXPECT_EQ(current(), QStringLiteral("Бетон тяжелый"));
    EXPECT_EQ(fileBytes(), before);

    // Change: the code stays.
    dialog->DBGrid1->setCurrentRow(int(listed().indexOf(QStringLiteral("Гравиймытый"))));
    answerText(QStringLiteral("Гравий промытый"));
    dialog->EditNameButton1Click();
    // Positions refer to an entry by its code, so a changed name must keep it or they would lose
    // their name.
    EXPECT_EQ(dialog->CurrentKod(), added);
    EXPECT_EQ(name(added), QStringLiteral("Гравий промытый"));

    // Delete an entry no position uses: a plain question; No keeps it.
    ui.messages.expect(QStringLiteral("Удалить наименование: \"Гравий промытый\"?"), ui::MsgResult::No);
    dialog->DeleteNameButton1Click();
    EXPECT_EQ(name(added), QStringLiteral("Гравий промытый"));
    ui.messages.expect(QStringLiteral("Удалить наименование: \"Гравий промытый\"?"), ui::MsgResult::Yes);
    dialog->DeleteNameButton1Click();
    EXPECT_TRUE(name(added).isEmpty());
    EXPECT_FALSE(listed().contains(QStringLiteral("Гравий промытый")));
    // The warning about positions using the entry has to be absent from the last box shown.
    EXPECT_FALSE(ui.messages.shown().back().text.contains(QStringLiteral("ссылаются")));
    // Nothing left in either queue means that every answer prepared above was asked for.
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(runner.pending(), 0);
}

TEST_F(TDictonaryDialog1Test, DeletingAnEntryPositionsUseNamesHowMany)
{
    dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
    // Table fields hold OEM bytes, so the letter is converted from its ANSI code before it is
    // compared with the raw field.
    const QByteArray first(1, char(CodePage::ansiToOemByte(192)));
    dialog->DBGrid1->setCurrentRow(0);
    const QByteArray code = dialog->CurrentKod();
    const int used = dialog->UsageCount(code);
    EXPECT_EQ(used, 0);
    int marked = 0;
    // Points two positions of that letter at the entry. Rows that already carry the code are
    // passed over, as they would not raise the count.
    for (positions.First(); !positions.Eof() && marked < 2; positions.Next()) {
        if (positions.FieldByName("ROST").AsString() != first || positions.FieldByName("KOD_NAIM").AsString() == code)
            continue;
        positions.Edit();
        positions.FieldByName("KOD_NAIM").SetAsString(code);
        positions.Post();
        ++marked;
    }
    // Stops here if the demo base has fewer than two such positions; the counts below would mean
    // nothing.
    ASSERT_EQ(marked, 2);
    EXPECT_EQ(dialog->UsageCount(code), used + 2);
    // The question must name 2 positions, 0 before plus the 2 marked. Cancel has to keep the entry
    // just as No does.
    ui.messages.expect(QStringLiteral("На него ссылаются позиции: %1.").arg(used + 2), ui::MsgResult::Cancel);
    dialog->DeleteNameButton1Click();
    EXPECT_EQ(name(code), QStringLiteral("Бетон"));
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(TDictonaryDialog1Test, SearchAsYouType)
{
    struct Case {
        QString typed;
        bool caseSensitive;
        QString found;
    };
    // The sorted list is "Бетон", "Бетон тяжелый", "арматура стальная". "Бетон а" begins no entry
    // and falls between the first two, since а comes before т, so the second is taken. "яяя" lies
    // beyond the last entry, so the last is kept.
    const Case cases[] = {
        {QStringLiteral("Бетон т"), true, QStringLiteral("Бетон тяжелый")},
        {QStringLiteral("АРМ"), false, QStringLiteral("арматура стальная")},
        {QStringLiteral("бет"), false, QStringLiteral("Бетон")},
        {QStringLiteral("Бетон а"), false, QStringLiteral("Бетон тяжелый")}, // no prefix: the nearest after
        {QStringLiteral("яяя"), true, QStringLiteral("арматура стальная")},  // past the end: the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Set before the text, because the search runs as the text changes and uses the setting of
        // that moment. Going back to row 0 keeps the hit of the case before from passing as a new
        // one.
        dialog->RegisterCheckBox1->setChecked(c.caseSensitive);
        dialog->DBGrid1->setCurrentRow(0);
        dialog->Edit1->setText(c.typed);
        EXPECT_EQ(current(), c.found);
        EXPECT_EQ(dialog->Memo1->toPlainText(), c.found);
    }
}

TEST_F(TDictonaryDialog1Test, ExportIs1251WithCrLfAndAFailureIsReported)
{
    testing_support::TempDir dir;
    const QString file = dir.file(QStringLiteral("names.txt"));
    // Takes the place of the question for a file name. The path is captured by value, so the
    // callable does not depend on the local string.
    dialog->ChooseExportFile = [file] { return file; };
    dialog->SaveToFileItem1Click();
    EXPECT_EQ(testing_support::readFile(file), CodePage::toAnsi(u"Бетон\r\nБетон тяжелый\r\nарматура стальная\r\n"));

    // The folders do not exist, so the file can't be created.
    const QString bad = dir.file(QStringLiteral("no/such/folder/names.txt"));
    dialog->ChooseExportFile = [bad] { return bad; };
    ui.messages.expect(QStringLiteral("Ошибка при создании файла"));
    dialog->SaveToFileItem1Click();
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(TDictonaryDialog1Test, EmptyDictionaryAndTooLongTexts)
{
    // The name field goes by one of two names, and its size sets how many characters one piece
    // holds. With a width of 10, 640 characters fill 64 pieces and character 641 would need one
    // more.
    const int width = names->FieldByName(names->FindField("NAIM_W") ? "NAIM_W" : "NAIM").Size();
    const QByteArray before = fileBytes();
    answerText(QString(64 * width + 1, u'ж'));
    ui.messages.onUnexpected = [](const QString&) {};
    dialog->AddNameButton1Click();
    EXPECT_EQ(fileBytes(), before) << "more than 64 pieces is refused";
    EXPECT_EQ(listed().size(), 3);

    // Exactly at the limit the text is accepted and comes back whole. It has no blanks at its end,
    // so name() cuts nothing from it.
    answerText(QString(64 * width, u'ж'));
    dialog->AddNameButton1Click();
    EXPECT_EQ(name(dialog->CurrentKod()), QString(64 * width, u'ж'));

    // One answer is queued for each deletion. The loop ends by the list's own count, so the list
    // has to shrink every time.
    while (dialog->DBGrid1->count() > 0) {
        ui.messages.expect(QStringLiteral("Удалить наименование"), ui::MsgResult::Yes);
        dialog->DeleteNameButton1Click();
    }
    EXPECT_FALSE(dialog->EditNameButton1->isEnabled());
    EXPECT_FALSE(dialog->DeleteNameButton1->isEnabled());
    dialog->DeleteNameButton1Click(); // nothing to delete: no box
}

TEST_F(TDictonaryDialog1Test, AFailedWriteLeavesTheDictionaryAsItWas)
{
    dialog->DBGrid1->setCurrentRow(0);
    const QByteArray code = dialog->CurrentKod();
    const QByteArray before = fileBytes();
    // Two empty results would compare as equal below, so the file must have been read with content
    // first.
    ASSERT_FALSE(before.isEmpty());
    ui.messages.onUnexpected = [](const QString&) {};
    // Long enough to need more than one file operation, which the check of n at the end confirms.
    const QString longer(150, u'щ');
    // Round n makes the nth file operation of the change fail. The loop has no fixed end: once n
    // is beyond the operations the change needs, the fault does not fire, the change must be
    // complete, and the loop stops.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        answerText(longer);
        {
            dbf::ScopedFileSystem scope(&faulty);
            // A file already open would keep working through the ordinary file system, so the
            // table is opened again inside the scope.
            names->Close(); // its file through the faulty system
            names->Open();
            // Armed after the opening, so that only the operations of the change itself are
            // counted.
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            dialog->EditNameButton1Click();
            fired = faulty.fired();
            // Closed while the faulty system is still installed, since the open file came from it.
            // The checks below then read through the ordinary one.
            names->Close();
        }
        names->Open();
        if (!fired) {
            EXPECT_GT(n, 2);
            EXPECT_EQ(name(code), longer);
            break;
        }
        // Whichever operation failed, the file must be back to its old bytes and not hold some of
        // the new pieces.
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(name(code), QStringLiteral("Бетон"));
    }
}

TEST_F(TDictonaryDialog1Test, AddNameRowsFindsOrAddsAndOkChooses)
{
    // Blanks at the ends are ignored when an entry is looked for, so the existing code is returned
    // and nothing is added. A text of blanks only gives an empty code.
    const QByteArray existing = dialog->AddNameRows(QStringLiteral(" Бетон тяжелый "));
    EXPECT_EQ(name(existing), QStringLiteral("Бетон тяжелый"));
    const QByteArray added = dialog->AddNameRows(QStringLiteral("Щебень"));
    EXPECT_EQ(name(added), QStringLiteral("Щебень"));
    EXPECT_TRUE(dialog->AddNameRows(QStringLiteral("  ")).isEmpty());

    // KodNaim works both ways: set before FormActivate() it picks the row to stand on, and after
    // OK it holds the code of the chosen row. Moving to row 0 before OK shows that the old value
    // is replaced.
    dialog->KodNaim = added;
    dialog->FormActivate();
    EXPECT_EQ(current(), QStringLiteral("Щебень"));
    dialog->DBGrid1->setCurrentRow(0);
    dialog->OkButton1Click();
    EXPECT_TRUE(dialog->Accepted);
    EXPECT_EQ(dialog->KodNaim, dialog->CurrentKod());
    EXPECT_EQ(current(), QStringLiteral("Бетон"));
}

TEST_F(TDictonaryDialog1Test, KeysWorkTheListAndTheSearchKeepsDelAndIns)
{
    dialog->show();
    // Qt gives the focus only within an active window, and the focus checks below depend on it.
    QApplication::setActiveWindow(dialog.get());
    dialog->DBGrid1->setFocus();
    dialog->DBGrid1->setCurrentRow(0);

    // Ins adds, F2 changes the current entry, Del asks and deletes.
    answerText(QStringLiteral("Гравий"));
    QTest::keyClick(dialog->DBGrid1, Qt::Key_Insert);
    EXPECT_EQ(current(), QStringLiteral("Гравий"));
    answerText(QStringLiteral("Гравий мытый"));
    QTest::keyClick(dialog->DBGrid1, Qt::Key_F2);
    EXPECT_EQ(current(), QStringLiteral("Гравий мытый"));
    ui.messages.expect(QStringLiteral("Удалить наименование: \"Гравий мытый\"?"), ui::MsgResult::Yes);
    QTest::keyClick(dialog->DBGrid1, Qt::Key_Delete);
    EXPECT_FALSE(listed().contains(QStringLiteral("Гравий мытый")));
    EXPECT_EQ(listed().size(), 3);

    // With Ctrl or Shift, or in the search edit, Del and Ins stay the keys of the edit.
    QTest::keyClick(dialog->DBGrid1, Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(dialog->DBGrid1, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(dialog->DBGrid1, Qt::Key_F3);
    EXPECT_TRUE(dialog->Edit1->hasFocus());
    dialog->Edit1->setText(QStringLiteral("арм"));
    // With the cursor at the start, Del takes the first letter and "арм" becomes "рм", which shows
    // that the key reached the edit.
    dialog->Edit1->setCursorPosition(0);
    QTest::keyClick(dialog->Edit1, Qt::Key_Delete);
    QTest::keyClick(dialog->Edit1, Qt::Key_Insert);
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("рм"));
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(runner.pending(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    // The one box is the question of the deletion at the beginning.
    EXPECT_EQ(ui.messages.shown().size(), 1u);

    // A letter typed into the list starts the search with it.
    dialog->DBGrid1->setFocus();
    dialog->DBGrid1->setCurrentRow(0);
    // The key code is 0 and only the text is set, so the list has to go by the text of the event.
    // sendEvent() delivers at once and does not take ownership, so a local event will do.
    QKeyEvent letter(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("а"));
    QApplication::sendEvent(dialog->DBGrid1, &letter);
    // The letter replaces the "рм" left from before and is not added to it.
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("а"));
    EXPECT_EQ(current(), QStringLiteral("арматура стальная"));

    // Ctrl+Enter accepts the current entry.
    dialog->DBGrid1->setFocus();
    QTest::keyClick(dialog->DBGrid1, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(dialog->Accepted);
    EXPECT_EQ(dialog->KodNaim, dialog->CurrentKod());
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(TDictonaryDialog1Test, PopupMenuFollowsTheListAndRunsTheCommands)
{
    dialog->PopupMenu1Popup();
    EXPECT_TRUE(dialog->EditNameItem1->isEnabled());
    EXPECT_TRUE(dialog->DeleteNameItem1->isEnabled());

    answerText(QStringLiteral("Песок"));
    // trigger() does nothing on a disabled action, so a wrong state of the menu would also fail
    // the checks that follow.
    dialog->AddNameItem1->trigger();
    EXPECT_EQ(current(), QStringLiteral("Песок"));
    answerText(QStringLiteral("Песок речной"));
    dialog->EditNameItem1->trigger();
    EXPECT_EQ(current(), QStringLiteral("Песок речной"));

    testing_support::TempDir dir;
    const QString file = dir.file(QStringLiteral("names.txt"));
    dialog->ChooseExportFile = [file] { return file; };
    dialog->SaveToFileItem1->trigger();
    // Three entries at the start and one added, each ended by a line break, the last one too.
    EXPECT_EQ(testing_support::readFile(file).count("\r\n"), 4);

    ui.messages.onUnexpected = [](const QString&) {};
    while (dialog->DBGrid1->count() > 0) {
        ui.messages.expect(QStringLiteral("Удалить наименование"), ui::MsgResult::Yes);
        dialog->DeleteNameItem1->trigger();
    }
    dialog->PopupMenu1Popup();
    EXPECT_FALSE(dialog->EditNameItem1->isEnabled());
    EXPECT_FALSE(dialog->DeleteNameItem1->isEnabled());
    // Written over the file of four lines saved above, so the old content has to be cut off.
    dialog->SaveToFileItem1->trigger();
    EXPECT_TRUE(testing_support::readFile(file).isEmpty()) << "an empty dictionary saves an empty file";
}

TEST_F(TDictonaryDialog1Test, CaseSettingIsReadAtOpeningAndWrittenByTheBox)
{
    const QString section = QStringLiteral("DictonaryDialog");
    const QString key = QStringLiteral("RegisterCheckBox");
    auto stored = [&] {
        bool on = true;
        // The result of the call is checked as well, because a value left untouched would look
        // like a stored true.
        EXPECT_TRUE(WIniFile().ReadBool(part<MainWindowState>().IniFileName, section, key, on));
        return on;
    };
    EXPECT_TRUE(dialog->RegisterCheckBox1->isChecked()) << "checked without a setting";

    // Written past the dialog, which must pick it up when it is activated and not keep the state
    // it was created with.
    WIniFile().WriteBool(part<MainWindowState>().IniFileName, section, key, false);
    dialog->FormActivate();
    EXPECT_FALSE(dialog->RegisterCheckBox1->isChecked());

    // Clicking writes the setting and searches again with it.
    dialog->Edit1->setText(QStringLiteral("бетон т"));
    EXPECT_EQ(current(), QStringLiteral("Бетон тяжелый"));
    // With case the small б sorts after "арматура стальная", the last entry, so the search runs
    // past the end and stays on the last. click() is used as a user's change of the box would be.
    dialog->RegisterCheckBox1->click();
    EXPECT_TRUE(stored());
    EXPECT_EQ(current(), QStringLiteral("арматура стальная")) << "with case nothing begins so: the nearest (the last)";
    // Moves away first, so that the hit below comes from the new search.
    dialog->DBGrid1->setCurrentRow(0);
    dialog->RegisterCheckBox1->click();
    EXPECT_FALSE(stored());
    EXPECT_EQ(current(), QStringLiteral("Бетон тяжелый"));
}

TEST_F(TDictonaryDialog1Test, ShownOnATextItGoesToItsEntryAndWritesNothing)
{
    const QByteArray before = fileBytes();
    struct Case {
        QString text;
        QString current;
    };
    const Case cases[] = {
        {QStringLiteral(" Бетон тяжелый "), QStringLiteral("Бетон тяжелый")},
        {QStringLiteral("Щебень"), QStringLiteral("Бетон")}, // none: the first entry
        {QString(), QStringLiteral("Бетон")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString shownOn;
        // ShowOnText() runs the dialog modally, so the runner receives it. The script activates it
        // itself and then reads the row through the fixture, which works because it is the same
        // dialog object.
        runner.expect(QStringLiteral("TDictonaryDialog1"), [&](QDialog& d) {
            auto& names = static_cast<TDictonaryDialog1&>(d);
            names.FormActivate();
            shownOn = current();
            return int(QDialog::Rejected);
        });
        // Preset to true, so that the check below shows that a cancelled run clears it.
        dialog->Accepted = true;
        dialog->ShowOnText(c.text);
        EXPECT_EQ(shownOn, c.current);
        EXPECT_FALSE(dialog->Accepted);
    }
    // "Щебень" is not in the dictionary and must not be added here, unlike with AddNameRows().
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(runner.pending(), 0);
}
