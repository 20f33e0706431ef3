// The keyword search as a person uses it in the main window over demo base G:
// F3, the words typed, the search, the results and the go-to, the protocol
// grid that receives the rows, the price edits, saving, and the dialog for
// the correspondence tool window against a stand-in target.
#include "viewer/ui/TFindWordsDialog1.h"

#include "core/WMessage.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/SbornikState.h"
#include "navigation/TForm1FindWords.h"
#include "openbase/Navigator.h"
#include "platform/base/CodePage.h"
#include "positions/PositionDialogPort.h"
#include "support/OpenBaseWindowFixture.h"
#include "tools/BasePlan.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using testing_support::OpenBaseWindow;

// The texts of a pane drawn in blue, in order.
QStringList blueTexts(const QTextEdit& pane)
{
    // A fragment is a run of text in one character format, so a coloured word comes back as one
    // entry, and two coloured words with plain text between them as two.
    QStringList blue;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().foreground().color() == QColor(Qt::blue))
                blue << it.fragment().text();
    return blue;
}

// A cell that was never filled has no item and reads as an empty string, so callers can compare
// texts without testing for null.
QString cellText(const QTableWidget& grid, int row, int column)
{
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

// Red pixels of the first code cell as the grid paints it.
int redPixels(QTableWidget& grid)
{
    // The cell's rectangle comes from the laid-out grid, so the grid is shown and its pending
    // events run before the picture is taken. Row 0 must hold an item in column 0.
    grid.show();
    QCoreApplication::processEvents();
    const QImage image = grid.viewport()->grab(grid.visualItemRect(grid.item(0, 0))).toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The bounds leave room for the softened edges of letters: (200, 60, 60) counts as
            // red, while black text and a white ground do not, since one fails on red and the
            // other on green and blue.
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100 ? 1 : 0;
        }
    return red;
}

// The tests take their expected codes and counts from the plan, not from the tables the dialog
// searches, so a wrong search cannot confirm itself. SetUp opens the demo base first and then
// works out the plan from the fixture's options.
class FindWordsWindow : public OpenBaseWindow {
protected:
    void SetUp() override
    {
        OpenBaseWindow::SetUp();
        openDemo();
        plan = basegen::makePlan(options);
    }

    // A word of the names of several planned norms, and those norms' codes.
    QString commonWord(QStringList* codes = nullptr) const
    {
        // Takes the first word of seven or more characters that occurs in the names of at least
        // two positions. The match is by part and ignores case, as in a search with whole words
        // off, so the collected codes are the rows such a search must list.
        for (const QString& common : plan.commonNames)
            for (const QString& w : common.split(u' '))
                if (w.size() >= 7) {
                    QStringList found;
                    for (const basegen::Position& p : plan.positions) {
                        // A negative index means the position has no common part. Otherwise the
                        // full name is the common part, a blank and the position's own name; with
                        // p.common equal to 2 it starts with commonNames[2].
                        const QString name = p.common < 0 ? p.name : plan.commonNames[p.common] + u' ' + p.name;
                        if (name.toLower().contains(w.toLower()))
                            found << p.code;
                    }
                    // Two matches are required because several tests make row 1 current, which
                    // needs a second row in the results.
                    if (found.size() >= 2) {
                        if (codes)
                            *codes = found;
                        return w;
                    }
                }
        // With no such word the result is empty and the caller's list is left untouched, so a test
        // that depends on the word should assert on it first.
        return {};
    }

    // F3 with a script for the dialog.
    void pressF3(std::function<int(TFindWordsDialog1&)> script)
    {
        // The script is queued before the click because the dialog runs inside it: when click()
        // returns, the script is over and whatever it captured by reference is filled in. What the
        // script returns stands for the dialog's result.
        ui.dialogs.expect("TFindWordsDialog1",
                          [script](QDialog& d) { return script(static_cast<TFindWordsDialog1&>(d)); });
        window->FindButton1->click();
    }

    basegen::Plan plan;
};

// Follows one search through all its receivers: the dialog's grid, the go-to in the main window,
// the protocol grid with its pane, and the second showing of the same rows.
TEST_F(FindWordsWindow, F3FindsTheWordsAndGoesToTheChosenCode)
{
    QStringList expected;
    const QString word = commonWord(&expected);
    ASSERT_FALSE(word.isEmpty());
    // Both lists are sorted before they are compared, so the test fixes which codes are found and
    // not the order of the rows.
    expected.sort();
    QString chosen;
    ui.messages.expect(u"Поиск закончен! Найдено позиций: "_s + QString::number(expected.size()));
    pressF3([&](TFindWordsDialog1& d) {
        EXPECT_EQ(d.windowTitle(), u"Поиск"_s);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1);
        // Typed in capitals, while the expected codes were collected without regard to case: the
        // search has to fold both sides to find the same set.
        d.Edit[0]->setText(word.toUpper());
        d.FindButton1->click();
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet2);
        EXPECT_EQ(d.GroupBox5->title(), u"Поиск в наименовании расценок и ресурсов"_s);
        QStringList found;
        for (int r = 0; r < d.StringGrid1->rowCount(); ++r)
            found << cellText(*d.StringGrid1, r, 0);
        found.sort();
        EXPECT_EQ(found, expected);
        EXPECT_TRUE(d.GotoButton1->isEnabled());
        // The second row is chosen so that a go-to that simply took the first row would fail.
        d.StringGrid1->setCurrentCell(1, 0);
        chosen = cellText(*d.StringGrid1, 1, 0);
        d.GotoButton1->click();
        return d.result();
    });
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_EQ(PartOf<PositionState>(window->form()).Normativ.Kod, chosen);
    {
        // The selected code alone could change without the table moving, so the code is also
        // rebuilt from the key fields of the current record and compared.
        dbf::Table& list = *state().O_POZ_Table;
        EXPECT_EQ(TForm1KodNormativa(window->form())
                      .MakeKodNormativa(PositionKey(list.FieldByName("TIP").Bytes(), list.FieldByName("SBOR").Bytes(),
                                                    list.FieldByName("TABL").Bytes(), list.FieldByName("POZ").Bytes()))
                      .trimmed(),
                  chosen)
            << "the positions list stands on it";
    }

    // The protocol grid holds the rows; its pane the current name with the word in blue.
    QTableWidget& grid = *window->ProtocolStringGrid1;
    // Asserted, not just expected, because the cells of row 0 are read next.
    ASSERT_EQ(grid.rowCount(), expected.size());
    grid.setCurrentCell(0, 0);
    const QString name = cellText(grid, 0, 1);
    EXPECT_EQ(window->ProtocolNameRichEdit1->toPlainText(), name);
    const QStringList blue = blueTexts(*window->ProtocolNameRichEdit1);
    ASSERT_FALSE(blue.isEmpty());
    // The pane keeps the name's own letter case, so the comparison folds both sides. Each blue
    // piece must be the searched word and nothing around it.
    for (const QString& b : blue)
        EXPECT_EQ(b.toLower(), word.toLower());

    // Alt+F3 shows the last rows again without searching, and nothing is chosen.
    ui.dialogs.expect("TFindWordsDialog1", [&](QDialog& dd) {
        auto& d = static_cast<TFindWordsDialog1&>(dd);
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet2);
        EXPECT_FALSE(d.FindButton1->isVisible() && d.FindButton1->isVisibleTo(&d));
        EXPECT_EQ(d.StringGrid1->rowCount(), expected.size());
        d.CancelButton1->click(); // back to the conditions
        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1);
        d.CancelButton1->click(); // closes
        return d.result();
    });
    // The command is called directly with true, the form that shows the earlier rows. No message
    // is expected, since no search runs.
    TForm1FindWords(window->form(), window->view())
        .FindButton1Click(*PartOf<PortTable>(window->form()).Find<PositionDialogPort>(), true,
                          PartOf<PortTable>(window->form()).Get<Navigator>());
    EXPECT_EQ(ui.dialogs.pending(), 0);
    // The code still equals the one from the first go-to, because this time the dialog was left
    // through Cancel.
    EXPECT_EQ(PartOf<PositionState>(window->form()).Normativ.Kod, chosen) << "no go-to without a chosen row";
    window->close();
}

TEST_F(FindWordsWindow, WholeWordsChangeWhatThePaneColours)
{
    const QString word = commonWord();
    // The length also rules out an empty word. The part below takes four letters, so at least
    // three more follow it and it cannot be the whole word.
    ASSERT_GE(word.size(), 7);
    // Whole words off: a part of the word is coloured inside it; on: the
    // whole word, bounded by blanks or the ends.
    const QString part = word.left(4).toLower();
    for (const bool whole : {false, true}) {
        ui.messages.expect(u"Поиск закончен!"_s);
        pressF3([&](TFindWordsDialog1& d) {
            d.Edit[0]->setText(whole ? word : part);
            d.WordWrapCheckBox1->setChecked(whole);
            d.FindButton1->click();
            // After a search that ran, Cancel is needed twice: the first click returns to the
            // conditions page, the second closes the dialog.
            d.CancelButton1->click();
            d.CancelButton1->click();
            return d.result();
        });
        // No protocol row is chosen here, so the pane must already show a name once the dialog is
        // closed.
        const QString name = window->ProtocolNameRichEdit1->toPlainText();
        const QStringList blue = blueTexts(*window->ProtocolNameRichEdit1);
        ASSERT_FALSE(blue.isEmpty()) << name.toStdString();
        EXPECT_EQ(blue.front().toLower(), whole ? word.toLower() : part) << name.toStdString();
        // The part must not stand between two blanks in the name, otherwise the blue text would
        // not prove that an inner part of a word gets coloured.
        if (!whole) {
            EXPECT_FALSE(name.toLower().contains(u' ' + part + u' ')) << "coloured inside a word";
        }
    }
    window->close();
}

TEST_F(FindWordsWindow, ThePriceWarningsStopTheSearch)
{
    // Each row holds the first price, the second price and the warning. In the last row 7.5 is
    // more than 7.25 although 5 is less than 25, so the fractions must be read as decimals.
    const char16_t* warnings[][3] = {
        {u"", u"5", u"В диапазоне цен не задана первая цена!"},
        {u"5", u"", u"В диапазоне цен не задана вторая цена!"},
        {u"7.5", u"7.25", u"В диапазоне цен первая цена больше чем вторая!"},
    };
    for (const auto& w : warnings) {
        ui.messages.expect(QString::fromUtf16(w[2]));
        pressF3([&](TFindWordsDialog1& d) {
            d.CenaCheckBox1->setChecked(true);
            d.Cena_Edit1->setText(QString::fromUtf16(w[0]));
            d.Cena_Edit2->setText(QString::fromUtf16(w[1]));
            d.FindButton1->click();
            // A refused search stays on the conditions page, so here a single Cancel closes the
            // dialog.
            EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1) << "no search ran";
            d.CancelButton1->click();
            return d.result();
        });
    }
    // One message for each of the three ranges: no report of a finished search came on top of a
    // warning.
    EXPECT_EQ(ui.messages.shown().size(), 3);
    window->close();
}

// Each price of the range, the other "1000000" or "0": the text the search took
// (shown in the box and saved), or the refusal in the position editor's words
// with no search and the saved range as it was. A text from the settings file
// is checked the same way.
TEST_F(FindWordsWindow, ThePricesAreNumbersOrTheSearchDoesNotRun)
{
    // The text "1e3" is refused although common number parsers accept an exponent, a decimal comma
    // is read as a point, and "-0" loses its sign.
    const struct {
        const char16_t* typed;
        const char16_t* reading; // nullptr: refused
    } cases[] = {
        {u"abc", nullptr}, {u"1,5", u"1.5"}, {u"1e3", nullptr}, {u"-0", u"0"}, {u"12", u"12"},
    };
    const QString ini = state().IniFileName;
    for (const char* box : {"Cena_Edit1", "Cena_Edit2"}) {
        // The box name is a plain character pointer, so it is compared through string_view to
        // compare the characters and not the addresses.
        const bool first = box == std::string_view("Cena_Edit1");
        const QString field = first ? u"Цена от"_s : u"Цена до"_s;
        for (const auto& c : cases) {
            for (bool fromSettings : {false, true}) {
                const QString typed = QString::fromUtf16(c.typed);
                SCOPED_TRACE(std::string(box) + " " + typed.toStdString() + (fromSettings ? " from the file" : ""));
                for (const char* key : {"Cena_Edit1", "Cena_Edit2"}) {
                    // The other price is chosen so that the order of the range cannot fail: 12 as
                    // the first price stays below 1000000, and "-0" as the second, read as 0, is
                    // not less than 0. The tested box starts from "2", which shows later whether a
                    // refused text was saved.
                    const QString kept = key == std::string_view(box) ? u"2"_s : first ? u"1000000"_s : u"0"_s;
                    // Both prices are written anew before each F3, so the dialog loads known
                    // values and nothing saved by the previous pass reaches this one.
                    WIniFile().WriteString(ini, u"FindWordsDialog"_s, QString::fromLatin1(key),
                                           fromSettings && key == std::string_view(box) ? typed : kept);
                }
                WIniFile().WriteBool(ini, u"FindWordsDialog"_s, u"CenaCheckBox1"_s, true);
                if (!c.reading)
                    ui.messages.expect(u"Значение \"%1\" поля %2 не является числом"_s.arg(typed, field));
                else
                    ui.messages.expect(u"Поиск закончен!"_s);
                pressF3([&](TFindWordsDialog1& d) {
                    auto* edit = d.findChild<QLineEdit*>(QString::fromLatin1(box));
                    EXPECT_TRUE(d.CenaCheckBox1->isChecked());
                    // setText does not pass through key presses, so even "abc" reaches the box,
                    // which typing would not allow. In the other pass the box keeps what the
                    // dialog loaded from the settings.
                    if (!fromSettings)
                        edit->setText(typed);
                    d.FindButton1->click();
                    if (c.reading) {
                        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet2) << "the search ran";
                        EXPECT_EQ(edit->text(), QString::fromUtf16(c.reading));
                    } else {
                        EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet1) << "no search ran";
                        EXPECT_EQ(edit->text(), typed) << "the box keeps the text to mend";
                    }
                    d.CancelButton1->click();
                    return d.result();
                });
                // Checked in every pass, so a message that failed to appear is reported with its
                // own case and not in a later one.
                EXPECT_EQ(ui.messages.pending(), 0);
                QString saved;
                WIniFile().ReadString(ini, u"FindWordsDialog"_s, QString::fromLatin1(box), saved);
                // Traced: "1,5" is saved as "1.5"; "abc" put into the box leaves the earlier "2";
                // "abc" that came from the file is still there as "abc".
                EXPECT_EQ(saved, c.reading ? QString::fromUtf16(c.reading) : fromSettings ? typed : u"2"_s);
            }
        }
    }
    window->close();
}

TEST_F(FindWordsWindow, PriceEditsTakeDigitsAndOnePoint)
{
    ui.dialogs.expect("TFindWordsDialog1", [](QDialog& dd) {
        auto& d = static_cast<TFindWordsDialog1&>(dd);
        d.CenaCheckBox1->setChecked(true);
        d.Cena_Edit1->clear();
        // The slash, the comma, the second point and the letter are dropped key by key: 1, 2, 5,
        // the first point and 5 remain, giving 125.5. A typed comma is not turned into a point
        // here, unlike a comma in a text set as a whole.
        QTest::keyClicks(d.Cena_Edit1, u"1/2,5.5.x"_s);
        EXPECT_EQ(d.Cena_Edit1->text(), u"125.5"_s);
        d.CancelButton1->click();
        return d.result();
    });
    window->FindButton1->click();
    window->close();
}

TEST_F(FindWordsWindow, ARenameAsksBeforeTheDictionaryIsBuiltAgain)
{
    ui.dialogs.expect("TFindWordsDialog1", [](QDialog& d) {
        static_cast<TFindWordsDialog1&>(d).CancelButton1->click();
        return d.result();
    });
    window->FindButton1->click(); // builds it without a question
    // The dialog stays a child of the window after it closes, so the flag set on its search below
    // is still there at the next F3.
    auto* dialog = window->findChild<TFindWordsDialog1*>();
    ASSERT_NE(dialog, nullptr);
    dialog->Search().NamesChanged = true; // as a commit to o_poz.dbf sets it

    // Cancel closes the dialog before it shows.
    const qsizetype shown = ui.dialogs.shown().size();
    ui.messages.expect(u"необходимо обновить словарь используемых слов."_s, ui::MsgResult::Cancel);
    window->FindButton1->click();
    // The number of dialogs shown has not grown, so Cancel at the question stopped F3 before the
    // dialog appeared.
    EXPECT_EQ(ui.dialogs.shown().size(), shown);
    // No shows it on the old dictionary and asks again next time; Yes rebuilds.
    for (const ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Yes}) {
        // The order of the answers matters: No leaves NamesChanged set, so the second pass is
        // asked again, while Yes clears it and would leave a following pass without its question.
        ui.messages.expect(u"Начать процесс формирования словаря?"_s, answer);
        ui.dialogs.expect("TFindWordsDialog1", [](QDialog& d) {
            static_cast<TFindWordsDialog1&>(d).CancelButton1->click();
            return d.result();
        });
        window->FindButton1->click();
    }
    EXPECT_FALSE(dialog->Search().NamesChanged);
    ui.dialogs.expect("TFindWordsDialog1", [](QDialog& d) {
        static_cast<TFindWordsDialog1&>(d).CancelButton1->click();
        return d.result();
    });
    window->FindButton1->click(); // no question now
    window->close();
}

// Searches the compositions of work instead of the names. The expected count is the number of
// planned positions with normComposition set, and the main window's protocol must stay as it was.
TEST_F(FindWordsWindow, ACompositionSearchListsItsTextsAndRenamesTheDialog)
{
    int own = 0;
    for (const basegen::Position& p : plan.positions)
        own += p.normComposition ? 1 : 0;
    ASSERT_GT(own, 0);
    const int protocolRows = window->ProtocolStringGrid1->rowCount();
    ui.messages.expect(u"Поиск для контекстного слова: \"ограждений\" закончен! Найдено позиций: "_s +
                       QString::number(own) + u'.');
    pressF3([&](TFindWordsDialog1& d) {
        d.SostavRabotRadioButton1->setChecked(true);
        // Typed in capitals, yet the expected message quotes the word in small letters: it shows
        // the folded word, not the typed one.
        d.Edit[0]->setText(u"ОГРАЖДЕНИЙ"_s);
        d.FindButton1->click();
        EXPECT_EQ(d.windowTitle(), u"Протокол поиска"_s);
        EXPECT_EQ(d.GroupBox5->title(), u"Поиск в составе работ"_s);
        EXPECT_EQ(d.StringGrid1->rowCount(), own);
        // The composition text sits in a hidden column, so its cell can be read although a person
        // does not see it in the grid.
        EXPECT_TRUE(d.StringGrid1->isColumnHidden(4));
        EXPECT_TRUE(cellText(*d.StringGrid1, 0, 4).contains(u"ограждений"_s));
        EXPECT_EQ(blueTexts(*d.SostavRabotRichEdit1), QStringList{u"ограждений"_s});
        d.CancelButton1->click();
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_EQ(window->ProtocolStringGrid1->rowCount(), protocolRows) << "a composition search copies nothing";
    // The caption stays for the run.
    ui.dialogs.expect("TFindWordsDialog1", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Протокол поиска"_s);
        static_cast<TFindWordsDialog1&>(d).CancelButton1->click();
        return d.result();
    });
    window->FindButton1->click();
    window->close();
}

TEST_F(FindWordsWindow, CopyCodeTakesTheCurrentRowsCode)
{
    ui.messages.expect(u"Поиск закончен!"_s);
    pressF3([&](TFindWordsDialog1& d) {
        // The handler that runs when the menu opens is called by hand, because it is what brings
        // the item's enabled state up to date.
        d.PopupMenu1Popup();
        EXPECT_FALSE(d.CopyItem1->isEnabled()) << "no code before a search";
        d.Edit[0]->setText(commonWord());
        d.FindButton1->click();
        d.StringGrid1->setCurrentCell(1, 0);
        d.PopupMenu1Popup();
        EXPECT_TRUE(d.CopyItem1->isEnabled());
        QStringList clipboard;
        // The hook receives the copied text in place of the clipboard. It holds a reference to a
        // local list, so it has to be removed before this script returns.
        WMessage::SetWindowHooks({{}, [&clipboard](const QString& text) {
                                      clipboard << text;
                                      return true;
                                  }});
        d.CopyItem1->trigger();
        WMessage::SetWindowHooks({});
        // One line: the code and its line end.
        EXPECT_EQ(clipboard, QStringList{cellText(*d.StringGrid1, 1, 0) + u'\n'});
        d.CancelButton1->click();
        d.CancelButton1->click();
        return d.result();
    });
    window->close();
}

// The menu item must open the same dialog as the button. The emptied queue afterwards proves that
// it did, since closing the window alone would not show it.
TEST_F(FindWordsWindow, FindItemOfTheProtocolMenuRunsTheSearch)
{
    ui.dialogs.expect("TFindWordsDialog1", [](QDialog& d) {
        static_cast<TFindWordsDialog1&>(d).CancelButton1->click();
        return d.result();
    });
    window->action(u"FindItem1"_s)->trigger();
    EXPECT_EQ(ui.dialogs.pending(), 0);
    window->close();
}

TEST_F(FindWordsWindow, SavedRowsAndAFileThatCannotBeWritten)
{
    ui.messages.expect(u"Поиск закончен!"_s);
    const QString path = dir.file(u"found.txt"_s);
    pressF3([&](TFindWordsDialog1& d) {
        d.Edit[0]->setText(commonWord());
        d.FindButton1->click();
        // Queued inside the running script because the file dialog opens on top of the search
        // dialog, during the click on SaveButton1.
        ui.dialogs.expect("QFileDialog", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle(), u"Сохранение результатов поиска в файл"_s);
            static_cast<QFileDialog&>(f).selectFile(path);
            return int(QDialog::Accepted);
        });
        d.SaveButton1->click();
        QByteArray golden;
        // The expected file is built from the grid itself: code, two blanks, name and CR LF for
        // each row, in the ANSI code page. It is compared as bytes, so encoding and line ends
        // count too.
        for (int r = 0; r < d.StringGrid1->rowCount(); ++r)
            golden +=
                CodePage::toAnsi(cellText(*d.StringGrid1, r, 0) + u"  "_s + cellText(*d.StringGrid1, r, 1)) + "\r\n";
        EXPECT_EQ(testing_support::readFile(path), golden);

        // The folders of this path do not exist, so the file cannot be opened. The message must
        // name the path, and the dialog must still answer both Cancel clicks afterwards.
        const QString bad = dir.file(u"no/such/folder/found.txt"_s);
        ui.dialogs.expect("QFileDialog", [&](QDialog& f) {
            static_cast<QFileDialog&>(f).selectFile(bad);
            return int(QDialog::Accepted);
        });
        ui.messages.expect(u"Ошибка при записи в файл:\n"_s + bad);
        d.SaveButton1->click();
        d.CancelButton1->click();
        d.CancelButton1->click();
        return d.result();
    });
    window->close();
}

TEST_F(FindWordsWindow, TheCodesOfAnotherBasesRowsAreMarked)
{
    ui.messages.expect(u"Поиск закончен!"_s);
    pressF3([&](TFindWordsDialog1& d) {
        d.Edit[0]->setText(commonWord());
        d.FindButton1->click();
        d.CancelButton1->click();
        d.CancelButton1->click();
        return d.result();
    });
    auto* dialog = window->findChild<TFindWordsDialog1*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->SearchedOtherBase());
    MainWindowState& state = PartOf<MainWindowState>(window->form());
    const QString folder = state.Install.PathNB;
    // Changing the path alone is enough to make the rows foreign; no other base is actually
    // opened, and the rows stay in the grid.
    state.Install.PathNB = folder + u"other\\"_s; // another base open now
    EXPECT_TRUE(dialog->SearchedOtherBase());
    // The protocol grid draws through the dialog's rules: the code red.
    EXPECT_GT(redPixels(*window->ProtocolStringGrid1), 0);
    state.Install.PathNB = folder;
    // With the path restored the same cell has no red at all, so the red counted before came from
    // the mark and not from the grid's usual painting.
    EXPECT_EQ(redPixels(*window->ProtocolStringGrid1), 0);
    state.Install.PathNB = folder;
    window->close();
}

// The dialog of the correspondence tool window: a stand-in target grid.
TEST_F(FindWordsWindow, ModeOneFixesThePricesAndClosesAfterTheSearch)
{
    // Declared before the dialog, which is given their addresses, so they are destroyed after it.
    QTableWidget target(1, 4);
    QTextEdit pane;
    TFindWordsDialog1 dialog(window->form(), window.get());
    // Mode 1 has to ignore this stored price, show 0.00 and leave the 5 in the file. The settings
    // are written before FormActivate, which loads them into the boxes.
    WIniFile().WriteString(state().IniFileName, u"FindWordsDialog2"_s, u"Cena_Edit1"_s, u"5"_s);
    WIniFile().WriteString(state().IniFileName, u"FindWordsDialog2"_s, u"Edit1"_s, commonWord());
    dialog.SetParams({QString(), state().IniFileName, u"FindWordsDialog2"_s, false, 1, state().ED_IZM_Table.get()},
                     {&target, &pane});
    // The dialog is not run through F3 here, so its activation is called directly, after SetParams
    // has supplied the section, the mode and the target.
    ASSERT_TRUE(dialog.FormActivate());
    EXPECT_EQ(dialog.Cena_Edit1->text(), u"0.00"_s);
    EXPECT_EQ(dialog.Cena_Edit2->text(), u"0.00"_s);
    EXPECT_TRUE(dialog.CenaCheckBox1->isChecked());
    EXPECT_FALSE(dialog.CenaCheckBox1->isEnabled());
    EXPECT_FALSE(dialog.Cena_Edit1->isEnabled());
    EXPECT_EQ(dialog.Edit[0]->text(), commonWord());
    dialog.FindButton1->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted)) << "closed with no message";
    // Only positions with no positive C2, C3, C5 are kept.
    for (int r = 0; r < target.rowCount(); ++r)
        EXPECT_TRUE(cellText(target, r, 3).isEmpty()) << cellText(target, r, 0).toStdString();
    EXPECT_EQ(target.rowCount(), dialog.StringGrid1->rowCount());
    EXPECT_EQ(cellText(target, 0, 0), cellText(*dialog.StringGrid1, 0, 0));
    QString kept;
    WIniFile().ReadString(state().IniFileName, u"FindWordsDialog2"_s, u"Cena_Edit1"_s, kept);
    EXPECT_EQ(kept, u"5"_s) << "mode 1 does not write the prices";
    window->close();
}

} // namespace
