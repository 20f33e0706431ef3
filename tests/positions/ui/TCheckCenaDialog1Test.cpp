// The choice of price files as a person uses it: the eleven items in their
// places, the ticks read from section CheckTable at each showing, written on
// OK only, the popup that ticks or clears them all, Esc.

#include "positions/ui/TCheckCenaDialog1.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include "platform/ui/DialogRunner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace testing_support;

// The places and their texts as the dialog's table gives them.
const char* const kItems[11] = {
    "Материалы. Файл: Z_POZ_C.dbf",
    "Единичные расценки. Файл: Z_POZ_E.dbf",
    "Сборный железобетон. Файл: Z_POZ_G.dbf",
    "Трудозатраты. Файл: Z_POZ_L.dbf",
    "Материалы. Файл: Z_POZ_M.dbf",
    "Коды ОКП. Файл: Z_POZ_O.dbf",
    "Прейскуранты. Файл: Z_POZ_P.dbf",
    "Машины и механизмы. Файл: Z_POZ_X.dbf",
    "Сборники на монтаж оборудования. Файл: Z_POZ_Z.dbf",
    "Перевозка грузов. Файл: Z_POZ_T.dbf",
    "Укрупненные расценки. Файл: Z_POZ_U.dbf",
};
// The letter at index i belongs to the file at place i of kItems, so the two must change together.
// The order is not alphabetical: X is 7, Z is 8, T is 9 and U is 10.
const char kLetters[] = "CEGLMOPXZTU";
const std::array<bool, 11> kNone{};

// Gives a test its own folder and settings path, helpers that write and read that file without the
// dialog's own code, and run, which drives a fresh dialog through the modal runner. Since run
// makes a new dialog at each call, whatever passes from one run to the next must have gone through
// the file.
class CheckCenaDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running. The settings file is not
        // created here, so a test that skips writeIni starts without one.
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath(QStringLiteral("kalmora.ini"));
    }
    void writeIni(const QByteArray& text)
    {
        // Opened without the Text flag, so the \r\n in the given bytes reaches the file unchanged
        // on any platform.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray iniBytes() const
    {
        QFile f(ini);
        // A missing file and an empty one both give an empty array, which is how a test can tell
        // that nothing was written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The keys of a section, read from the file's lines.
    QMap<QByteArray, QByteArray> section(const QByteArray& name) const
    {
        QMap<QByteArray, QByteArray> keys;
        // Turned on by the wanted header and off by the next different one; lines before the first
        // header are passed over.
        bool in = false;
        for (QByteArray line : iniBytes().split('\n')) {
            // Splitting at \n leaves the \r at the end of a line. Without the trim the value of
            // Z_POZ_X=1 would read as "1\r" and a header would not match its name.
            line = line.trimmed();
            if (line.startsWith('[')) {
                in = line == '[' + name + ']';
                continue;
            }
            // For Z_POZ_X=1 the sign is at 7: the key is the first seven characters and the value
            // starts at 8. Lines without the sign, or with nothing before it, are skipped. A
            // repeated key keeps its last value.
            const qsizetype eq = line.indexOf('=');
            if (in && eq > 0)
                keys.insert(line.left(eq), line.mid(eq + 1));
        }
        return keys;
    }
    // The dialog run modally, as its callers run it; the steps act on it shown.
    int run(const std::function<void(TCheckCenaDialog1&)>& steps)
    {
        TCheckCenaDialog1 dialog;
        dialog.SetIniFileName(ini);
        ui.dialogs.expect(QStringLiteral("TCheckCenaDialog1"), [&](QDialog& d) {
            // The dialog has to be shown and active before the steps run, because they send real
            // clicks and key presses that depend on focus.
            EXPECT_TRUE(showActive(d));
            QApplication::processEvents();
            steps(static_cast<TCheckCenaDialog1&>(d));
            QApplication::processEvents();
            // Read after the steps and the pending events, so it reflects the button or key that
            // closed the dialog.
            return d.result();
        });
        const int result = ui::execDialog(dialog);
        // Taken after a cancel as well, while the dialog still exists.
        last = dialog.GetChecked();
        return result;
    }
    static std::array<bool, 11> all()
    {
        std::array<bool, 11> t;
        t.fill(true);
        return t;
    }
    static std::array<bool, 11> ticks(const TCheckCenaDialog1& d)
    {
        std::array<bool, 11> t{};
        for (int i = 0; i < 11; ++i)
            t[size_t(i)] = d.CheckListBox1->item(i)->checkState() == Qt::Checked;
        return t;
    }
    // only({'E', 'Z'}) sets places 1 and 8. The letters must occur in kLetters: for another one
    // indexOf gives -1, which is no place in the array.
    static std::array<bool, 11> only(std::initializer_list<char> letters)
    {
        std::array<bool, 11> t{};
        for (char c : letters)
            t[size_t(QByteArrayView(kLetters).indexOf(c))] = true;
        return t;
    }
    // The item of a place made current by a click and its tick turned by Space.
    static void toggle(TCheckCenaDialog1& d, int place)
    {
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list itself. It lands in the middle of the row to make the item current; Space then
        // flips the tick, so a second call for the same place undoes the first.
        QListWidget* list = d.CheckListBox1;
        clickOn(list->viewport(), list->visualItemRect(list->item(place)).center());
        pressKey(Qt::Key_Space);
    }

    ScopedScriptedWidgets ui;
    QTemporaryDir dir;
    QString ini;
    std::array<bool, 11> last = kNone;
};

TEST_F(CheckCenaDialog, FirstUseShowsTheElevenFilesInTheirPlacesUnticked)
{
    run([](TCheckCenaDialog1& d) {
        EXPECT_EQ(d.windowTitle(), "Выбор файлов");
        auto* group = d.findChild<QGroupBox*>();
        // Here an ASSERT leaves just the lambda; the checks after run still take place.
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), "Выберите файлы ");
        EXPECT_EQ(d.CancelButton1->text(), "Отменить");
        EXPECT_EQ(d.OkButton1->text(), "Принять");
        EXPECT_EQ(d.HelpButton1->text(), "Справка");
        ASSERT_EQ(d.CheckListBox1->count(), 11);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(d.CheckListBox1->item(i)->text(), QString::fromUtf8(kItems[i])) << i;
        EXPECT_EQ(ticks(d), kNone);
        clickOn(d.CancelButton1);
    });
    EXPECT_TRUE(iniBytes().isEmpty()) << "a cancel writes nothing";
}

// Each key read by itself: a value that is not a number, a key in another
// section, a key of a file the list does not hold leave their items unticked.
TEST_F(CheckCenaDialog, EachShowingReadsTheTicksOfTheKeys)
{
    writeIni("[Other]\r\nZ_POZ_C=1\r\n[CheckTable]\r\nZ_POZ_X=1\r\nZ_POZ_E=yes\r\nZ_POZ_T=1\r\nZ_POZ_Q=1\r\n"
             "z_poz_u=0\r\n");
    // Made here and not through run, because the same object has to be shown twice to prove that
    // the second showing reads the file again.
    TCheckCenaDialog1 dialog;
    dialog.SetIniFileName(ini);
    ASSERT_TRUE(showActive(dialog));
    EXPECT_EQ(ticks(dialog), only({'X', 'T'})) << "place 7 is the machines file, place 9 the freight file";
    toggle(dialog, 0);
    EXPECT_EQ(ticks(dialog), only({'C', 'X', 'T'}));
    // Hidden with neither OK nor cancel, so the tick just set at place 0 lives in the list alone.
    dialog.hide();

    writeIni("[CheckTable]\r\nZ_POZ_U=1\r\n");
    ASSERT_TRUE(showActive(dialog));
    EXPECT_EQ(dialog.CheckListBox1->count(), 11) << "the list is rebuilt, not added to";
    EXPECT_EQ(ticks(dialog), only({'U'})) << "the ticks come from the file again, the changed ones are gone";
    dialog.hide();
}

TEST_F(CheckCenaDialog, OkWritesEveryKeyAndKeepsTheRestOfTheFile)
{
    // Z_POZ_Q has no item in the list and Key is in another section; both must survive the
    // writing.
    writeIni("[Other]\r\nKey=2\r\n[CheckTable]\r\nZ_POZ_X=1\r\nZ_POZ_Q=1\r\n");
    EXPECT_EQ(run([](TCheckCenaDialog1& d) {
                  toggle(d, 7); // X off
                  toggle(d, 8); // Z on
                  toggle(d, 1); // E on
                  clickOn(d.OkButton1);
              }),
              QDialog::Accepted);
    EXPECT_EQ(last, only({'E', 'Z'}));
    QMap<QByteArray, QByteArray> expected;
    // Unticked files are written as 0 and not left out. That makes eleven keys, and Z_POZ_Q is the
    // twelfth.
    for (const char c : QByteArrayView(kLetters))
        expected.insert(QByteArray("Z_POZ_") + c, c == 'E' || c == 'Z' ? "1" : "0");
    expected.insert("Z_POZ_Q", "1");
    EXPECT_EQ(section("CheckTable"), expected);
    EXPECT_EQ(section("Other"), (QMap<QByteArray, QByteArray>{{"Key", "2"}}));

    run([](TCheckCenaDialog1& d) {
        EXPECT_EQ(ticks(d), only({'E', 'Z'})) << "the next showing offers the confirmed ticks";
        clickOn(d.CancelButton1);
    });
}

// Changes closed with "Отменить" or with Esc are not kept: the file stays as
// it was and the next showing offers the ticks of the last OK.
TEST_F(CheckCenaDialog, CancelAndEscWriteNothing)
{
    writeIni("[CheckTable]\r\nZ_POZ_L=1\r\n");
    // The whole file is compared byte for byte, so even rewriting the same values in another
    // layout would fail.
    const QByteArray before = iniBytes();
    EXPECT_EQ(run([](TCheckCenaDialog1& d) {
                  toggle(d, 0);
                  clickOn(d.CancelButton1);
              }),
              QDialog::Rejected);
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(run([](TCheckCenaDialog1& d) {
                  // The tick put on place 0 in the cancelled run is absent; the one of Z_POZ_L
                  // remains.
                  EXPECT_EQ(ticks(d), only({'L'}));
                  toggle(d, 0);
                  pressKey(Qt::Key_F1);
                  EXPECT_TRUE(d.isVisible()) << "the help key leaves the dialog open";
                  pressKey(Qt::Key_Escape);
                  EXPECT_FALSE(d.isVisible());
              }),
              QDialog::Rejected);
    EXPECT_EQ(iniBytes(), before);
}

TEST_F(CheckCenaDialog, ThePopupTicksAllAndClearsAll)
{
    // One item starts ticked, so a menu item that merely flipped the ticks would clear it and
    // fail.
    writeIni("[CheckTable]\r\nZ_POZ_M=1\r\n");
    run([](TCheckCenaDialog1& d) {
        rightClickOn(d.CheckListBox1->viewport(), QPoint(10, 10));
        QMenu* menu = shownPopup();
        // The lines below use the menu through its pointer, so a missing popup has to stop the
        // steps here.
        ASSERT_EQ(menu, d.PopupMenu1);
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions()[0]->text(), "Выделить все");
        EXPECT_EQ(menu->actions()[1]->text(), "Снять выделенное");
        EXPECT_TRUE(clickMenuItem(menu, d.SelectAllItem1));
        QApplication::processEvents();
        EXPECT_EQ(ticks(d), all());
        clickOn(d.OkButton1);
    });
    for (const QByteArray& value : section("CheckTable"))
        EXPECT_EQ(value, "1");
    // The loop above would also pass on an empty section; the count shows that the eleven keys are
    // really there.
    EXPECT_EQ(section("CheckTable").size(), 11);

    run([](TCheckCenaDialog1& d) {
        EXPECT_EQ(ticks(d), all()) << "all ticked at the next showing";
        rightClickOn(d.CheckListBox1->viewport(), QPoint(10, 10));
        EXPECT_TRUE(clickMenuItem(shownPopup(), d.UnselectItem1));
        QApplication::processEvents();
        EXPECT_EQ(ticks(d), kNone);
        clickOn(d.OkButton1);
    });
    EXPECT_EQ(last, kNone) << "OK with nothing ticked";
    // Clearing turns the keys written by the first run to 0, so the ones from before do not
    // linger.
    for (const QByteArray& value : section("CheckTable"))
        EXPECT_EQ(value, "0");
}

} // namespace
