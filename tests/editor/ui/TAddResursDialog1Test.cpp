// The position editor on the demo base G: the navigation keys, a creation
// refused at the question keeping the dialog and its values, a creation
// accepted handing back the key it wrote, and the focus remembered across
// two openings.

#include "editor/ui/TAddResursDialog1.h"

#include "domain/TForm1KodNormativa.h"
#include "ground/EditorState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/EditorPortsOf.h"
#include "support/NoticeRecorder.h"
#include "support/ScriptedProtocols.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

using testing_support::DemoBaseFixture;
using testing_support::u8;

// Tests how the position editor ends: by a key, by OK, by a change of region tab or by a refused
// question. Messages are announced in ui.messages before the action that raises them. A recorder
// kept by the fixture's world writes the name of each saved operation into undo, so an empty list
// means that nothing was written to the base. Each test builds its editor with an activation, acts
// on it, and then compares the dialog's result, its navigation result and undo.
class TAddResursDialog1Test : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        world->keep(std::make_unique<testing_support::NoticeRecorder>(part<MainWindowState>().Base, undo));
    }

    // A code of the plan's first unit rate with its last two digits changed
    // so that no position has it.
    QString freeCode() const
    {
        // The call is qualified because this method hides the base class's method of the same
        // name. An empty result means that the plan has no unit rate.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'e')
                return DemoBaseFixture::freeCode(p.code);
        return {};
    }

    testing_support::RecordingProtocols protocols;
    EditorPorts editorPorts() { return testing_support::EditorPortsOf(*form, protocols); }

    std::unique_ptr<TAddResursDialog1> make()
    {
        // A creation without a code; the tests set the code after activation.
        auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
        d->FormActivate();
        return d;
    }

    QStringList undo;
};

TEST_F(TAddResursDialog1Test, NavigationKeysCloseWithTheirResult)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int result;
    } cases[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 1}, {Qt::Key_PageDown, Qt::AltModifier, 1},
        {Qt::Key_PageUp, Qt::ControlModifier, -1},  {Qt::Key_PageUp, Qt::AltModifier, -1},
        {Qt::Key_Escape, Qt::NoModifier, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto d = make();
        // A value no key produces, so that Esc is seen to write 0 and not merely to leave a 0 that
        // was there already.
        d->NavigateResult = 5;
        QTest::keyClick(d.get(), Qt::Key(c.key), c.mods);
        EXPECT_EQ(d->GetNavigateResult(), c.result);
        // With nothing changed every key ends as Rejected, so a caller can tell "next" from
        // "previous" or "stop" only by the navigation result.
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    EXPECT_TRUE(undo.isEmpty());
}

TEST_F(TAddResursDialog1Test, NoToTheQuestionKeepsTheDialogAndYesCreatesThePosition)
{
    const QString kod = freeCode();
    ASSERT_FALSE(kod.isEmpty());
    auto d = make();
    EXPECT_EQ(d->windowTitle(), u8("Создание нового норматива"));
    d->Kod_Edit1->setText(kod);
    d->Memo1->setPlainText(u8("Новая расценка"));
    d->C_Edit[0]->setText(QStringLiteral("5"));
    // No and Cancel have the same effect here: the dialog stays, and the next click on OK asks
    // again.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        // Only a part of the question is given, up to the quotation mark that opens the name of
        // the base.
        ui.messages.expect(u8("Добавить ресурс ") + kod + u8(" в нормативную базу \""), answer);
        d->OkButton1->click();
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->Kod_Edit1->text(), kod);
        EXPECT_EQ(d->Memo1->toPlainText(), u8("Новая расценка"));
    }
    EXPECT_TRUE(undo.isEmpty());

    ui.messages.expect(u8("Добавить ресурс ") + kod, ui::MsgResult::Yes);
    d->OkButton1->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(d->OkPressed);
    // Exactly one entry: the two refused attempts left no trace, and the accepted one is a single
    // undo step.
    EXPECT_EQ(undo, QStringList{u8("Создание нового норматива")});
    ASSERT_FALSE(d->SavedTip.isEmpty());
    // The key handed back is turned into a printable code again and compared with the one typed.
    // Both sides are put in capitals, so a difference in case does not matter.
    EXPECT_EQ(TForm1KodNormativa(*form).MakeKodNormativa({d->SavedTip, d->Sbor, d->Tabl, d->Poz}).toUpper(),
              kod.toUpper());
    // No prefix was chosen, so the whole name equals the typed end.
    EXPECT_EQ(d->Memo2->toPlainText(), u8("Новая расценка"));
}

TEST_F(TAddResursDialog1Test, TheFocusedControlIsRememberedAcrossOpenings)
{
    // A unit rate, whose cost lines C1 to C6 show.
    auto make = [this] {
        auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
        // Hides the fixture's make, because the code has to be set before activation: a control
        // that is not shown cannot take the focus.
        d->Kod_Edit1->setText(freeCode());
        d->FormActivate();
        return d;
    };
    {
        auto d = make();
        d->show();
        d->activateWindow();
        // Qt gives a widget the keyboard focus only in an active window, so the test waits for
        // that before moving the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        d->C_Edit[2]->setFocus();
        QApplication::processEvents();
        d->OkButton1->setFocus(); // never remembered
        QApplication::processEvents();
        d->reject();
    }
    // Index 2 is the third cost line, kept by its object name. The name lives in the shared
    // EditorState, which is how the second editor finds it after the first is gone.
    EXPECT_EQ(part<EditorState>().AddResursActiveControl, QStringLiteral("C3_Edit1"));
    auto d = make();
    d->show();
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // make activated the editor before its window was shown; the second activation restores the
    // focus where it can be observed.
    d->FormActivate();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d->C_Edit[2]);
}

} // namespace

namespace {

TEST_F(TAddResursDialog1Test, RegionTabsSwitchWithCtrlOrAfterASaveAndStayWhenNothingWasSaved)
{
    auto d = make();
    const int regions = d->RayonTabControl1->count();
    ASSERT_GE(regions, 2);
    bool current = false;
    for (int i = 0; i < regions; ++i)
        current = current || d->RayonTabControl1->tabText(i).endsWith(u8(" (тек.)"));
    EXPECT_TRUE(current) << "a region with current prices is marked";
    // A tab's text begins with the region's code and may go on with the mark " (тек.)", so only
    // the part before the first blank is compared.
    EXPECT_EQ(d->RayonTabControl1->tabText(d->RayonTabControl1->currentIndex()).section(u' ', 0, 0),
              part<RegionState>().CurRayon.KOD_RAYON.trimmed());
    const int other = d->RayonTabControl1->currentIndex() == 0 ? 1 : 0;

    // A duplicate code: the save refuses, the tab and the edits stay.
    dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
    // The code of an existing row, which a creation cannot take.
    const QString current_ = TForm1KodNormativa(*form).MakeKodNormativa(
        {positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
         positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString()});
    d->Kod_Edit1->setText(current_);
    // Two messages in this order: the question is answered with Yes, and only then is the code
    // found to be taken.
    ui.messages.expect(u8("Добавить ресурс"), ui::MsgResult::Yes);
    ui.messages.expect(u8("уже существует в нормативной базе!"));
    d->RayonTabControl1Change(other, false);
    EXPECT_EQ(d->GetNavigateResult(), 0);
    EXPECT_EQ(d->Kod_Edit1->text(), current_);
    // The tab control must return to the old region; otherwise it would name one region while the
    // editor still held the prices of another.
    EXPECT_NE(d->RayonTabControl1->currentIndex(), other);
    EXPECT_TRUE(undo.isEmpty());

    // With Ctrl: no save, the region taken.
    d->RayonTabControl1Change(other, true);
    // 2 tells the caller to open the editor again for the region in GetRayon, as distinct from 1
    // and -1 for the neighbouring positions. The duplicate code is still in the field, yet no
    // question is asked.
    EXPECT_EQ(d->GetNavigateResult(), 2);
    EXPECT_EQ(d->GetRayonIndex(), other);
    EXPECT_FALSE(d->GetRayon().RAYON.isEmpty());
    EXPECT_TRUE(undo.isEmpty());

    // Without Ctrl a good code is saved first.
    auto e = make();
    e->Kod_Edit1->setText(freeCode());
    ui.messages.expect(u8("Добавить ресурс"), ui::MsgResult::Yes);
    e->RayonTabControl1Change(other, false);
    EXPECT_EQ(e->GetNavigateResult(), 2);
    // The result is the same 2 as with Ctrl, but this time the creation was written first.
    EXPECT_EQ(undo, QStringList{u8("Создание нового норматива")});
}

} // namespace

namespace {

TEST_F(TAddResursDialog1Test, LeavingByKeyAfterAChangeAsksWhetherToSave)
{
    // Each row gives the key, whether something is typed first, the answer to the question, and
    // what must follow. Cancel keeps the editor open; No and Yes both let the key do its work, and
    // Yes saves before that.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool change;
        ui::MsgResult answer; // None: no question
        bool open;            // the editor stays
        int navigate;
        bool saved;
    } cases[] = {
        {"Esc, nothing changed", Qt::Key_Escape, Qt::NoModifier, false, ui::MsgResult::None, false, 0, false},
        {"Esc, Отмена", Qt::Key_Escape, Qt::NoModifier, true, ui::MsgResult::Cancel, true, 0, false},
        {"Esc, Нет", Qt::Key_Escape, Qt::NoModifier, true, ui::MsgResult::No, false, 0, false},
        {"Esc, Да", Qt::Key_Escape, Qt::NoModifier, true, ui::MsgResult::Yes, false, 0, true},
        {"Ctrl+PgDn, Да", Qt::Key_PageDown, Qt::ControlModifier, true, ui::MsgResult::Yes, false, 1, true},
        {"Alt+PgUp, Нет", Qt::Key_PageUp, Qt::AltModifier, true, ui::MsgResult::No, false, -1, false},
        {"Ctrl+PgUp, nothing changed", Qt::Key_PageUp, Qt::ControlModifier, false, ui::MsgResult::None, false, -1,
         false},
    };
    dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder lives through all the rows, so a save in one of them must not be counted in
        // the next.
        undo.clear();
        auto d = std::make_unique<TAddResursDialog1>(*form, view, editorPorts(), PositionEditorAids{});
        d->EditMode = true;
        d->Normativ.TIP = t.FieldByName("TIP").AsString();
        d->Normativ.SBOR = t.FieldByName("SBOR").AsString();
        d->Normativ.TABL = t.FieldByName("TABL").AsString();
        d->Normativ.POZ = t.FieldByName("POZ").AsString();
        d->Kod_Edit1->setText(TForm1KodNormativa(*form).MakeKodNormativa(
            {d->Normativ.TIP, d->Normativ.SBOR, d->Normativ.TABL, d->Normativ.POZ}));
        // Clicks and typed keys need a window that is shown and active, unlike the tests that set
        // values directly.
        ASSERT_TRUE(testing_support::showActive(*d));
        if (c.change) {
            testing_support::clickOn(d->Memo1);
            testing_support::typeText(QStringLiteral(" н"));
        }
        if (c.answer != ui::MsgResult::None)
            ui.messages.expect(u8("Сохранить изменения позиции?"), c.answer);
        testing_support::pressKey(c.key, c.mods);
        // Confirms that the announced question was really asked.
        EXPECT_EQ(ui.messages.pending(), 0);
        if (c.answer != ui::MsgResult::None) {
            EXPECT_EQ(ui.messages.shown().last().caption, u8("Редактирование норматива"));
            EXPECT_EQ(ui.messages.shown().last().buttons, ui::MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(d->isVisible(), c.open);
        if (c.open) {
            EXPECT_TRUE(d->Memo1->toPlainText().endsWith(u8(" н"))) << "the typed text stays";
            // Closes the editor that Cancel left open, so that the next row starts without it.
            d->reject();
        } else {
            // After a save the result is Accepted, but the direction is kept: Ctrl+PgDn answered
            // with Yes gives Accepted together with 1. A caller has to look at both values.
            EXPECT_EQ(d->result(), c.saved ? QDialog::Accepted : QDialog::Rejected);
            EXPECT_EQ(d->GetNavigateResult(), c.navigate);
        }
        EXPECT_EQ(undo.isEmpty(), !c.saved) << undo.join(u',').toStdString();
    }
}

} // namespace
