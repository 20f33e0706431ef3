// The capacity-range dialog and the code mask dialog driven as a person
// drives them, run through the modal runner, their boxes scripted.

#include "attributes/ui/TGetEmkostiDialog1.h"
#include "attributes/FreeKodsFixture.h"
#include "attributes/ui/TGetKodResursForDiapasonDialog1.h"
#include "core/WIniFile.h"
#include "ground/RecordingView.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "support/ScriptedProtocols.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

using namespace testing_support;
using stTSTP = TGetEmkosti::stTSTP;

// The tests append a dash and a last block to this prefix, so P + "-120" stands for
// С12.3-45.67-120.
const QString P = QStringLiteral("С12.3-45.67");

// Each test fills the base with positions(), drives the dialog through run() and then checks the
// result with kod and kods. run() refills both after the dialog has closed, whether it was
// accepted or cancelled.
class GetEmkostiDialog : public FreeKodsFixture {
protected:
    // The dialog gets this path through SetParams, and the tests read and write the same file.
    // That is how a stored setting reaches the dialog and how a saved one is checked.
    QString ini() const { return dir.file("kalmora.ini"); }

    // Runs the dialog on `start`; `steps` act on it while it is shown.
    int run(const QString& start, int block, const std::function<void(TGetEmkostiDialog1&)>& steps,
            std::vector<stTSTP> taken = {})
    {
        TGetEmkostiDialog1 dialog(*dll, nullptr);
        dialog.SetParams(folder, QStringLiteral("G"), start, taken, 0, block, ini());
        // The handler has to be registered before execDialog, because it runs while the dialog is
        // being executed there.
        widgets.dialogs.expect(QStringLiteral("TGetEmkostiDialog1"), [&](QDialog& d) {
            showActive(d);
            QApplication::processEvents();
            // A start code the dialog refuses leaves it hidden, and the steps are then skipped.
            // AStartCodeOfAnotherLetterClosesItAtOnce relies on this.
            if (d.isVisible())
                steps(dialog);
            QApplication::processEvents();
            return int(d.result());
        });
        const int result = ui::execDialog(dialog);
        // An expectation still pending means the dialog was never run through the modal runner.
        EXPECT_EQ(widgets.dialogs.pending(), 0);
        kod = dialog.GetKod();
        dialog.GetKodList(kods);
        return result;
    }
    // A missing cell reads as an empty string, so a grid with one blank row gives a list of one
    // empty string, not an empty list.
    static QStringList column(TGetEmkostiDialog1& d, int c)
    {
        QStringList texts;
        for (int r = 0; r < d.StringGrid1->rowCount(); ++r)
            texts << (d.StringGrid1->item(r, c) ? d.StringGrid1->item(r, c)->text() : QString());
        return texts;
    }
    static void goTo(TGetEmkostiDialog1& d, int row, int c)
    {
        // The click goes to the viewport because visualRect is in viewport coordinates, not those
        // of the grid with its headers.
        clickOn(d.StringGrid1->viewport(), d.StringGrid1->visualRect(d.StringGrid1->model()->index(row, c)).center());
    }
    // Sizes count from 1 and combo box indexes from 0. Going from index 0 to size 5 gives 5 - 1 -
    // 0 = 4, so Down is pressed four times; a negative difference presses Up instead.
    static void chooseBlock(TGetEmkostiDialog1& d, int size)
    {
        clickOn(d.ComboBox1);
        QApplication::processEvents();
        const int steps = size - 1 - d.ComboBox1->currentIndex();
        for (int i = 0; i < std::abs(steps); ++i)
            pressKey(steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        pressKey(Qt::Key_Return);
        QApplication::processEvents();
    }
    QString setting(const QString& key) const
    {
        QString v;
        WIniFile().ReadString(ini(), TGetEmkostiDialog1::kSection, key, v);
        return v;
    }

    ScopedScriptedWidgets widgets;
    QString kod;
    std::vector<stTSTP> kods;
};

TEST_F(GetEmkostiDialog, TakesTheFirstOrTheLastCodeOfARunWithAllItsCodes)
{
    struct Case {
        const char* name;
        int row, column;
        QString kod;
        int count;
    };
    // The column clicked picks the end of the run: column 2 gives the last code, columns 1 and 3
    // the first. In a run of one, column 2 is blank and still gives its single code.
    const Case cases[] = {
        {"Код до of a run of 120", 0, 2, P + "-120", 120},
        {"Код от of a run of 120", 0, 1, P + "-001", 120},
        {"Кол-во of a run of 120", 0, 3, P + "-001", 120},
        {"Код до of a run of one", 1, 2, P + "-122", 1},
    };
    // With 121 and 123 to 999 taken, three digits leave 1 to 120 and 122 free: one run of 120
    // codes and one of a single code.
    positions('G', numbered(P, 121, 121, 3) + numbered(P, 123, 999, 3));
    for (const Case& c : cases) {
        const int result = run(P, 3, [&](TGetEmkostiDialog1& d) {
            EXPECT_EQ(column(d, 1), (QStringList{P + "-001", P + "-122"})) << c.name;
            EXPECT_EQ(column(d, 2), (QStringList{P + "-120", QString()})) << c.name;
            EXPECT_EQ(column(d, 3), (QStringList{"120", "1"})) << c.name;
            goTo(d, c.row, c.column);
            clickOn(d.OkButton1);
        });
        EXPECT_EQ(result, QDialog::Accepted) << c.name;
        EXPECT_EQ(kod, c.kod) << c.name;
        // An assertion rather than an expectation, since the loop below indexes kods up to this
        // count.
        ASSERT_EQ(int(kods.size()), c.count) << c.name;
        // The second run starts 121 further on: for row 1, i = 0 gives 0 + 1 + 121 = 122, while
        // for row 0 the last i, 119, gives 120.
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(kods[size_t(i)],
                      parts(P + QStringLiteral("-%1").arg(i + 1 + (c.row ? 121 : 0), 3, 10, QLatin1Char('0')), 'G'))
                << c.name << ' ' << i;
    }
}

TEST_F(GetEmkostiDialog, AStartCodeOfAnotherLetterClosesItAtOnce)
{
    positions('G', {});
    widgets.messages.expect(QStringLiteral("Сборник должен начинаться на 'С' (для материалов) на 'Х' (для машин) или "
                                           "на 'П' (для прейскурантов)!"));
    bool shown = false;
    // The flag is set by the steps, which run() calls for a visible dialog alone, so it stays
    // false when the dialog closes before it can be used.
    EXPECT_EQ(run(QStringLiteral("Е01"), -1, [&](TGetEmkostiDialog1&) { shown = true; }), QDialog::Rejected);
    EXPECT_FALSE(shown);
    EXPECT_EQ(kod, QStringLiteral("Е01"));
}

TEST_F(GetEmkostiDialog, WithoutRunsOnlyCancelIsLeft)
{
    positions('G', {});
    // The start ending in a dash keeps OK enabled and is just cancelled. The empty start and the
    // bare letter give a single blank row with OK disabled.
    for (const QString& start : {QString(), QStringLiteral("С12.3-45.67-"), QStringLiteral("Х")}) {
        const int result = run(start, 2, [&](TGetEmkostiDialog1& d) {
            if (start == u"С12.3-45.67-") {
                EXPECT_TRUE(d.OkButton1->isEnabled());
                return pressKey(Qt::Key_Escape);
            }
            EXPECT_EQ(d.StringGrid1->rowCount(), 1);
            EXPECT_EQ(column(d, 1), QStringList{QString()});
            EXPECT_FALSE(d.OkButton1->isEnabled());
            // A double click on the blank row must not accept the dialog, which is why it is
            // checked to be still visible before Escape closes it.
            doubleClickOn(d.StringGrid1->viewport(),
                          d.StringGrid1->visualRect(d.StringGrid1->model()->index(0, 1)).center());
            QApplication::processEvents();
            EXPECT_TRUE(d.isVisible());
            pressKey(Qt::Key_Escape);
        });
        EXPECT_EQ(result, QDialog::Rejected) << start.toStdString();
        EXPECT_EQ(kod, start);
        EXPECT_TRUE(kods.empty());
    }
}

TEST_F(GetEmkostiDialog, TheEndSymbolAndTheBlockSize)
{
    positions('G', {P + "-1А"});
    // The stored 5 disagrees with the 1 passed to run(), so the index checked first shows which of
    // the two was used.
    WIniFile().WriteInteger(ini(), TGetEmkostiDialog1::kSection, QStringLiteral("LastBlockSymbolCount"), 5);
    const int result = run(P, 1, [&](TGetEmkostiDialog1& d) {
        // The caller's size wins over the setting.
        EXPECT_EQ(d.ComboBox1->currentIndex(), 0);
        EXPECT_FALSE(d.Edit1->isEnabled());
        chooseBlock(d, 5);
        EXPECT_EQ(column(d, 2).first(), P + "-99999");
        // The size is in the settings as soon as it is chosen, while the dialog is still open.
        EXPECT_EQ(setting("LastBlockSymbolCount"), QStringLiteral("5"));
        // Ticking the symbol at five digits takes four.
        clickOn(d.CheckBox1);
        EXPECT_EQ(d.ComboBox1->currentIndex(), 3);
        EXPECT_TRUE(d.Edit1->isEnabled());
        EXPECT_EQ(column(d, 2).first(), P + "-9999");
        // Without a symbol it asks for one and stays.
        widgets.messages.expect(QStringLiteral("Не заполнено поле символ!"));
        clickOn(d.OkButton1);
        EXPECT_TRUE(d.isVisible());
        clickOn(d.Edit1);
        typeText(QStringLiteral("А"));
        EXPECT_EQ(column(d, 1).first(), P + "-0001А");
        chooseBlock(d, 1);
        // The taken position is 1А, so with one digit and the same symbol the free codes begin at
        // 2А.
        EXPECT_EQ(column(d, 1), (QStringList{P + "-2А"}));
        // Five digits switch the symbol off.
        chooseBlock(d, 5);
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_FALSE(d.Edit1->isEnabled());
        EXPECT_EQ(column(d, 1).first(), P + "-00001");
        // Ticking again takes four digits once more and brings back the symbol typed earlier,
        // hence 0001А and the stored size 4 below.
        clickOn(d.CheckBox1);
        goTo(d, 0, 1);
        clickOn(d.OkButton1);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(kod, P + "-0001А");
    EXPECT_EQ(setting("AddSymbol"), QStringLiteral("1"));
    EXPECT_EQ(setting("Symbol"), QStringLiteral("А"));
    EXPECT_EQ(setting("LastBlockSymbolCount"), QStringLiteral("4"));
}

TEST_F(GetEmkostiDialog, TheBlockSizeComesFromTheSettingsWhenNotGiven)
{
    positions('G', {});
    struct Case {
        const char* start;
        bool kodAlter;
        const char* stored; // null: none
        int index;
    };
    // The index is the size less one. Without a stored size the Х code gets three digits with
    // kodAlter set and four without it, while С101 gets four even with it set. A stored 2 replaces
    // the default.
    const Case cases[] = {
        {"Х12-34.56", true, nullptr, 2},
        {"Х12-34.56", false, nullptr, 3},
        {"С101", true, nullptr, 3},
        {"С101", true, "2", 1},
    };
    for (const Case& c : cases) {
        // Each case starts without a settings file, so nothing left by the case before can supply
        // the size.
        QFile::remove(ini());
        kodAlter(c.kodAlter);
        if (c.stored)
            WIniFile().WriteString(ini(), TGetEmkostiDialog1::kSection, QStringLiteral("LastBlockSymbolCount"),
                                   QString::fromLatin1(c.stored));
        // A block of -1 passes no size, which leaves the choice to the settings or the default.
        run(QString::fromUtf8(c.start), -1, [&](TGetEmkostiDialog1& d) {
            EXPECT_EQ(d.ComboBox1->currentIndex(), c.index) << c.start;
            pressKey(Qt::Key_Escape);
        });
    }
}

class MaskDialog : public FreeKodsFixture {
protected:
    void SetUp() override
    {
        FreeKodsFixture::SetUp();
        form = MakeTForm1(program->path);
    }
    ScopedScriptedWidgets widgets;
    RecordingView view;
    testing_support::RecordingProtocols protocols;
    // Declared last, so it is destroyed first, while the view, the protocols and the widgets still
    // exist.
    TForm1Ptr form;
};

TEST_F(MaskDialog, EnterAcceptsTheTypedBeginningAndTheSize)
{
    TGetKodResursForDiapasonDialog1 dialog(*form, view, protocols, nullptr);
    dialog.SetParams(QStringLiteral("С1"), 2);
    widgets.dialogs.expect(QStringLiteral("TGetKodResursForDiapasonDialog1"), [&](QDialog& d) {
        showActive(d);
        EXPECT_EQ(dialog.ComboBox1->currentIndex(), 1);
        clickOn(dialog.Kod_Edit1);
        // End puts the cursor behind the preset С1, so the typed text continues it to С12.3-45.67.
        // The space typed at the end is dropped from the result.
        pressKey(Qt::Key_End);
        typeText(QStringLiteral("2.3-45.67 "));
        pressKey(Qt::Key_Return);
        return int(d.result());
    });
    EXPECT_EQ(ui::execDialog(dialog), QDialog::Accepted);
    QString kod;
    int size = 0;
    dialog.GetParams(kod, size);
    EXPECT_EQ(kod, P);
    EXPECT_EQ(size, 2);
}

} // namespace
