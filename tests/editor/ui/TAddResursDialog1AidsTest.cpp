// The position editor's kind page and cost lines, code entry, name prefix,
// contents node, edition, determinant and unit lists and side commands on
// the demo base G, with the side dialogs run by the modal runner.

#include "editor/ui/TAddResursDialog1.h"

#include "basefiles/TForm1Lookups.h"
#include "collections/ui/TSelectSbornikDialogID.h"
#include "contents/ContentsKeys.h"
#include "contents/TForm1Oglavl.h"
#include "domain/ResursKodParser.h"
#include "domain/TForm1KodNormativa.h"
#include "domain/WNameDictionary.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TRedaktInfoDialog1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/DialogRunner.h"
#include "positions/ui/TSelectEdIzmDialog1.h"
#include "support/DemoBaseFixture.h"
#include "support/EditorPortsOf.h"
#include "support/ScriptedProtocols.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

using testing_support::DemoBaseFixture;
using testing_support::u8;

// Tests the position editor's widgets without showing its window. SetUp opens base G, then puts a
// scripted dialog runner and a scripted desktop in place. A test builds an editor with create or
// editCurrent, drives it through its fields, keys and buttons, and reads back the widgets and
// ControlValues. A side dialog must be announced with runner.expect before the action that opens
// it, because the handler runs inside that action. Tests share the current row of the positions
// table and the CurSbornik record with the editor, so the cursor must stand on the right row
// before editCurrent is called.
class TAddResursDialog1AidsTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // A dialog nobody announced fails the test by name, so a command that opens something by
        // mistake cannot go unnoticed.
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
        ui::installDesktop(&desktop);
    }
    void TearDown() override
    {
        // The opposite check to onUnexpected: a dialog that was announced but never opened also
        // fails the test.
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        // The runner and the desktop are members of this fixture, so the pointers must be taken
        // back before the fixture object is destroyed.
        ui::installDialogs(nullptr);
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }

    testing_support::RecordingProtocols protocols;
    EditorPorts editorPorts() { return testing_support::EditorPortsOf(*form, protocols); }

    // A creation on the code `kod`.
    std::unique_ptr<TAddResursDialog1> create(const QString& kod = {})
    {
        // The aids are passed empty. In this set-up the side commands checked in the last test of
        // this class stay disabled.
        auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
        d->Kod_Edit1->setText(kod);
        // The window is not shown here, so activation is called by hand. It comes after the code
        // is set, so that it already works on that code.
        d->FormActivate();
        return d;
    }

    // An edit of the positions table's current row.
    std::unique_ptr<TAddResursDialog1> editCurrent()
    {
        // The caller must have placed the cursor: the key is read from whatever row is current.
        // The four fields go into Normativ as stored, and the printable code in the edit is
        // rebuilt from the same four, so the two agree. EditMode has to be set before
        // FormActivate, which behaves differently for an edit and a creation.
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
        d->EditMode = true;
        d->Normativ.TIP = t.FieldByName("TIP").AsString();
        d->Normativ.SBOR = t.FieldByName("SBOR").AsString();
        d->Normativ.TABL = t.FieldByName("TABL").AsString();
        d->Normativ.POZ = t.FieldByName("POZ").AsString();
        d->Kod_Edit1->setText(TForm1KodNormativa(*form).MakeKodNormativa(
            {d->Normativ.TIP, d->Normativ.SBOR, d->Normativ.TABL, d->Normativ.POZ}));
        d->FormActivate();
        return d;
    }

    // Moves the positions table to the first row "А" for which `take` holds.
    bool gotoRow(const std::function<bool(dbf::Table&)>& take)
    {
        // On success the cursor is left on the row found, which is what editCurrent then reads.
        // When no row fits, the table is at its end and the result is false, so callers assert it.
        // Field values are OEM bytes, hence the conversion of the letter before comparing.
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("ROST").AsString() == CodePage::toOem(u8("А")) && take(t))
                return true;
        return false;
    }

    // The printable code of the plan's first position of a price kind.
    QString codeOfKind(char priceKind) const
    {
        // Gives an empty string when the plan has no position of that kind; tests that depend on
        // the kind should check for it.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == priceKind)
                return p.code;
        return {};
    }

    // isVisible would be false for everything here, since the editor window is not shown.
    // isVisibleTo asks whether the widget would appear if its window did, so a widget on a stacked
    // page that is not current counts as hidden. A null pointer counts as hidden too.
    static bool shown(QWidget* w) { return w && w->isVisibleTo(w->window()); }

    ui::ScriptedDialogs runner;
    ui::ScriptedDesktop desktop;
};

TEST_F(TAddResursDialog1AidsTest, TheCodeChoosesTheKindPageAndItsCostLines)
{
    // One row for each kind of code. In `lines` the character at place i stands for cost line
    // C(i+1), so "110000" means that C1 and C2 show and C3 to C6 do not.
    const struct {
        char priceKind;
        const char* code; // when no price kind
        const char* page;
        const char* lines; // C1 .. C6 shown
        bool c1Enabled;
        const char* c1Hint;
        const char* c6Caption;
        const char* trud; // caption of the labour line, empty: hidden
        bool f8;
        bool transport;
    } cases[] = {
        {'c', "", "MaterialTabSheet1", "110000", true, "С1 - сметная цена", "С6:", "", false, true},
        {'x', "", "MashineTabSheet1", "110000", true, "С1 - стоимость машино-часа", "С6:", "Кол-во машинистов:", true,
         false},
        {'l', "", "ZatratyTrudaTabSheet1", "100000", true, "С1 - зарплата", "С6:", "", false, false},
        {'e', "", "EdRaszenkaTabSheet1", "111111", false, "С1 - прямые затраты", "Пр:", "", false, false},
        {'u', "", "UkrupnenkaTabSheet1", "111110", true, "С1 - прямые затраты", "С6:", "", false, false},
        {0, "н11", "NoneTabSheet1", "000000", true, "", "С6:", "", false, false},
        {0, "", "NoneTabSheet1", "000000", true, "", "С6:", "", false, false},
    };
    // One editor goes through all the rows, so each row also proves that the previous kind left
    // nothing behind. After the 'x' row the labour line must vanish for 'l', and the C6 caption
    // "Пр:" of the 'e' row must be back to "С6:" for 'u'.
    auto d = create();
    for (const auto& c : cases) {
        const QString kod = c.priceKind ? codeOfKind(c.priceKind) : u8(c.code);
        SCOPED_TRACE(kod.toStdString());
        // A kind absent from the plan would give an empty code and quietly test the page for no
        // code, so it stops the test instead.
        ASSERT_TRUE(!c.priceKind || !kod.isEmpty());
        d->Kod_Edit1->setText(kod);
        EXPECT_EQ(d->PageControl1->currentWidget()->objectName(), QString::fromLatin1(c.page));
        // C1 is examined apart from the loop because its caption is a button, while C2 to C6 have
        // labels. A line counts as shown only when both its caption and its edit are.
        QString lines = shown(d->Pages.C1_Button1) && shown(d->C_Edit[0]) ? QStringLiteral("1") : QStringLiteral("0");
        for (int i = 1; i < 6; ++i)
            lines += shown(d->Pages.C_Label[i]) && shown(d->C_Edit[i]) ? u'1' : u'0';
        EXPECT_EQ(lines, QString::fromLatin1(c.lines));
        // Only the unit rate locks C1. The line is still shown there, so visibility and enabling
        // are checked separately.
        EXPECT_EQ(d->C_Edit[0]->isEnabled(), c.c1Enabled);
        EXPECT_EQ(d->Pages.C1_Button1->toolTip(), u8(c.c1Hint));
        EXPECT_EQ(d->Pages.C_Label[5]->text(), u8(c.c6Caption));
        EXPECT_EQ(shown(d->Pages.Trud_Label1) && shown(d->Trud_Edit1), *c.trud != 0);
        if (*c.trud) {
            EXPECT_EQ(d->Pages.Trud_Label1->text(), u8(c.trud));
        }
        EXPECT_EQ(shown(d->Pages.Trud4SpeedButton1), c.f8);
        EXPECT_EQ(shown(d->Pages.TransportRashEdit1) && shown(d->Pages.KlassGruzaComboBox1) && shown(d->RepKodEdit1),
                  c.transport);
        // OK depends on there being a code at all and not on its kind: "н11" lands on the page
        // without cost lines and still enables OK, while the empty code disables it.
        EXPECT_EQ(d->OkButton1->isEnabled(), !kod.isEmpty());
    }
}

TEST_F(TAddResursDialog1AidsTest, EditingAUnitRateShowsItsPageAndItsMassBox)
{
    // The row is found by its type letter, so the test does not depend on the order of the table.
    // In base G the extra panel has one box, captioned as the mass, and the second box stays
    // hidden; base M captions the same boxes by table, as the last test here shows.
    ASSERT_TRUE(gotoRow([](dbf::Table& t) { return t.FieldByName("TIP").AsString() == CodePage::toOem(u8("Е")); }));
    auto d = editCurrent();
    EXPECT_EQ(d->PageControl1->currentWidget()->objectName(), QStringLiteral("EdRaszenkaTabSheet1"));
    EXPECT_TRUE(shown(d->Pages.EP_DopPanel1));
    EXPECT_EQ(d->Pages.X_Label1->text(), u8("Масса: "));
    EXPECT_FALSE(shown(d->Y_Edit1));
    EXPECT_EQ(d->Pages.KodOKPLabel1->text(), u8("Код СРО:"));
    EXPECT_FALSE(shown(d->MassaNettoEdit1));
}

TEST_F(TAddResursDialog1AidsTest, LatinKeysTypeCyrillicCodesAndTheOkpCodeTakesDigitsOnly)
{
    // Each key gives the Cyrillic letter in its place on the Russian keyboard, and the first
    // letter becomes a capital. In "a.b" the a gives Ф, the full stop passes unchanged and b gives
    // a small и. In "{0}" the braces give Х and Ъ.
    const struct {
        const char* keys;
        const char* text;
    } cases[] = {
        {"t01-01", "Е01-01"}, // a code of letter Е without switching the layout
        {"c101-0001", "С101-0001"},
        {"a.b", "Ф.и"}, // the full stop stays, the case is kept after the start
        {"{0}", "Х0Ъ"},
    };
    auto d = create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The four code fields must convert alike, so every case is typed into each of them.
        for (QLineEdit* e : {d->Kod_Edit1, d->RepKodEdit1, d->AlterKodEdit1, d->SourceKodEdit1}) {
            // A disabled line edit ignores key events, and this editor was opened without a code,
            // so each field is enabled first.
            e->setEnabled(true);
            e->clear();
            QTest::keyClicks(e, QString::fromLatin1(c.keys));
            EXPECT_EQ(e->text(), u8(c.text)) << e->objectName().toStdString();
        }
    }
    // Refused characters are dropped one at a time and typing goes on: the letter and the hyphen
    // disappear and the four digits around them remain.
    QTest::keyClicks(d->KodOKPEdit1, QStringLiteral("12a3-4"));
    EXPECT_EQ(d->KodOKPEdit1->text(), QStringLiteral("1234"));
}

TEST_F(TAddResursDialog1AidsTest, CreatingGeneratesTheSourceAndAlternativeCodesEditingKeepsThem)
{
    const QString kod = codeOfKind('e');
    auto d = create(kod);
    ASSERT_TRUE(d->SourceKodEdit1->isEnabled()) << "the demo base has SRC_NORM";
    // The source code generated on activation is kept as the reference for the later steps, which
    // must arrive at the same text again.
    const QString src = d->SourceKodEdit1->text();
    EXPECT_FALSE(src.isEmpty());
    // Every keystroke in the edition regenerates both when creating.
    d->SourceKodEdit1->setText(QStringLiteral("x"));
    // Marker texts that no generation would give, so that a field left untouched can be told from
    // one generated anew.
    d->AlterKodEdit1->setText(QStringLiteral("y"));
    QTest::keyClicks(d->Version_Edit1, QStringLiteral("2"));
    // The source code returns to exactly its first value although the edition is now filled in, so
    // the edition has no effect on it.
    EXPECT_EQ(d->SourceKodEdit1->text(), src);
    EXPECT_NE(d->AlterKodEdit1->text(), QStringLiteral("y"));

    // The alternative code alone: from the source code, cleared without one.
    d->AlterKodEdit1->setText(QStringLiteral("y"));
    // This command reads the source field as it stands and builds the alternative code around it,
    // so the result ends with the source code.
    d->Pages.MakeAlterKodItem1->trigger();
    EXPECT_TRUE(d->AlterKodEdit1->text().endsWith(src)) << d->AlterKodEdit1->text().toStdString();
    d->SourceKodEdit1->clear();
    d->Pages.MakeAlterKodItem1->trigger();
    EXPECT_TRUE(d->AlterKodEdit1->text().isEmpty());
    // The other command starts from the position's own code. It therefore restores the source code
    // even though that field has just been emptied.
    d->Pages.MakeSrcAlterKodItem1->trigger();
    EXPECT_EQ(d->SourceKodEdit1->text(), src);

    // Editing: the edition typed leaves both as they are.
    auto e = editCurrent();
    // The markers are set after activation, so what is checked is the typing in the edition field
    // and not the loading of the position.
    e->SourceKodEdit1->setText(QStringLiteral("x"));
    e->AlterKodEdit1->setText(QStringLiteral("y"));
    QTest::keyClicks(e->Version_Edit1, QStringLiteral("3"));
    EXPECT_EQ(e->SourceKodEdit1->text(), QStringLiteral("x"));
    EXPECT_EQ(e->AlterKodEdit1->text(), QStringLiteral("y"));
}

TEST_F(TAddResursDialog1AidsTest, ThePrefixIsChosenInTheDictionaryAndDroppedAgain)
{
    auto d = create(codeOfKind('e'));
    // Memo1 holds the position's own end of the name; Memo2 shows the whole name, made of the
    // prefix and that end. Without a prefix the two texts are equal.
    d->Memo1->setPlainText(u8("конец наименования"));

    // Cancelled: nothing changes.
    runner.expect(QStringLiteral("TDictonaryDialog1"), [](QDialog&) { return int(QDialog::Rejected); });
    // Alt+1 opens the same dictionary as BeginNameButton1, which is clicked further down, so both
    // ways in are covered.
    QTest::keyClick(d.get(), Qt::Key_1, Qt::AltModifier);
    EXPECT_FALSE(d->NameChanged);
    EXPECT_EQ(d->Memo2->toPlainText(), u8("конец наименования"));

    // Filled inside the handler. The dialog runs within click(), so the value is there when
    // click() returns.
    QByteArray chosen;
    runner.expect(QStringLiteral("TDictonaryDialog1"), [&](QDialog& dialog) {
        auto& names = static_cast<TDictonaryDialog1&>(dialog);
        names.FormActivate();
        // The second row is taken so that the choice is made by the test and is not simply the row
        // where a list starts.
        names.DBGrid1->setCurrentRow(1);
        names.OkButton1Click();
        chosen = names.KodNaim;
        return int(QDialog::Accepted);
    });
    d->BeginNameButton1->click();
    ASSERT_FALSE(chosen.isEmpty());
    // The expected text is looked up in the names table by the chosen code, independently of what
    // the editor made of it.
    const QString prefix = WNameDictionary::GetName(*part<MainWindowState>().N_POZ_Table, chosen);
    ASSERT_FALSE(prefix.trimmed().isEmpty());
    EXPECT_TRUE(d->NameChanged);
    EXPECT_TRUE(part<CopyPasteState>().DictionaryChanged);
    EXPECT_EQ(d->NamePrefixKod, chosen);
    // The prefix is trimmed and joined to the end by exactly one blank, so padding from the table
    // never reaches the name.
    EXPECT_EQ(d->Memo2->toPlainText(), prefix.trimmed() + u8(" конец наименования"));
    EXPECT_EQ(d->ControlValues().namePrefixKod, chosen);

    d->ClearButton1->click();
    // Inside the editor "no prefix" is three 0xFE bytes, the same filler the KOD_NAIM field holds.
    // ControlValues turns that filler into an empty code, as the last check shows, so code reading
    // one form must not test for the other.
    EXPECT_EQ(d->NamePrefixKod, QByteArray(3, char(0xFE)));
    EXPECT_TRUE(d->NamePrefix.isEmpty());
    EXPECT_EQ(d->Memo2->toPlainText(), u8("конец наименования"));
    EXPECT_TRUE(d->ControlValues().namePrefixKod.isEmpty());
}

TEST_F(TAddResursDialog1AidsTest, TheMandatoryModeEmptiesTheNameAndItsPrefixCodeOfANewMaterial)
{
    // Built by hand instead of with create, because the mode, the prefix and the texts must all be
    // in place before activation, which is the step that clears them.
    auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
    d->MandatoryMode = true;
    d->Normativ.TIP = CodePage::toOem(u8("С"));
    d->NamePrefix = u8("Начало");
    // Three bytes, the length of a real prefix code, so that the filler found afterwards has
    // plainly replaced it.
    d->NamePrefixKod = QByteArray("\x12\x34\x56");
    d->Memo1->setPlainText(u8("конец"));
    d->Version_Edit1->setText(QStringLiteral("3"));
    d->Kod_Edit1->setText(codeOfKind('c'));
    d->FormActivate();
    EXPECT_TRUE(d->NamePrefix.isEmpty());
    EXPECT_EQ(d->NamePrefixKod, QByteArray(3, char(0xFE)));
    EXPECT_TRUE(d->Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(d->Memo2->toPlainText().isEmpty());
    // The edition is emptied together with the name, although the test's title speaks only of the
    // name and its prefix.
    EXPECT_TRUE(d->Version_Edit1->text().isEmpty());
}

TEST_F(TAddResursDialog1AidsTest, EditingLoadsTheStoredEndAndPrefixOfTheName)
{
    // A row whose prefix code is not the filler is needed; otherwise there would be no prefix to
    // load.
    ASSERT_TRUE(
        gotoRow([](dbf::Table& t) { return t.FieldByName("KOD_NAIM").AsString() != QByteArray(3, char(0xFE)); }));
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    const QByteArray tip = t.FieldByName("TIP").AsString(), sbor = t.FieldByName("SBOR").AsString(),
                     tabl = t.FieldByName("TABL").AsString(), poz = t.FieldByName("POZ").AsString();
    const QByteArray kodNaim = t.FieldByName("KOD_NAIM").AsString();
    TForm1Lookups::NaimParts parts;
    QByteArray kei;
    bool found = false;
    // Returns the whole name and splits it in `parts`: Common is the dictionary prefix and Own the
    // position's end. Memo2 and Memo1 are compared with these.
    const QString whole = TForm1Lookups(*form).GetPositionNaim({tip, sbor, tabl, poz}, kei, found, &parts);
    ASSERT_TRUE(found);
    // Guards the test itself: with an empty prefix the whole name and the own end could coincide
    // and the checks below would prove little.
    ASSERT_FALSE(parts.Common.isEmpty());

    auto d = editCurrent();
    EXPECT_EQ(d->NamePrefixKod, kodNaim);
    EXPECT_EQ(d->Memo1->toPlainText(), parts.Own);
    // Filling the memo by program must not count as typing, and NameChanged must stay false for
    // the same reason.
    EXPECT_FALSE(d->Memo1->document()->isModified());
    EXPECT_EQ(d->Memo2->toPlainText(), whole);
    EXPECT_FALSE(d->NameChanged);
}

TEST_F(TAddResursDialog1AidsTest, F10ChoosesTheContentsNodeFromThePositionsNode)
{
    // The editor and the chooser talk through this shared record: the editor puts the position's
    // node in CurSbornik.ID, and the chooser leaves its choice in the same place.
    SbornikState& sbornik = part<SbornikState>();
    ASSERT_TRUE(gotoRow([](dbf::Table& t) { return !kniga::chopBlanks(t.FieldByName("DED").AsString()).isEmpty(); }));
    // DED is padded with blanks and stored in OEM, while CurSbornik.ID is a Unicode string, so the
    // value is stripped and converted before comparing.
    const QString ded =
        CodePage::fromOem(kniga::chopBlanks(part<MainWindowState>().O_POZ_Table->FieldByName("DED").AsString()));
    auto d = editCurrent();
    const QString path = TForm1Oglavl(*form, {}).GetOglavlPath(CodePage::toOem(ded));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(d->OglavlMemo1->toPlainText(), path) << "editing shows the position's node";

    // Another node chosen: kept for the save, its path shown.
    QString other;
    for (const basegen::Node& n : plan.nodes)
        if (CodePage::fromOem(n.id) != ded && !n.ded.trimmed().isEmpty()) {
            other = CodePage::fromOem(kniga::chopBlanks(n.id));
            break;
        }
    ASSERT_FALSE(other.isEmpty());
    const SbornikState::tSbornik before = sbornik.CurSbornik;
    // Only the answer 1 is a choice. The two refusals come first, because they expect SelectedDed
    // still to be empty, and the checks after the loop rely on the accepted pass being the last.
    for (int answer : {0, -1, 1}) {
        SCOPED_TRACE(answer);
        runner.expect(QStringLiteral("TSelectSbornikDialogID"), [&](QDialog& dialog) {
            SbornikState& sbornik = part<SbornikState>();
            auto& chooser = static_cast<TSelectSbornikDialogID&>(dialog);
            EXPECT_EQ(sbornik.CurSbornik.ID, ded) << "opened at the position's node";
            // The node is changed even when the chooser is then refused, so putting the record
            // back is really put to the test.
            sbornik.CurSbornik.ID = other;
            chooser.WizardResult = answer;
            return answer == 1 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QTest::keyClick(d.get(), Qt::Key_F10);
        if (answer != 1) {
            EXPECT_TRUE(d->SelectedDed.isEmpty());
            EXPECT_FALSE(d->GetOglavlenieChanged());
            EXPECT_EQ(sbornik.CurSbornik.ID, before.ID) << "the collection record put back";
            EXPECT_EQ(d->OglavlMemo1->toPlainText(), path);
        }
    }
    EXPECT_EQ(d->SelectedDed, other);
    EXPECT_TRUE(d->GetOglavlenieChanged());
    EXPECT_EQ(d->ControlValues().selectedDed, other);
    EXPECT_EQ(d->OglavlMemo1->toPlainText(), TForm1Oglavl(*form, {}).GetOglavlPath(CodePage::toOem(other)));
    // The accepted pass does not check what the record holds afterwards, so the test restores its
    // own copy.
    sbornik.CurSbornik = before;
}

TEST_F(TAddResursDialog1AidsTest, TheEditionIsChosenInTheEditionsDialog)
{
    MainWindowState& state = part<MainWindowState>();
    // An unpacked edition takes two characters for each byte of the field: a field of 2 bytes
    // would give 4 digits.
    const int digits = 2 * state.O_POZ_Table->FieldByName("RED").Size();
    auto d = create(codeOfKind('e'));
    d->Version_Edit1->setText(QStringLiteral("1"));
    QByteArray chosen;
    runner.expect(QStringLiteral("TRedaktInfoDialog1"), [&](QDialog& dialog) {
        auto& editions = static_cast<TRedaktInfoDialog1&>(dialog);
        // The last row is chosen. GetRed is read only after OK has taken the selection over.
        editions.DBGrid1->selectRow(editions.DBGrid1->rowCount() - 1);
        editions.OkButton1Click();
        chosen = editions.GetRed();
        return int(QDialog::Accepted);
    });
    // The caption beside the field is itself the command, so it is clicked as a label and not as a
    // button.
    QTest::mouseClick(d->Pages.VersionLabel1, Qt::LeftButton);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(d->Version_Edit1->text(), QString::fromLatin1(state.CommonDll->Upacks_r(chosen, digits)));

    runner.expect(QStringLiteral("TRedaktInfoDialog1"), [](QDialog&) { return int(QDialog::Rejected); });
    const QString kept = d->Version_Edit1->text();
    QTest::mouseClick(d->Pages.VersionLabel1, Qt::LeftButton);
    EXPECT_EQ(d->Version_Edit1->text(), kept);
}

TEST_F(TAddResursDialog1AidsTest, TheDeterminantListComesFromTheBaseAndSelectsThePositionsLetter)
{
    MainWindowState& state = part<MainWindowState>();
    // Editing: the row of the position's letter ("Б" is row 0); a letter of
    // no row selects none.
    dbf::Table& t = *state.O_POZ_Table;
    // Rewrites the determinant letter of the current row, the one editCurrent will read. The
    // letter is stored in OEM.
    auto setOpr = [&](const char* letter) {
        t.Edit();
        t.FieldByName("OPR").SetAsString(CodePage::toOem(u8(letter)));
        t.Post();
    };
    // The list has an item beginning with "1:", yet the letter "1" selects nothing: the row is
    // found by letter and not by the number printed in the item.
    setOpr("1");
    auto none = editCurrent();
    ASSERT_EQ(none->OpredComboBox1->count(), 5);
    EXPECT_EQ(none->OpredComboBox1->currentIndex(), -1);
    EXPECT_EQ(none->OprIndex, -1);
    // Rows follow the alphabet from "Б" at 0, so "Г" is row 2.
    setOpr("Г");
    auto d = editCurrent();
    EXPECT_EQ(d->OpredComboBox1->itemText(1), u8("1: Земляные работы"));
    EXPECT_EQ(d->OpredComboBox1->currentIndex(), 2);
    EXPECT_EQ(d->OprIndex, 2);
    EXPECT_EQ(d->ControlValues().oprIndex, 2);

    // Creating keeps the row of the previous opening of the same dialog.
    d->EditMode = false;
    // Stands for a row left by an earlier opening. The current position still has "Г", row 2, so
    // getting 3 shows that a creation does not look at the position's letter.
    d->OprIndex = 3;
    d->FormActivate();
    EXPECT_EQ(d->OpredComboBox1->currentIndex(), 3);

    // A determinants file that cannot be read is named; the list stays.
    const QString path = state.Base.File(schema::TableId::Opred, schema::Location::Base).str();
    // The file is moved away while the editor exists, and the next activation tries to read it
    // again. The five rows already loaded survive the failure.
    ASSERT_TRUE(QFile::rename(path, path + QStringLiteral(".away")));
    ui.messages.expect(u8("Ошибка при чтении файла: ") + path + u8("!"));
    d->FormActivate();
    EXPECT_EQ(d->OpredComboBox1->count(), 5);
    // The file is put back before the fixture closes the base.
    ASSERT_TRUE(QFile::rename(path + QStringLiteral(".away"), path));
}

TEST_F(TAddResursDialog1AidsTest, TheUnitListsHoldTheUnitsOfTheBaseAndF7ChoosesFromTheUnitsBook)
{
    dbf::Table& units = *part<MainWindowState>().ED_IZM_Table;
    const int count = int(units.RecordCount());
    // Units 1 and 2 of the plan are both used below, one as the starting unit and the other as the
    // choice, so at least three are needed.
    ASSERT_GT(count, 2);
    auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
    d->Normativ.EdIzm = plan.units.at(1).name;
    d->FormActivate();
    ASSERT_EQ(d->EdIzmComboBox1->count(), count);
    for (int i = 1; i < count; ++i)
        EXPECT_LE(d->EdIzmComboBox1->itemText(i - 1), d->EdIzmComboBox1->itemText(i)) << "sorted";
    EXPECT_EQ(d->EdIzmComboBox1->currentText(), plan.units.at(1).name);
    // The list shows names, but the values handed to the save carry the unit's code.
    EXPECT_EQ(d->ControlValues().kei, plan.unitCode(plan.units.at(1).name));
    for (QComboBox* box : d->Pages.UnitLists())
        EXPECT_EQ(box->count(), count) << box->objectName().toStdString();
    // The lookup ignores case. A name that no unit has gives a single blank and not an empty code.
    EXPECT_EQ(d->GetKeiByName(plan.units.at(1).name.toUpper()), plan.unitCode(plan.units.at(1).name));
    EXPECT_EQ(d->GetKeiByName(u8("нет такой")), QByteArray(" "));

    // F7: the unit chosen in the book is selected.
    const QString other = plan.units.at(2).name;
    runner.expect(QStringLiteral("TSelectEdIzmDialog1"), [&](QDialog& dialog) {
        auto& book = static_cast<TSelectEdIzmDialog1&>(dialog);
        EXPECT_EQ(book.ListBox1->currentItem()->text(), plan.units.at(1).name) << "opened at the unit shown";
        // findItems can come back empty; value(0) then gives a null item instead of reading past
        // the end.
        book.ListBox1->setCurrentItem(book.ListBox1->findItems(other, Qt::MatchExactly).value(0));
        book.OkButton1Click();
        return int(QDialog::Accepted);
    });
    QTest::keyClick(d.get(), Qt::Key_F7);
    EXPECT_EQ(d->EdIzmComboBox1->currentText(), other);
    runner.expect(QStringLiteral("TSelectEdIzmDialog1"), [](QDialog&) { return int(QDialog::Rejected); });
    // The button opens the same book as F7. Refusing it keeps the unit chosen just before.
    d->EdIzmSpeedButton1->click();
    EXPECT_EQ(d->EdIzmComboBox1->currentText(), other);
}

TEST_F(TAddResursDialog1AidsTest, TheMailToTheEditorGoesThroughAPercentEncodedAddress)
{
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    ASSERT_NE(t.FindField("EMAIL"), nullptr);
    // The address is taken from the current row of the positions table, so emptying it there is
    // enough, whatever code the editor shows.
    t.Edit();
    t.FieldByName("EMAIL").SetAsString(QByteArray());
    t.Post();
    auto d = create();
    d->PopupMenu1Popup();
    EXPECT_FALSE(d->Pages.SendEMailItem1->isEnabled());
    EXPECT_EQ(d->Pages.SendEMailItem1->text(), u8("Написать письмо"));

    // Left as it is, everything after the question mark would be read as a header of the mailto
    // link, here a second recipient. Encoded, it stays part of the address.
    const QString address = QStringLiteral("iv@ex.org?cc=a@b.c");
    t.Edit();
    t.FieldByName("EMAIL").SetAsString(address.toLatin1());
    t.Post();
    // The menu item is brought up to date each time the menu pops up, so the same editor picks up
    // the new address.
    d->PopupMenu1Popup();
    EXPECT_TRUE(d->Pages.SendEMailItem1->isEnabled());
    EXPECT_EQ(d->Pages.SendEMailItem1->text(), u8("Написать письмо: ") + address);
    d->Pages.SendEMailItem1->trigger();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.front(), ui::mailtoUrl(address));
    EXPECT_FALSE(desktop.opened.front().toString(QUrl::FullyEncoded).contains(u'?')) << "no header smuggled in";
}

TEST_F(TAddResursDialog1AidsTest, CommandsWhoseDialogsAreMissingStayDisabledAndTheCalculatorOpens)
{
    // The machine kind is used because its page shows the F8 button, so that button is checked as
    // visible but disabled.
    auto d = create(codeOfKind('x'));
    for (QWidget* w : std::initializer_list<QWidget*>{d->Pages.Trud4SpeedButton1, d->Pages.EmkostiSpeedButton1,
                                                      d->Pages.ProchieResursButton1, d->Pages.LimitZatratButton1,
                                                      d->Pages.TechPokazatelButton1, d->Pages.KodSROButton1})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // F8 and F9 open nothing.
    QTest::keyClick(d.get(), Qt::Key_F8);
    QTest::keyClick(d.get(), Qt::Key_F9);
    // Each key must respect the disabled state as the buttons do, so no dialog may have been
    // opened by this point.
    EXPECT_TRUE(runner.shown().isEmpty());

    // The calculator opens and changes nothing in the editor.
    const QString c1 = d->C_Edit[0]->text();
    runner.expect(QStringLiteral("TCalculatorDialog1"), [](QDialog&) { return int(QDialog::Accepted); });
    d->CalcButton1->click();
    // The whole list of shown dialogs is compared, so this also confirms that the calculator was
    // the only one in the test.
    EXPECT_EQ(runner.shown(), QStringList{QStringLiteral("TCalculatorDialog1")});
    EXPECT_EQ(d->C_Edit[0]->text(), c1);
}

} // namespace

namespace {

// The same editor on base M, whose unit rates caption their extra values differently. This class
// installs no dialog runner of its own, so its test keeps to the editor's own widgets.
class TAddResursDialog1KindMTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('M');
    }
    testing_support::RecordingProtocols protocols;
    EditorPorts editorPorts() { return testing_support::EditorPortsOf(*form, protocols); }
};

TEST_F(TAddResursDialog1KindMTest, AUnitRateCaptionsItsExtraValuesByTheRangeOfItsTable)
{
    MainWindowState& state = part<MainWindowState>();
    // The captions depend on the table the code belongs to. A table without extra values hides the
    // whole panel, and a table with a mass only, such as that of "Е6.1-1-1", hides just the second
    // box.
    const struct {
        const char* code;
        bool panel;
        const char *x, *y;
    } cases[] = {
        {"Е3.5-1-1", true, "Масса грунта, т", "Объем грунта, м3"},
        {"Е1.2-1-1", false, "", ""},
        {"Е7.1-1-1", true, "Масса мусора, т", "Масса матер., т"},
        {"Е6.1-1-1", true, "Масса мусора, т", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The printable code is split into the stored key by the rules of base kind M. A code that
        // cannot be parsed gives no value, so that is checked before the key is used.
        const auto key = kod::ParseResursKod(*state.CommonDll, u8(c.code), 'M', state.Install.TipNB);
        ASSERT_TRUE(key.has_value());
        TAddResursDialog1 d(*form, view, editorPorts(), {});
        d.Normativ.TIP = key->tip;
        d.Normativ.SBOR = key->sbor;
        d.Normativ.TABL = key->tabl;
        d.Normativ.POZ = key->poz;
        d.Normativ.X = QStringLiteral("1.5");
        d.Kod_Edit1->setText(u8(c.code));
        d.FormActivate();
        EXPECT_EQ(d.Pages.EP_DopPanel1->isVisibleTo(&d), c.panel);
        EXPECT_EQ(d.Pages.X_Label1->text(), u8(c.x));
        EXPECT_EQ(d.Pages.Y_Label1->text(), u8(c.y));
        EXPECT_EQ(d.X_Edit1->isVisibleTo(&d), c.panel);
        EXPECT_EQ(d.Y_Edit1->isVisibleTo(&d), *c.y != 0);
        // The value is loaded in every case, also for "Е1.2-1-1", where the box is hidden.
        EXPECT_EQ(d.X_Edit1->text(), QStringLiteral("1.5"));
        EXPECT_FALSE(d.KodOKPEdit1->isVisibleTo(&d)) << "no product code for a unit rate of kind M";
        EXPECT_EQ(d.Pages.Trud_Label1->text(), u8("Затраты труда:"));
    }
}

} // namespace
