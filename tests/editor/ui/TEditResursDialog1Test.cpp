// The resource-line editor on generated demo bases through the modal runner:
// the close check of the add mode (parse, then the look-up in the base), the
// keys typed into the code edits, and the parser as the window's hook.

#include "editor/ui/TEditResursDialog1.h"
#include "navigation/InstallView.h"

#include "copypaste/TForm1ResursLine.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/PositionEditorServices.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/BaseChoosers.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "positions/TForm1ResursGrid.h"
#include "support/DemoBaseFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using testing_support::DemoBaseFixture;

// Runs the resource-line editor against scripted modal answers. SetUp installs a runner that
// answers ui::execDialog; a test then opens a base of one kind with openBase, picks the mode,
// presses OK inside a queued script and reads back the result, the edits and the parsed key.
// pressOk is the shared path for the close check. Message boxes are matched separately through
// ui.messages, so a test that wants a box queues its text before the press. openBase has to come
// before anything that touches the dialog, because the pointer is null until then.
class TEditResursDialog1Test : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        ui::installDialogs(&runner);
    }
    void TearDown() override
    {
        // The dialog was built on *form from the base fixture, so it goes first, while the form
        // and the opened base are still there.
        dialog.reset();
        // The runner is a member and dies with the fixture; without this call the installed
        // pointer would outlive it.
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    void openBase(char kind)
    {
        open(kind);
        dialog = std::make_unique<TEditResursDialog1>(*form);
    }

    // The add mode as the adding commands set it up.
    void addMode()
    {
        // The caption matters to the checks as well: the box for a missing code is expected under
        // this same text.
        dialog->setWindowTitle(QStringLiteral("Добавление ресурса"));
        dialog->OkButton1->setText(QStringLiteral("Добавить"));
        // False selects the add mode, where OK parses the code and looks it up; true is the edit
        // mode, which accepts the line as it stands.
        dialog->SetMode(false, QString());
    }

    // Types the code, presses OK; the dialog's result (Rejected: still open).
    int pressOk(const QString& code, const QString& rash = QStringLiteral("1"))
    {
        // Neither Accepted (1) nor Rejected (0), so a script that never ran fails either
        // comparison in the caller.
        int result = -1;
        runner.expect("TEditResursDialog1", [&](QDialog& d) {
            auto& e = static_cast<TEditResursDialog1&>(d);
            e.FormActivate();
            e.Kod_Edit1->setText(code);
            e.Rash_Edit1->setText(rash);
            e.OkButton1->click();
            result = e.result();
            return result;
        });
        // The return value is not used, as the script has already stored the result. Before ::
        // only namespaces and types are looked up, so ui:: reaches the namespace although
        // ui.messages names an object.
        ui::execDialog(*dialog);
        return result;
    }

    // A resource of the plan (not a norm) and its printable code.
    const basegen::Position& resource() const
    {
        // Takes the first material in plan order, so repeated calls give the same position. The
        // reference points into plan and holds only while plan is unchanged.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Material)
                return p;
        // A reference cannot say "none", so a plan without materials ends the test with an
        // exception.
        throw std::runtime_error("no material");
    }

    ui::ScriptedDialogs runner;
    std::unique_ptr<TEditResursDialog1> dialog;
};

} // namespace

// The parameter is the base kind handed to openBase. A separate class keeps the tests of the plain
// fixture free of parameters.
class TEditResursDialog1AddTest : public TEditResursDialog1Test, public ::testing::WithParamInterface<char> {};

TEST_P(TEditResursDialog1AddTest, AddModeLooksTheResourceUpInTheBase)
{
    const char kind = GetParam();
    {
        openBase(kind);
        addMode();
        const basegen::Position& r = resource();

        // Both texts carry blanks on either side and the consumption a decimal comma: " 1,5 " has
        // to end as "1.5" in the edit, which shows that OK writes the cleaned text back.
        EXPECT_EQ(pressOk(QStringLiteral("  ") + r.code + u' ', QStringLiteral(" 1,5 ")), QDialog::Accepted)
            << r.code.toStdString();
        EXPECT_EQ(dialog->Kod_Edit1->text(), r.code) << "trimmed before the parse";
        EXPECT_EQ(dialog->Rash_Edit1->text(), QStringLiteral("1.5"));
        // The parser leaves the key in four parts; joined in this order they have to equal the key
        // the plan holds.
        EXPECT_EQ(dialog->Key.tip + dialog->Key.sbor + dialog->Key.tabl + dialog->Key.poz, r.key);
        EXPECT_EQ(dialog->Kei, r.kei);
        EXPECT_TRUE(ui.messages.shown().isEmpty());

        // Well formed, but not in the base: stays open with the message under
        // the dialog's caption.
        const QString missing = kind == 'M' ? QStringLiteral("С99.99-9999-9999") : QStringLiteral("С9999-9999-9999");
        ui.messages.expect(QStringLiteral("Код ресурса %1 не найден в нормативной базе!").arg(missing));
        EXPECT_EQ(pressOk(missing), QDialog::Rejected);
        // Fatal on purpose: back() on an empty list is undefined, so the caption is read only once
        // a box is known to exist.
        ASSERT_EQ(ui.messages.shown().size(), 1);
        EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Добавление ресурса"));
        EXPECT_EQ(dialog->Kod_Edit1->text(), missing) << "the typed text stays";
        // The first press left r.kei here. A failed look-up has to blank it, or the unit of the
        // previous resource would stay with the new code.
        EXPECT_EQ(dialog->Kei, QByteArray("  "));

        // A malformed code is named as typed (trimmed by the dialog).
        ui.messages.expect(QStringLiteral("Код ресурса С101-0001- задан неправильно!"));
        EXPECT_EQ(pressOk(QStringLiteral("С101-0001-")), QDialog::Rejected);
        // Nothing pending means the queued boxes did appear, and nothing unexpected means no
        // others did.
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_TRUE(ui.messages.unexpected().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TEditResursDialog1AddTest, ::testing::Values('G', 'M'));

// One dialog serves all six presses, so each case after the first also starts from whatever the
// previous one left behind.
TEST_F(TEditResursDialog1Test, CloseCheckCasesOfTheAddMode)
{
    openBase('G');
    addMode();
    struct Case {
        QString code;
        bool closes;
        QString message; // empty: no box
    };
    // The codes with С9999 separate the steps. The group 0000 closes without a matching resource,
    // 0001 parses but fails the look-up, and the blank before the dash already fails the parse, so
    // the look-up message must not appear there.
    const Case cases[] = {
        {QStringLiteral("н1234"), true, {}}, // names pass without a look-up
        {QStringLiteral("Н7"), true, {}},
        {QStringLiteral("С9999-0000"), true, {}}, // a material group
        {QStringLiteral("   "), false, {}},       // empty: no box
        {QStringLiteral("С9999-0001"), false, QStringLiteral("не найден")},
        {QStringLiteral("С9999 -0001"), false, QStringLiteral("задан неправильно")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // The list of shown boxes grows over the whole loop, so each case is measured from its own
        // start: after one earlier box, a case with a message must end at 2 and a silent one at 1.
        const qsizetype before = ui.messages.shown().size();
        if (!c.message.isEmpty())
            ui.messages.expect(c.message);
        EXPECT_EQ(pressOk(c.code), c.closes ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(ui.messages.shown().size(), before + (c.message.isEmpty() ? 0 : 1));
    }
    EXPECT_TRUE(ui.messages.unexpected().isEmpty());
}

// The code is one the add mode refuses as malformed, so closing without a box shows that neither
// the parse nor the look-up ran.
TEST_F(TEditResursDialog1Test, EditModeClosesWithoutParsing)
{
    openBase('G');
    dialog->SetMode(true, QString());
    EXPECT_EQ(pressOk(QStringLiteral("С9999 -0001")), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    // The help topic follows the mode, and the same dialog changes it when the mode is switched:
    // 11 for editing, 60 for adding.
    EXPECT_EQ(dialog->HelpTopic(), 11);
    addMode();
    EXPECT_EQ(dialog->HelpTopic(), 60);
}

TEST_F(TEditResursDialog1Test, KindFourLooksUpTheAbcCode)
{
    openBase('4');
    addMode();
    // front() on an empty list is undefined, so the test stops here if the plan has no such codes.
    ASSERT_FALSE(plan.abc.isEmpty());
    const basegen::AbcCode& abc = plan.abc.front();
    // The plan keeps the code packed, while the user types digits. The second argument is the
    // number of digits wanted, and trimming drops blanks that would not belong in a typed code.
    const QString digits = QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(abc.sbor, 6)).trimmed();
    EXPECT_EQ(pressOk(QStringLiteral("А") + digits), QDialog::Accepted) << digits.toStdString();
    EXPECT_EQ(dialog->Key.sbor, abc.sbor);
    EXPECT_EQ(dialog->Kei, abc.kei);

    ui.messages.expect(QStringLiteral("не найден"));
    EXPECT_EQ(pressOk(QStringLiteral("А999999")), QDialog::Rejected);
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(TEditResursDialog1Test, KindMLooksProductCodesUpInTheProductCodeTable)
{
    openBase('M');
    addMode();
    const basegen::Position* product = nullptr;
    // A position with a blank unit is no use here: two blanks are also what Kei holds after a
    // failed look-up, so success and failure would look alike.
    for (const basegen::Position& p : plan.positions)
        if (!p.okp.isEmpty() && p.kei != QByteArray("  ")) {
            product = &p;
            break;
        }
    ASSERT_NE(product, nullptr);
    // Two digits come from each packed byte, so the first five bytes give the ten digits that are
    // looked up.
    const QString digits = QString::fromLatin1(part<MainWindowState>().CommonDll->Upacks_r(product->okp.left(5), 10));
    struct Case {
        QString code;
        bool closes;
    };
    // Both cases of the letter must find the same product. The third code has twelve digits, and
    // its closing 77 has to be ignored for it to match.
    const Case cases[] = {
        {QStringLiteral("о") + digits, true},
        {QStringLiteral("О") + digits, true},
        {QStringLiteral("о") + digits + QStringLiteral("77"), true}, // only the first ten digits count
        {QStringLiteral("о9999999999"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        if (!c.closes)
            ui.messages.expect(QStringLiteral("Код ресурса %1 не найден в нормативной базе!").arg(c.code));
        EXPECT_EQ(pressOk(c.code), c.closes ? QDialog::Accepted : QDialog::Rejected);
        // The last case follows three successful ones, so it also shows that the product's unit is
        // cleared again.
        EXPECT_EQ(dialog->Kei, c.closes ? product->kei : QByteArray("  "));
    }
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(ui.messages.unexpected().isEmpty());
}

TEST_F(TEditResursDialog1Test, EnterInTheConsumptionActsAsOk)
{
    openBase('G');
    addMode();
    runner.expect("TEditResursDialog1", [](QDialog& d) {
        auto& e = static_cast<TEditResursDialog1&>(d);
        e.FormActivate();
        // sendEvent does not take ownership of the event, so one object on the stack can be sent
        // twice.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(e.Rash_Edit1, &enter);
        EXPECT_EQ(e.result(), QDialog::Rejected) << "empty code: stays open";
        // A name passes without a look-up, so the second Enter can close the dialog without any
        // record in the base.
        e.Kod_Edit1->setText(QStringLiteral("н5"));
        QCoreApplication::sendEvent(e.Rash_Edit1, &enter);
        return e.result();
    });
    EXPECT_EQ(ui::execDialog(*dialog), QDialog::Accepted);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

// Works on the dialog directly, without a modal run, since only the edits and the enabled states
// are looked at.
TEST_F(TEditResursDialog1Test, TypedKeysAreConvertedAndControlsFollowTheChoice)
{
    openBase('G');
    // The list is filled before SetMode, because the unit given there can be selected only if it
    // is already an item.
    dialog->EdIzmComboBox1->addItems({QStringLiteral("м"), QStringLiteral("м3"), QStringLiteral("т")});
    dialog->SetMode(false, QStringLiteral("м3"));
    dialog->FormActivate();
    EXPECT_EQ(dialog->EdIzmComboBox1->currentText(), QStringLiteral("м3"));
    // Differs from the item only in letter case. The earlier choice must be dropped, not kept,
    // when nothing matches.
    dialog->SelectEdIzm(QStringLiteral("М3"));
    EXPECT_EQ(dialog->EdIzmComboBox1->currentIndex(), -1) << "exact comparison";

    // The key code is 0 and the character travels only in the event's text, so the conversion has
    // to work from the text. Sending one event per character follows real typing, which setText
    // would bypass.
    auto type = [](QLineEdit* edit, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &key);
        }
    };
    // The Latin C becomes the Cyrillic letter that looks the same and the comma becomes a dot,
    // while the digits pass unchanged.
    type(dialog->Kod_Edit1, QStringLiteral("C101,2"));
    EXPECT_EQ(dialog->Kod_Edit1->text(), QStringLiteral("С101.2"));
    type(dialog->Rash_Edit1, QStringLiteral("2,5"));
    EXPECT_EQ(dialog->Rash_Edit1->text(), QStringLiteral("2.5"));

    EXPECT_FALSE(dialog->OtEdit1->isEnabled());
    dialog->DiapasonSbornikRadioButton1->click();
    EXPECT_TRUE(dialog->OtEdit1->isEnabled());
    EXPECT_TRUE(dialog->DoLabel1->isEnabled());
    type(dialog->OtEdit1, QStringLiteral("E1"));
    EXPECT_EQ(dialog->OtEdit1->text(), QStringLiteral("Е1"));
    // Characters without a Cyrillic look-alike go by their key in the Russian layout: Shift with
    // the bracket key gives Х, and j gives о.
    type(dialog->DoEdit1, QStringLiteral("{j"));
    EXPECT_EQ(dialog->DoEdit1->text(), QStringLiteral("Хо"));
    // The button stays checked, so the range edits must depend on its being enabled as well as on
    // the choice.
    dialog->DiapasonSbornikRadioButton1->setEnabled(false);
    dialog->UpdateRangeControls();
    EXPECT_FALSE(dialog->DoEdit1->isEnabled());

    dialog->Kod_Edit1->clear();
    EXPECT_FALSE(dialog->OkButton1->isEnabled());
    // Any text enables OK, even with a leading blank; whether the code is good is decided on the
    // press.
    dialog->Kod_Edit1->setText(QStringLiteral(" н"));
    EXPECT_TRUE(dialog->OkButton1->isEnabled());
}

TEST_F(TEditResursDialog1Test, TheWindowsParserTakesTheEditorsGrammar)
{
    openBase('G');
    ClGetKod::Parts parts;
    // A product code, which only the editor's grammar takes whole.
    EXPECT_TRUE(TForm1KodNormativa(*form).ParseKod(QStringLiteral("о123"), 'G', true, parts));
    EXPECT_EQ(parts.tip, CodePage::toOem(QStringLiteral("о")));
    // Comparing the whole optional checks that a key is returned and that all its parts equal
    // those from the window's parser.
    EXPECT_EQ(dialog->ParseKod(QStringLiteral("о123"), 'G', true), std::optional(parts)) << "the dialog's too";
    // The two blanks before the verb are intended: the parser quotes "Е01 " with its trailing
    // blank, since trimming is done by the dialog before it parses.
    ui.messages.expect(QStringLiteral("Код ресурса Е01  задан неправильно!"));
    EXPECT_FALSE(TForm1KodNormativa(*form).ParseKod(QStringLiteral("Е01 "), 'G', true, parts));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Редактирование ресурса"));
    EXPECT_TRUE(parts.tip.isEmpty()) << "emptied by every call";
    EXPECT_FALSE(TForm1KodNormativa(*form).ParseKod(QStringLiteral("Е01 "), 'G', false, parts));
    EXPECT_EQ(ui.messages.shown().size(), 1) << "no box with messages off";
    EXPECT_FALSE(dialog->ParseKod(QStringLiteral("Е01 "), 'G', false)) << "a bad code answers no key";
}

TEST_F(TEditResursDialog1Test, TheUnitListComesFromTheBasesUnits)
{
    MainWindowState& state = part<MainWindowState>();
    openBase('M');
    dialog->FillEdIzmList();
    dbf::Table& units = *state.ED_IZM_Table;
    ASSERT_GT(units.RecordCount(), 0u);
    // The list has one item per record; the cast is there because count() is signed and the record
    // count is not.
    EXPECT_EQ(quint32(dialog->EdIzmComboBox1->count()), units.RecordCount());
    units.First();
    // A base may have a separate ANSI field for the unit name. Where it exists it is read with
    // that codec, otherwise the ordinary field with the default one.
    const QString first = units.FindField("ED_IZ_W") ? units.FieldByName("ED_IZ_W").AsText(dbf::TextCodec::Ansi)
                                                     : units.FieldByName("ED_IZ").AsText();
    EXPECT_GE(dialog->EdIzmComboBox1->findText(first), 0);
    state.ED_IZM_Table.Close();
    // With the table closed a refill has to empty the list, not leave the units of the former base
    // in it.
    dialog->FillEdIzmList();
    EXPECT_EQ(dialog->EdIzmComboBox1->count(), 0);
}

TEST_F(TEditResursDialog1Test, RunShowsTheValuesAndHandsBackTheTargetTheRangeAndTheKey)
{
    openBase('G');
    const basegen::Position& r = resource();
    // The same structure carries values in and out. The script runs inside Run, so v still holds
    // the input when the script compares against it.
    EditResursValues v;
    v.Caption = QStringLiteral("Добавление ресурса");
    v.OkCaption = QStringLiteral("Добавить");
    v.Mode = 1;
    v.KPriv = QStringLiteral("1.0");
    v.KPrivEnabled = false;
    v.TargetsEnabled = true;
    runner.expect("TEditResursDialog1", [&](QDialog& d) {
        auto& e = static_cast<TEditResursDialog1&>(d);
        EXPECT_EQ(e.windowTitle(), v.Caption);
        EXPECT_TRUE(e.TekNormaRadioButton1->isChecked());
        EXPECT_FALSE(e.KPrivEdit1->isEnabled());
        EXPECT_FALSE(e.EdIzmComboBox1->isEnabled());
        EXPECT_EQ(e.KPrivEdit1->text(), QStringLiteral("1.0"));
        e.Kod_Edit1->setText(r.code);
        e.Rash_Edit1->setText(QStringLiteral(" 2 "));
        e.DiapasonSbornikRadioButton1->setChecked(true);
        e.OtEdit1->setText(QStringLiteral(" Е01-01-001-01 "));
        e.DoEdit1->setText(QStringLiteral("Е01-01-001-09"));
        e.OkButton1->click();
        return e.result();
    });
    ASSERT_TRUE(dialog->Run(v));
    EXPECT_EQ(v.Kod, r.code);
    EXPECT_EQ(v.Rash, QStringLiteral("2"));
    // The third target is the range, chosen by the radio button in the script.
    EXPECT_EQ(v.Target, 3);
    EXPECT_EQ(v.Ot, QStringLiteral("Е01-01-001-01"));
    EXPECT_EQ(v.Do, QStringLiteral("Е01-01-001-09"));
    EXPECT_EQ(v.Tip + v.Sbor + v.Tabl + v.Poz, r.key);
    EXPECT_EQ(v.Kei, r.kei);

    // From the identifier book only the current norm may be chosen; Cancel hands nothing back.
    v.TargetsEnabled = false;
    // The first run left 3 here, the range, which may not be chosen now, so the target is put back
    // to the current norm.
    v.Target = 1;
    runner.expect("TEditResursDialog1", [&](QDialog& d) {
        auto& e = static_cast<TEditResursDialog1&>(d);
        EXPECT_FALSE(e.TekSbornikRadioButton1->isEnabled());
        EXPECT_FALSE(e.DiapasonSbornikRadioButton1->isEnabled());
        EXPECT_FALSE(e.OtEdit1->isEnabled());
        // The 7 is typed only to be thrown away: after Cancel v must still hold the 2 from the
        // first run.
        e.Rash_Edit1->setText(QStringLiteral("7"));
        e.CancelButton1->click();
        return e.result();
    });
    EXPECT_FALSE(dialog->Run(v));
    EXPECT_EQ(v.Rash, QStringLiteral("2"));
}

TEST_F(TEditResursDialog1Test, TheGridsLineEditRunsThePlainEditorAndWritesCoefficientAndUnit)
{
    openBase('M');
    dialog->FillEdIzmList();
    // The position editor above the grid's commands runs this dialog.
    struct LineEditor final : PositionEditorServices {
        explicit LineEditor(TEditResursDialog1& d) : dialog(d) {}
        // Passes the grid's request to the real dialog, so the test covers the way from the
        // command through Run to the written line. The other two services do nothing here.
        bool EditResursDialog(EditResursValues& v) override { return dialog.Run(v); }
        void EditOrGotoSelected(bool, bool) override {}
        void EditRedaktInfo() override {}
        TEditResursDialog1& dialog;
    } editor(*dialog);
    world->provide<PositionEditorServices>(editor);
    InstallView(*world, part<PortTable>().Get<SbornikChooser>()); // the card shows the line written
    dbf::Table& o = *part<MainWindowState>().O_POZ_Table;
    TForm1ResursWriter writer(*form, view);
    const QString grid = QString::fromLatin1(TForm1ResursGrid::kGrid);
    PositionKey k;
    // Looks for a norm with at least two resource rows, because row 1, the second, is edited
    // below. Leaving by break skips Next, so k and the shown rows still belong to the current
    // record.
    for (o.First(); !o.Eof(); o.Next()) {
        k = writer.NormKey(o);
        TForm1ResursGrid(*form, view).ShowResursParty(k);
        if (part<PositionState>().ResursRows.size() >= 2)
            break;
    }
    // Reaching the end means no norm had enough rows, and the row chosen next would not exist.
    ASSERT_FALSE(o.Eof());
    view.setCurrentRow(grid, 1);
    ASSERT_GE(dialog->EdIzmComboBox1->count(), 2);
    // Read before the run, so the expected unit does not depend on what the dialog later reports.
    const QString unit = dialog->EdIzmComboBox1->itemText(1);
    runner.expect("TEditResursDialog1", [&](QDialog& d) {
        auto& e = static_cast<TEditResursDialog1&>(d);
        e.FormActivate();
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Редактирование ресурса"));
        EXPECT_FALSE(e.Kod_Edit1->isEnabled());
        EXPECT_FALSE(e.TekNormaRadioButton1->isVisibleTo(&e)) << "the range part is hidden";
        EXPECT_TRUE(e.KPrivEdit1->isEnabled());
        EXPECT_TRUE(e.EdIzmComboBox1->isEnabled());
        e.Rash_Edit1->setText(QStringLiteral("3.5"));
        e.KPrivEdit1->setText(QStringLiteral(" 0.9 "));
        e.EdIzmComboBox1->setCurrentIndex(1);
        e.OkButton1->click();
        return e.result();
    });
    ASSERT_TRUE(TForm1ResursLine(*form, view, editor).EditResursLine());
    EXPECT_EQ(dialog->GetKPriv(), QStringLiteral("0.9"));
    EXPECT_EQ(dialog->GetEdIzm(), unit);
    // The arguments are column, then row. Reading the cells back checks that the line was written
    // and shown again, beyond the dialog merely holding the values.
    EXPECT_EQ(view.cellText(grid, 2, 1), QStringLiteral("3.5"));
    EXPECT_EQ(view.cellText(grid, 3, 1), unit);
    EXPECT_EQ(view.cellText(grid, 6, 1).trimmed(), QStringLiteral("0.9"));
}
