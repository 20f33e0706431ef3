// The code mask dialog's "..." on the opened demo base G: the book of the
// base shown in contents mode, the group code of the node taken ("Далее"),
// nothing taken when it is closed; the window's collection put back either way.

#include "attributes/ui/TGetKodResursForDiapasonDialog1.h"

#include "collections/ui/TSelectSbornikDialogID.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Scripted.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace testing_support;

// Presses the button of the code mask dialog that opens the book of the base, and checks which
// code comes back into the edit. Setup writes a group code into one contents node before the
// collection is opened, and the test steers the book to that node. The dialogs run nested, the
// book inside the mask dialog, each driven by a script queued in one runner. The window's current
// collection is compared before and after, since opening the book must not leave it changed.
class MaskDialogBook : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // A node under the materials' category with a group code.
        dbf::Table contents;
        contents.SetDatabaseName(root + QStringLiteral("/NB/DEMO_G/ZEN/"));
        contents.SetTableName(QStringLiteral("n_tabl.dbf"));
        contents.Open();
        const QByteArray first = CodePage::toOem(QStringLiteral("А"));
        // The search ends at the first match, because a found node makes the loop condition false;
        // just that one record is edited.
        for (contents.First(); !contents.Eof() && node.isEmpty(); contents.Next()) {
            const QByteArray id = contents.FieldByName("ID").AsString();
            // The ID is stored in the OEM code page, so its first byte is decoded before it is
            // compared with the Cyrillic letter.
            if (CodePage::fromOem(id.left(1)) == u"С" && !contents.FieldByName("DED").AsString().trimmed().isEmpty() &&
                contents.FieldByName("ROST").AsString() == first) {
                contents.Edit();
                contents.FieldByName("SRC_KOD").SetAsString("12.3.45.67");
                contents.Post();
                // The field value is padded with blanks; they are cut off because the node is
                // later looked up by this ID.
                node = kniga::chopBlanks(id);
            }
        }
        // Closed before the collection is opened, so the edited record is already in the file by
        // then.
        contents.Close();
        ASSERT_FALSE(node.isEmpty());
        openCollection(0);
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
    }
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // runner is destroyed.
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }

    // "..." clicked in the shown mask dialog; the book left by `leave` on the node.
    QString pickWith(const std::function<void(TSelectSbornikDialogID&)>& leave)
    {
        TGetKodResursForDiapasonDialog1 dialog(*form, view, protocols, nullptr);
        // This is the starting text of the edit, and what must remain when the book is cancelled.
        dialog.SetParams(QStringLiteral("С1"), 4);
        runner.expect(QStringLiteral("TGetKodResursForDiapasonDialog1"), [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            // Queued inside the outer script, because the book appears only after the click below.
            runner.expect(QStringLiteral("TSelectSbornikDialogID"), [&](QDialog& b) {
                auto& book = static_cast<TSelectSbornikDialogID&>(b);
                EXPECT_TRUE(showActive(book));
                EXPECT_TRUE(book.KnigaID.GotoNodeID(node));
                leave(book);
                return book.result();
            });
            clickOn(dialog.SpeedButton1);
            QApplication::processEvents();
            clickOn(dialog.CancelButton1);
            return d.result();
        });
        ui::execDialog(dialog);
        // Cancelling the mask dialog does not matter here: the object is still alive and its edit
        // is read directly.
        return dialog.Kod_Edit1->text();
    }

    ui::ScriptedDialogs runner;
    QByteArray node;
    testing_support::RecordingProtocols protocols;
};

TEST_F(MaskDialogBook, NextTakesTheGroupCodeOfTheNodeAndCancelTakesNothing)
{
    const SbornikState& sbornik = part<SbornikState>();
    // A copy, not a reference, so it keeps the values from before the book was opened.
    const SbornikState::tSbornik before = sbornik.CurSbornik;
    ASSERT_FALSE(before.KodSbornika.isEmpty());
    EXPECT_EQ(pickWith([](TSelectSbornikDialogID& book) { clickOn(book.NextButton1); }), QStringLiteral("С12.3-45.67"));
    EXPECT_EQ(sbornik.CurSbornik.ID, before.ID) << "the window's collection put back";
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, before.KodSbornika);

    EXPECT_EQ(pickWith([](TSelectSbornikDialogID& book) { clickOn(book.CancelButton1); }), QStringLiteral("С1"));
    EXPECT_EQ(sbornik.CurSbornik.ID, before.ID);
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, before.KodSbornika);
}

} // namespace
