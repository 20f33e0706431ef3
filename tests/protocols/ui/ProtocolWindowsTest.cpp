// The protocol window and the pairs list window, driven through the modal
// runner and the message-box service.

#include "core/CcReportElement.h"
#include "core/ReportLibrary.h"
#include "core/WIniFile.h"
#include "ground/ChecksState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TRedaktSettingsDialog1.h"
#include "protocols/ProtocolText.h"
#include "protocols/ui/FindTextDialog.h"
#include "protocols/ui/ProtocolEditor.h"
#include "protocols/ui/TProtokolDialog1.h"
#include "protocols/ui/TViewProtocolInStringGridDialog1.h"
#include "reportengine/OfficeConversion.h"
#include "reports/library/InstallReportLibrary.h"
#include "support/DemoBaseFixture.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include "support/RequiredTool.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Puts the real protocol window and pairs list window through their handlers, with message boxes
// and modal runs answered by a script. A window is first given its subject with SetFile or
// SetKind, then activated, then acted on, and the outcome is read from its result, its getters and
// the widgets. The protocol window reaches the outside through a small set of services, the pairs
// window through lists kept in the form's ChecksState, which outlive the window. Message boxes are
// announced before the action that raises them. Settings dialogs and a print on the demo base
// close the file.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Truncates, so a test can replace a protocol under an open window and see whether it is read
// again.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The places of red characters in the editor.
QList<int> redPlaces(QTextEdit& edit)
{
    // A fragment is a run of characters in one format, so its colour holds for its whole length.
    // Positions count from the start of the document, with one for a paragraph break, and so match
    // indexes into toPlainText.
    QList<int> red;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().foreground().color() == QColor(255, 0, 0))
                for (int i = 0; i < it.fragment().length(); ++i)
                    red.append(it.fragment().position() + i);
    return red;
}

class ProtocolWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        file = dir.file("protocol.txt");
        // Exactly two Latin letters, the "A" ending line two and the "a" ending line three; the
        // "Е" and "е" of the codes are Cyrillic. Line ends are those of the stored form, so that a
        // saved copy can be compared byte for byte.
        writeAll(file, CodePage::toAnsi(u"Проверка цен\r\n12: Е101-0102 нет цены A\r\n13: е101-0103 a\r\n"));
    }
    TProtokolDialog1::Services services()
    {
        // In order: the ini file, the question whether a code is in the base, and the notice that
        // the protocol was cleared. The lambdas hold the fixture, so the dialog must not outlive
        // it.
        return {dir.file("kalmora.ini"), [this](const QString& k) { return k == known; }, [this] { ++cleared; }};
    }
    TempDir dir;
    ScopedScriptedWidgets ui;
    QString file;
    // The one code the base admits to having; the second one in the file, 0103, is unknown.
    QString known = QStringLiteral("Е101-0102");
    int cleared = 0;
};

TEST_F(ProtocolWindow, LatinLettersAreCountedAndColouredAndTheOptionReloads)
{
    TProtokolDialog1 d(services());
    d.SetFile(file, 0, true);
    d.FormActivate();
    EXPECT_TRUE(redPlaces(*d.RichEdit1).isEmpty()) << "the option is off by default";
    ui.messages.expect("Латинских символов: 2");
    // The check colours the letters it counts even while the option is off.
    d.CheckLatSymbolItem1Click();
    EXPECT_EQ(ui.messages.shown().back().caption, "Протокол");
    const QString text = d.RichEdit1->toPlainText();
    EXPECT_EQ(redPlaces(*d.RichEdit1), (QList<int>{int(text.indexOf(u'A')), int(text.indexOf(u'a'))}));

    d.DrawColortLatSymbolCheckBox1->setChecked(false);
    // setChecked does not emit clicked, so the handler is called by hand after the box has its new
    // state.
    d.DrawColortLatSymbolCheckBox1Click();
    EXPECT_TRUE(redPlaces(*d.RichEdit1).isEmpty()) << "turning the option off reloads without colours";
    // Starts as true, so the false below must have been read from the ini file.
    bool on = true;
    WIniFile().ReadBool(dir.file("kalmora.ini"), "ProtokolDialog", "DrawColortLatSymbol", on);
    EXPECT_FALSE(on);

    writeAll(file, CodePage::toAnsi(u"Только кириллица\r\n"));
    // The new contents are seen only because load is true, which makes SetFile read the file
    // without an activation.
    d.SetFile(file, 0, true);
    ui.messages.expect("В протоколе нет латинских символов.");
    d.CheckLatSymbolItem1Click();
}

TEST_F(ProtocolWindow, AnUnchangedProtocolKeepsItsTextAndCaret)
{
    // Written before the dialog activates, as the option decides whether a freshly loaded text is
    // coloured.
    ASSERT_TRUE(WIniFile().WriteBool(dir.file("kalmora.ini"), "ProtokolDialog", "DrawColortLatSymbol", true));
    TProtokolDialog1 d(services());
    d.SetFile(file, 0, true);
    ui.dialogs.expect("TProtokolDialog1", [](QDialog& dialog) {
        auto& p = static_cast<TProtokolDialog1&>(dialog);
        p.FormActivate();
        QTextCursor c = p.RichEdit1->textCursor();
        // Place 20 lies inside the first code: line one takes 13 places with its break, and "12: "
        // puts the code at 17.
        c.setPosition(20);
        p.RichEdit1->setTextCursor(c);
        p.reject();
        return int(QDialog::Rejected);
    });
    ui::execDialog(d);
    // The caret is asked for after the modal run has ended, so it must survive the closing.
    EXPECT_EQ(d.GetCaret(), 20);
    EXPECT_EQ(redPlaces(*d.RichEdit1).size(), 2) << "highlighted at activation when freshly loaded";
    // The file is changed on purpose: with load false the old text must stay, and a needless
    // reload would show at once.
    writeAll(file, CodePage::toAnsi(u"другой\r\n"));
    d.SetFile(file, 20, false);
    d.FormActivate();
    EXPECT_TRUE(d.RichEdit1->toPlainText().startsWith("Проверка")) << "not reloaded";
    EXPECT_EQ(d.RichEdit1->textCursor().position(), 20);
}

TEST_F(ProtocolWindow, TheMenuOffersTheCodeUnderTheMouseAndEnterJumps)
{
    TProtokolDialog1 d(services());
    d.SetFile(file, 0, true);
    d.FormActivate();
    const QString text = d.RichEdit1->toPlainText();
    // Turns a place in the text into a mouse point. textCursor returns a copy, so the editor's own
    // caret does not move; two points to the right fall within the character, and the middle of
    // the rectangle keeps to its line.
    const auto pointAt = [&d](int place) {
        QTextCursor c = d.RichEdit1->textCursor();
        c.setPosition(place);
        const QRect r = d.RichEdit1->cursorRect(c);
        return QPoint(r.left() + 2, r.center().y());
    };
    // Sized before any point is worked out, because the rectangles depend on the layout at the
    // current width.
    d.resize(900, 500);
    d.PopupMenu1Popup(pointAt(int(text.indexOf(u"Е101")) + 1));
    EXPECT_EQ(d.GotoItem1->text(), "Перейти на позицию Е101-0102 [Enter]");
    EXPECT_TRUE(d.GotoItem1->isEnabled());
    // The running number is a word as well, but the base does not know it, so the item goes back
    // to its bare caption and is disabled.
    d.PopupMenu1Popup(pointAt(int(text.indexOf(u"12")) + 1));
    EXPECT_EQ(d.GotoItem1->text(), "Перейти на позицию");
    EXPECT_FALSE(d.GotoItem1->isEnabled());

    QTextCursor c = d.RichEdit1->textCursor();
    // The lower-case code is read as Е101-0103, which the lookup refuses.
    c.setPosition(int(text.indexOf(u"е101")) + 2);
    d.RichEdit1->setTextCursor(c);
    d.GotoSelectedKod();
    EXPECT_EQ(d.result(), 0) << "a code that is not in the base does nothing";
    c.setPosition(int(text.indexOf(u"Е101")) + 2);
    d.RichEdit1->setTextCursor(c);
    d.GotoSelectedKod();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.GetKod(), "Е101-0102");
    // The caret handed back is the start of the code, not the place two further on where it stood.
    EXPECT_EQ(d.GetCaret(), int(text.indexOf(u"Е101")));
}

TEST_F(ProtocolWindow, ClearingAsksAndOnlyYesDeletes)
{
    TProtokolDialog1 d(services());
    d.SetFile(file, 0, true);
    // Both refusals must leave the file and the text in the window; the count at the end shows
    // that they gave no notice either.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect("Очистить протокол?", answer);
        d.ClearProtocolItem1Click();
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_FALSE(d.RichEdit1->toPlainText().isEmpty());
    }
    ui.messages.expect("Очистить протокол?", ui::MsgResult::Yes);
    d.ClearProtocolItem1Click();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(d.RichEdit1->toPlainText().isEmpty());
    // One notice for three questions, so it came from the Yes.
    EXPECT_EQ(cleared, 1) << "the protocol panel empties too";
}

TEST_F(ProtocolWindow, SavesAsTheFileWasAndAsRtfAndFinds)
{
    TProtokolDialog1 d(services());
    d.SetFile(file, 0, true);
    ASSERT_TRUE(ProtocolEditor::Save(*d.RichEdit1, dir.file("copy.txt"), false));
    // The editor holds plain line feeds, so equal bytes show that saving restores the code page
    // and the line ends.
    EXPECT_EQ(readAll(dir.file("copy.txt")), readAll(file));
    // Colours the letters first, so that the RTF saved next carries the same two places as the
    // expected one.
    d.DrawLatSymbols();
    ASSERT_TRUE(ProtocolEditor::Save(*d.RichEdit1, dir.file("copy.rtf"), true));
    const QString text = d.RichEdit1->toPlainText();
    EXPECT_EQ(readAll(dir.file("copy.rtf")),
              ProtocolText::ToRtf(text, {int(text.indexOf(u'A')), int(text.indexOf(u'a'))}));

    EXPECT_TRUE(d.Find("цены", true, false));
    EXPECT_EQ(d.RichEdit1->textCursor().selectedText(), "цены");
    ui.messages.expect("Поиск закончен.");
    // "цены" occurs once, since line one has only "цен"; the second search therefore runs to the
    // end and reports it.
    EXPECT_FALSE(d.Find("цены", true, false)) << "the next search starts past the hit";
    EXPECT_EQ(ui.messages.shown().back().caption, "Текстовый редактор: Поиск");

    for (const bool matchCase : {true, false}) {
        // Back to the start without a selection, otherwise the hit of the round before would hide
        // the result of this one.
        d.RichEdit1->moveCursor(QTextCursor::Start);
        ui.dialogs.expect("FindTextDialog", [matchCase](QDialog& dialog) {
            auto& find = static_cast<FindTextDialog&>(dialog);
            find.FindEdit1->setText("ПРОВЕРКА");
            find.MatchCaseCheckBox1->setChecked(matchCase);
            return int(QDialog::Accepted);
        });
        // "ПРОВЕРКА" differs from the text in case: with the box ticked nothing is found and the
        // message comes, without it the first word is selected.
        if (matchCase)
            ui.messages.expect("Поиск закончен.");
        d.FindItem1Click();
        EXPECT_EQ(d.RichEdit1->textCursor().hasSelection(), !matchCase);
    }
}

TEST_F(ProtocolWindow, PrintsWithTheCaptionAsTitle)
{
    TProtokolDialog1 d(services());
    d.SetFile(file, 0, true);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("p.pdf"));
    ProtocolEditor::Print(*d.RichEdit1, "Kalmora protocol", printer);
    const QByteArray pdf = readAll(dir.file("p.pdf"));
    // A PDF may hold its title as plain bytes, as two-byte text or as hex digits of either, so the
    // test accepts these forms. The title is ASCII, which makes a zero byte before each letter the
    // whole conversion.
    QByteArray utf16;
    for (char ch : QByteArray("Kalmora protocol"))
        utf16 += QByteArray(1, '\0') + ch;
    EXPECT_TRUE(pdf.contains("Kalmora protocol") || pdf.contains(utf16) ||
                pdf.contains(QByteArray("Kalmora protocol").toHex().toUpper()) ||
                pdf.contains(utf16.toHex().toUpper()) || pdf.contains(utf16.toHex()));
}

class PairsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = MakeTForm1(dir.path());
        ChecksState& checks = PartOf<ChecksState>(*form);
        // С101-0001 stands in rows 0, 1 and 3, С101-0002 in rows 2 and 4. Both lists get the same
        // pairs, so a difference between the kinds can come only from what is kept for each kind.
        for (const auto& [r, n] : {std::pair{"С101-0001", "Е01-01-001-01"},
                                   {"С101-0001", "Е01-01-001-02"},
                                   {"С101-0002", "Е01-01-001-03"},
                                   {"С101-0001", "Е01-01-001-04"},
                                   {"С101-0002", "Е01-01-001-05"}}) {
            ChecksState::vFind f;
            // Text[0] is the resource and Text[1] the norm; the grid shows them in columns 1 and
            // 2, after the number.
            f.Text[0] = QString::fromUtf8(r);
            f.Text[1] = QString::fromUtf8(n);
            checks.FindLists[1].Items.push_back(f);
            checks.FindLists[0].Items.push_back(f);
        }
    }
    TempDir dir;
    ScopedScriptedWidgets ui;
    // Declared last and so destroyed first, while the folder and the scripted services still
    // exist.
    TForm1Ptr form;
};

TEST_F(PairsWindow, FilterShowsTheFirstPairOfEachResourceAndStaysPerKind)
{
    TViewProtocolInStringGridDialog1 d(*form, nullptr);
    d.SetKind(1);
    d.FormActivate();
    EXPECT_EQ(d.StringGrid1->rowCount(), 5);
    EXPECT_EQ(d.FilterUnicalKodResursItem1->text(), "Отфильтровать только уникальные коды ресурсов");
    d.FilterUnicalKodResursItem1Click();
    EXPECT_EQ(d.StringGrid1->rowCount(), 2);
    // The filter leaves rows 0 and 2 of the list, so the second grid row is the pair that ends in
    // 03.
    EXPECT_EQ(d.StringGrid1->item(1, 2)->text(), "Е01-01-001-03");
    EXPECT_EQ(d.FilterUnicalKodResursItem1->text(), "Отменить фильтрацию уникальных кодов ресурсов");
    // The filter's state is kept with the list in the form and not in the window, so choosing the
    // same kind again brings it back.
    EXPECT_TRUE(PartOf<ChecksState>(*form).FindLists[1].Flag);

    d.SetKind(1);
    d.FormActivate();
    EXPECT_EQ(d.StringGrid1->rowCount(), 2) << "the same kind again: still filtered";
    d.SetKind(0);
    d.FormActivate();
    EXPECT_EQ(d.StringGrid1->rowCount(), 5) << "the other kind: not filtered";
}

// A check's list: captioned by the check, each row with its protocol line;
// a search's list keeps the search's title and three columns.
TEST_F(PairsWindow, ACheckListIsCaptionedByTheCheckAndGivesEachRowsReason)
{
    ChecksState::stFindList& list = PartOf<ChecksState>(*form).FindLists[1];
    list.Caption = QStringLiteral("Протокол проверки у расценок расхода ресурсов");
    // The reason is made from the row's own codes, so a text put in the wrong row would be
    // noticed.
    for (size_t i = 0; i < list.Items.size(); ++i)
        list.Items[i].Text[2] = list.Items[i].Text[1] + QStringLiteral(" у ресурса ") + list.Items[i].Text[0];
    TViewProtocolInStringGridDialog1 d(*form, nullptr);
    d.SetKind(1);
    d.FormActivate();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Протокол проверки у расценок расхода ресурсов"));
    ASSERT_EQ(d.StringGrid1->columnCount(), 4);
    EXPECT_FALSE(d.StringGrid1->isColumnHidden(3));
    EXPECT_EQ(d.StringGrid1->horizontalHeaderItem(3)->text(), QStringLiteral("Причина"));
    // Third row of the list: norm 03 with resource 0002.
    EXPECT_EQ(d.StringGrid1->item(2, 3)->text(), QStringLiteral("Е01-01-001-03 у ресурса С101-0002"));

    // List 0 was given no caption, so the window must drop the check's title and hide the reason
    // column again.
    d.SetKind(0);
    d.FormActivate();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Результаты поиска"));
    EXPECT_TRUE(d.StringGrid1->isColumnHidden(3));
}

TEST_F(PairsWindow, AJumpTakesTheCellsCodeAndTheRowsResource)
{
    TViewProtocolInStringGridDialog1 d(*form, nullptr);
    d.SetKind(1);
    d.FormActivate();
    d.StringGrid1->setCurrentCell(2, 0);
    d.StringGrid1DblClick();
    EXPECT_EQ(d.result(), 0) << "the number column does nothing";
    d.StringGrid1->setCurrentCell(2, 2);
    d.StringGrid1DblClick();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // The chosen code is that of the cell; the resource is taken from the row, whichever code
    // column was clicked.
    EXPECT_EQ(d.GetSelectedNorma(), "Е01-01-001-03");
    EXPECT_EQ(d.GetSelectedResurs(), "С101-0002");
    EXPECT_TRUE(d.Pairs().empty()) << "closing empties the list";
    // The list was emptied on closing, so it has to be set and activated again before a cell can
    // be chosen.
    d.SetKind(1);
    d.FormActivate();
    d.StringGrid1->setCurrentCell(3, 1);
    d.StringGrid1DblClick();
    // Column 1 holds the resource, and the getter returns it in spite of its name.
    EXPECT_EQ(d.GetSelectedNorma(), "С101-0001");
}

TEST_F(PairsWindow, EnterOnACodeCellJumpsAsTheDoubleClickDoesAndElsewhereKeepsTheWindow)
{
    TViewProtocolInStringGridDialog1 d(*form, nullptr);
    d.SetKind(1);
    // Showing the window is enough to fill the grid; the handler is not called by hand here.
    d.show();
    d.StringGrid1->setFocus();
    d.StringGrid1->setCurrentCell(1, 0);
    // Enter in a dialog would normally press the default button, so the grid has to take the key
    // even where it has nothing to jump to.
    QTest::keyClick(d.StringGrid1, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible()) << "the number column: Enter does nothing";
    EXPECT_EQ(d.result(), 0);
    d.StringGrid1->setCurrentCell(4, 2);
    QTest::keyClick(d.StringGrid1, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.GetSelectedNorma(), "Е01-01-001-05");
    EXPECT_EQ(d.GetSelectedResurs(), "С101-0002");

    d.SetKind(1);
    d.show();
    d.StringGrid1->setFocus();
    d.StringGrid1->setCurrentCell(0, 1);
    // Qt reports the keypad's Enter as another key than Return, so both need their own check.
    QTest::keyClick(d.StringGrid1, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(d.GetSelectedNorma(), "С101-0001");
}

TEST_F(PairsWindow, SavedLinesAndAFailedSave)
{
    TViewProtocolInStringGridDialog1 d(*form, nullptr);
    d.SetKind(1);
    d.FormActivate();
    ASSERT_TRUE(d.SaveInFile(dir.file("pairs.txt")));
    const QList<QByteArray> lines = readAll(dir.file("pairs.txt")).split('\n');
    // Five lines that each end in a line feed split into six parts, the last one empty.
    ASSERT_EQ(lines.size(), 6);
    // Padding is counted in bytes, which equals characters because code page 1251 uses one byte
    // for each.
    EXPECT_EQ(lines[0], "1:     " + CodePage::toAnsi(u"С101-0001").leftJustified(30, ' ') + "  " +
                            CodePage::toAnsi(u"Е01-01-001-01").leftJustified(30, ' '));
    ui.messages.expect("Ошибка при записи в файл:\n");
    // The folder does not exist, so saving fails; the window must show the error under its own
    // title and return false.
    EXPECT_FALSE(d.SaveInFile(dir.file("none/pairs.txt")));
    EXPECT_EQ(ui.messages.shown().back().caption, "Результаты поиска");
}

// Records what the report library was handed.
class RecordingLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement& root, const QString& library, const QString& templates,
                             const QString& templateName, const QString& ini, const QString& out) override
    {
        // Noted whatever the answer will be, so a failing call counts as well.
        calls << QStringList{library, templates, templateName, ini, out};
        // Holds the codes of the latest call only: the root's first, then one entry per child.
        codes.clear();
        codes << root.Attribute("Code");
        for (int i = 0; i < root.ChildCount(); ++i)
            codes << root.Child(i).Tag() + "|" + root.Child(i).Attribute("Code");
        // The answer is switchable, which lets one library play both a good print and a failed
        // one.
        return succeed;
    }
    QList<QStringList> calls;
    QStringList codes;
    bool succeed = true;
};

TEST_F(PairsWindow, PrintHandsTheNormsOfTheResourceToTheReportLibrary)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    TViewProtocolInStringGridDialog1 d(*form, nullptr);
    d.SetKind(1);
    d.FormActivate();
    // The filter is stored with the form's list, so the second window below opens with two pairs
    // as well.
    d.FilterUnicalKodResursItem1Click(); // two pairs
    ASSERT_TRUE(d.PrintItem1->isEnabled());

    // A window without a library keeps the item enabled and reports the failure when it is chosen.
    ui.messages.expect("Ошибка при выпуске формы");
    d.PrintItem1->trigger();
    ASSERT_EQ(ui.messages.shown().size(), 1) << "no library";
    EXPECT_EQ(ui.messages.shown()[0].caption, "Kalmora");

    RecordingLibrary library;
    TViewProtocolInStringGridDialog1 printing(*form, &library);
    printing.SetKind(1);
    printing.FormActivate(); // the two pairs the filter left
    printing.PrintItem1->trigger();
    ASSERT_EQ(library.calls.size(), 1);
    // In order: the library file, the template folder, the template, the ini folder and the output
    // folder.
    EXPECT_EQ(library.calls[0],
              (QStringList{state.ProgramFolder + "Tabulon/DLL/Reports.dll", state.ProgramFolder + "Tabulon/XML",
                           "NBNormByRes.xml", state.ProgramRoot + "INIFILES/Tabulon", state.SmrDir + "RAB/DOC"}));
    // The root is the first pair's resource, a child under the empty tag each pair's norm.
    EXPECT_EQ(library.codes, (QStringList{"С101-0001", "|Е01-01-001-01", "|Е01-01-001-03"}));
    // Still the one box from before: a successful print says nothing.
    EXPECT_EQ(ui.messages.shown().size(), 1);

    library.succeed = false;
    ui.messages.expect("Ошибка при выпуске формы");
    printing.PrintItem1->trigger();
    EXPECT_EQ(ui.messages.shown().size(), 2) << "a failed library";

    PartOf<ChecksState>(*form).FindLists[0].Items.clear();
    TViewProtocolInStringGridDialog1 empty(*form, &library);
    empty.SetKind(0);
    empty.FormActivate();
    empty.PrintItem1->trigger();
    // Two calls, the good one and the failed one; the empty list added none and raised no message.
    EXPECT_EQ(library.calls.size(), 2) << "no pairs: nothing printed";
    EXPECT_EQ(ui.messages.shown().size(), 2);
}

} // namespace

namespace {

TEST(RedaktSettings, BlankNumberOrFilterKeepsTheDialogOpenAndOkWritesTheKeys)
{
    TempDir dir;
    ScopedScriptedWidgets ui;
    const QString ini = dir.file("kalmora.ini");
    // 9 is not a known kind of filter, which lets the dialog show what it falls back to.
    ASSERT_TRUE(WIniFile().WriteInteger(ini, "RedaktSettings", "VidFilter", 9));
    TRedaktSettingsDialog1 d(ini);
    EXPECT_TRUE(d.AllRecordsRadioButton1->isChecked()) << "an unknown kind reads as all records";
    EXPECT_TRUE(d.TekSbornikRadioButton1->isChecked());
    EXPECT_FALSE(d.FilterEdit1->isEnabled());

    // The version number is still blank, so OK must warn and leave the result at 0, with the
    // dialog open.
    ui.messages.expect("Не задан номер версии!");
    d.OkButton1Click();
    EXPECT_EQ(d.result(), 0);
    d.VersionNumberEdit1->setText(" 12 ");
    // click and not setChecked: the filter field is enabled in answer to the user's choice.
    d.FilterRecordsRadioButton1->click();
    EXPECT_TRUE(d.FilterEdit1->isEnabled());
    // The number is in order now, so the next OK gets as far as the blank filter.
    ui.messages.expect("Не задан фильтр!");
    d.OkButton1Click();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Warning);
    // The blanks around both texts are there to be trimmed: " 12 " is stored as "12" and " Е01 "
    // as "Е01".
    d.FilterEdit1->setText(" Е01 ");
    d.AllSbornikRadioButton1->setChecked(true);
    d.NoUsedCxxx_9xxxCheckBox1->setChecked(true);
    d.OkButton1Click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    // Read back through the settings reader, which shows that the keys written are the keys it
    // looks for.
    const TForm1Version::Settings s = TForm1Version::ReadSettings(ini);
    EXPECT_EQ(s.VersionNumber, "12");
    EXPECT_EQ(s.VidFilter, TForm1Version::ByCode);
    EXPECT_EQ(s.StrFilter, "Е01");
    // Range 1 means all collections, as in the delete dialog below.
    EXPECT_EQ(s.VidDiapason, 1);
    EXPECT_TRUE(s.NoUsedCxxx_9xxx);

    TRedaktDeleteSettings1 del;
    EXPECT_EQ(del.GetRange(), 0) << "the current collection at first";
    del.AllSbornikRadioButton1->setChecked(true);
    EXPECT_EQ(del.GetRange(), 1);
}

} // namespace

namespace {

// "Печать..." of the pairs list window on demo base G with the linked report
// library and the shipped template, the document read back by LibreOffice.
// The names read by python3-dbfread from the generated base (seed 7): the
// first "С" row of ZEN/o_poz.dbf NAIM "Бетон тяжелый, класс В7,5 (М100),
// крупность заполнителя 10 мм" (no common name); its first two "Е" rows NAIM
// "с ковшом вместимостью 0,25 м3, группа грунтов: 1" and "...: 3" under the
// common name of n_poz.dbf "Разработка грунта в отвал экскаваторами", joined
// by one blank.
class PairsPrintOnDemoBase : public testing_support::DemoBaseFixture {};

// The same print as from the main window's side, but started from the window's menu item, with the
// pairs taken from the form's list.
TEST_F(PairsPrintOnDemoBase, TheDocumentNamesTheNormsOfTheResource)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    open('G');
    MainWindowState& state = part<MainWindowState>();
    const QString templates = state.ProgramFolder + "Tabulon/XML";
    QDir().mkpath(templates);
    // The template is copied into the program folder, where the report looks for it; the copy
    // fails if one is already there.
    ASSERT_TRUE(QFile::copy(testing_support::sourceDir() + "/src/reports/library/templates/NBNormByRes.xml",
                            templates + "/NBNormByRes.xml"));
    ChecksState& checks = part<ChecksState>();
    for (const auto& [r, n] : {std::pair{"С101-0001", "Е01-01-001-01"}, {"С101-0001", "Е01-01-001-03"}}) {
        ChecksState::vFind f;
        f.Text[0] = QString::fromUtf8(r);
        f.Text[1] = QString::fromUtf8(n);
        // Put into list 1, which SetKind(1) shows; the window must be activated after this to pick
        // the pairs up.
        checks.FindLists[1].Items.push_back(f);
    }
    ui::ScriptedDesktop desktop;
    // Installed only for the time of the print, so that the finished document is not opened in a
    // real program. The pointer is to a local object and has to be withdrawn before the test ends,
    // so no ASSERT stands in between.
    ui::installDesktop(&desktop);
    const std::unique_ptr<ReportLibrary> library = MakeLinkedReportLibrary();
    // The dialog gets a bare pointer; the library is declared earlier and so outlives it.
    TViewProtocolInStringGridDialog1 d(*form, library.get());
    d.SetKind(1);
    d.FormActivate();
    d.PrintItem1->trigger();
    ui::installDesktop(nullptr);
    // No box means that the print succeeded.
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    const QStringList docs = QDir(state.SmrDir + "RAB/DOC").entryList(QDir::Files);
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs[0].startsWith("NBNormByRes_"));
    QString error;
    const QStringList texts = office::convert({state.SmrDir + "RAB/DOC/" + docs[0]}, "txt", dir.file("txt"), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    // Line breaks, indents and empty lines depend on the conversion, so they are taken out before
    // comparing.
    QStringList lines = texts[0].split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    const QString digging = "Разработка грунта в отвал экскаваторами с ковшом вместимостью 0,25 м3, группа грунтов: ";
    // Each norm gives a number, its code and its full name, here the common part followed by the
    // soil group: 1 for the first and 3 for the second.
    EXPECT_EQ(lines,
              (QStringList{"Нормы, в которых используется ресурс",
                           "С101-0001 Бетон тяжелый, класс В7,5 (М100), крупность заполнителя 10 мм", "№", "Код нормы",
                           "Наименование", "1", "Е01-01-001-01", digging + "1", "2", "Е01-01-001-03", digging + "3"}));
}

} // namespace
