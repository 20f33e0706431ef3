// The components dialog driven as a person drives it: rows clicked, a value
// chosen with the keys, "Принять" or Esc.

#include "attributes/ui/TSostOprDialog1.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"
#include "support/WindowInput.h"
#include "tools/TableWriter.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Works on a small table of its own instead of a demo base. Each name spells out its key, so the
// text in the list or the box tells which record was found.
class TSostOprDialog1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.path() + QStringLiteral("/Dop"));
        const auto C = [](const char* name, int width) {
            return schema::Field{name, 'C', width, 0, schema::Text::Oem, false, {}};
        };
        basegen::TableWriter w(dir.path() + QStringLiteral("/Dop/sos_opr.dbf"),
                               {C("OO", 1), C("O_I", 1), C("NAIM", 20)});
        // Nine components with two values each, 18 records in all. Component 4 with letter 1 gets
        // the name 4:1.
        for (int k = 0; k < 9; ++k)
            for (const char* letter : {"0", "1"}) {
                w.append();
                w.set("OO", QByteArray::number(k));
                w.set("O_I", letter);
                w.setText("NAIM", QStringLiteral("%1:%2").arg(k).arg(QLatin1String(letter)));
                w.post();
            }
    }

    void open(const QByteArray& letters)
    {
        // The folder and the letters are given before the dialog is shown. The test that opens it
        // twice relies on SetLetters replacing what the previous pass left.
        dialog.SetFolder(dir.path());
        dialog.SetLetters(letters);
        ASSERT_TRUE(showActive(dialog));
    }
    void clickRow(int row)
    {
        QListWidget* list = dialog.ListBox1;
        clickOn(list->viewport(), list->visualItemRect(list->item(row)).center());
    }
    QStringList rows() const
    {
        QStringList names;
        for (int i = 0; i < dialog.ListBox1->count(); ++i)
            names.append(dialog.ListBox1->item(i)->text());
        return names;
    }

    // Declared before the dialog, so it is destroyed after it and the folder outlives the dialog
    // that reads from it.
    TempDir dir;
    TSostOprDialog1 dialog;
};

} // namespace

TEST_F(TSostOprDialog1Test, ShortLettersFillNineRowsAndAMissingValueShowsEmpty)
{
    // Letters 0 and 1 have records, X has none, and the other six places are not given at all;
    // those seven rows are blank.
    open("01X");
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("0:0"), QStringLiteral("1:1"), QString(), QString(), QString(),
                                   QString(), QString(), QString(), QString()}));
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0);
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("0:0"));
    clickRow(1);
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("1:1"));
    // The box offers its first value for a row without one, but merely showing it must not choose
    // it: the X is still there in the letters below.
    clickRow(2);
    EXPECT_EQ(dialog.ComboBox1->count(), 2);
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("2:0")) << "no value of its own: the first";
    clickOn(dialog.OkButton1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Three letters are filled up with six spaces to nine, one for each row.
    EXPECT_EQ(dialog.GetLetters(), QByteArray("01X      "));
}

TEST_F(TSostOprDialog1Test, AChosenValueChangesOnePlaceAndCancelGivesTheLettersBack)
{
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "Принять" : "Esc");
        // The same dialog serves both passes, so the second must start from nine zeros again
        // although the first ended with a 1.
        open("000000000");
        clickRow(4);
        pressKey(Qt::Key_Tab);
        ASSERT_TRUE(dialog.ComboBox1->hasFocus());
        // Down moves the box from value 0 to value 1, and the list row follows at once, before
        // anything is accepted.
        pressKey(Qt::Key_Down);
        EXPECT_EQ(rows().at(4), QStringLiteral("4:1"));
        EXPECT_EQ(dialog.ListBox1->currentRow(), 4) << "the row stays selected";
        if (accept)
            clickOn(dialog.OkButton1);
        else
            pressKey(Qt::Key_Escape);
        // Row 4 counts from zero, so the fifth letter changes. After Esc the letters are those
        // given at opening, although the list had already shown the new value.
        EXPECT_EQ(dialog.GetLetters(), accept ? QByteArray("000010000") : QByteArray("000000000"));
    }
}
