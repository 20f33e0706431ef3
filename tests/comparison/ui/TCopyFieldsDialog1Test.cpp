// "Копирование значений полей" on demo base G's material prices: the controls
// follow the file, the source and the ticks; the popup ticks the source's
// other regions; No writes nothing, Yes copies exactly the ticked fields and
// says so, the dialog staying open.

#include "comparison/ui/TCopyFieldsDialog1.h"

#include "support/DemoBaseFixture.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class CopyFieldsDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: open and root, used below, come from it.
        DemoBaseFixture::SetUp();
        open('G');
        path = root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_c.dbf");
    }
    QStringList ticked(const TCopyFieldsDialog1& d) const { return d.Targets(); }
    // The other region fields of C5_R01 in the file, found here by their pattern.
    QStringList otherRegions() const
    {
        // Matches C5_R or C5_X followed by exactly two digits: C5_R02 and C5_X01 fit, C5_R1 and
        // C5_R011 do not.
        static const QRegularExpression region(QStringLiteral("^C5_[RX]\\d\\d$"));
        QStringList names;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // The names are gathered in the order of the file's fields. The test compares them with
        // Targets as a list, so the dialog has to keep that order too.
        for (int i = 0; i < t.FieldCount(); ++i)
            if (region.match(t.Fields(i)->FieldName()).hasMatch() && t.Fields(i)->FieldName() != u"C5_R01")
                names << t.Fields(i)->FieldName();
        t.Close();
        return names;
    }
    QString path;
};

} // namespace

TEST_F(CopyFieldsDialog, TheControlsFollowTheFileTheSourceAndTheTicks)
{
    TCopyFieldsDialog1 d(*form);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Копирование значений полей"));
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.CheckListBox1->isEnabled());
    EXPECT_FALSE(d.OkButton1->isEnabled());

    d.SetFile(path);
    EXPECT_EQ(d.FileNamePanel1->text(), QStringLiteral(" ") + path);
    EXPECT_EQ(d.FileNamePanel1->toolTip(), path);
    EXPECT_TRUE(d.ComboBox1->isEnabled());
    // The fields are listed but none is chosen for the user, which is why the target list below is
    // still disabled.
    EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(d.ComboBox1->itemText(0), QStringLiteral("TIP"));
    EXPECT_FALSE(d.CheckListBox1->isEnabled());

    d.ComboBox1->setCurrentText(QStringLiteral("C5_R01"));
    // The change handler is called directly, so the step does not depend on which signal of the
    // combo box reaches it.
    d.ComboBox1Change();
    EXPECT_TRUE(d.CheckListBox1->isEnabled());
    EXPECT_EQ(d.CheckListBox1->count(), d.ComboBox1->count() - 1) << "every field but the source";
    EXPECT_TRUE(d.CheckListBox1->findItems(QStringLiteral("C5_R01"), Qt::MatchExactly).isEmpty());
    EXPECT_FALSE(d.OkButton1->isEnabled());

    // The popup handler puts the source's name into the item's text, so it runs before the text is
    // read.
    d.PopupMenu1Popup();
    EXPECT_EQ(d.CheckIndentFieldsItem1->text(), QStringLiteral("Отметить поля идентичные C5_R01"));
    d.CheckIndentFieldsItem1Click();
    EXPECT_TRUE(d.OkButton1->isEnabled());
    // Two empty lists would also be equal, so the comparison that follows means something only if
    // the file really has other regions.
    EXPECT_GE(otherRegions().size(), 2);
    EXPECT_EQ(ticked(d), otherRegions());
    d.SelectAll(false);
    EXPECT_FALSE(d.OkButton1->isEnabled());
    d.SelectAll(true);
    EXPECT_EQ(ticked(d).size(), d.CheckListBox1->count());

    // Another file: nothing chosen again.
    d.SetFile(root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_x.dbf"));
    // The targets belonged to the old file's source, so they go together with the ticks.
    EXPECT_EQ(d.CheckListBox1->count(), 0);
    EXPECT_FALSE(d.OkButton1->isEnabled());
    d.ComboBox1->setCurrentIndex(-1);
    // Without a source there is nothing to be identical to, and the item is hidden rather than
    // disabled.
    d.PopupMenu1Popup();
    EXPECT_FALSE(d.CheckIndentFieldsItem1->isVisible());
}

TEST_F(CopyFieldsDialog, NoWritesNothingAndYesCopiesTheTickedFieldsAndSaysSo)
{
    TCopyFieldsDialog1 d(*form);
    d.SetFile(path);
    d.ComboBox1->setCurrentText(QStringLiteral("C5_R01"));
    d.ComboBox1Change();
    d.CheckIndentFieldsItem1Click();
    // The whole file is kept as bytes, so a refusal that touched even the header would show.
    const QByteArray before = testing_support::readFile(path);

    const QStringList targets = otherRegions();
    ui.messages.expect(QStringLiteral("Копировать значения поля C5_R01 в %1 пол. файла").arg(targets.size()),
                       ui::MsgResult::No);
    d.OkButton1Click();
    EXPECT_EQ(testing_support::readFile(path), before);

    // Only the beginning of the question is given here; its full wording with the number of fields
    // was matched in the refused round.
    ui.messages.expect(QStringLiteral("Копировать значения поля C5_R01"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Копирование полей закончено."));
    d.OkButton1Click();
    // Three messages in all: the question answered No, the question answered Yes and the closing
    // notice. The indexes below rely on this order.
    ASSERT_EQ(ui.messages.shown().size(), 3);
    EXPECT_TRUE(ui.messages.shown()[0].text.contains(path));
    EXPECT_FALSE(ui.messages.shown()[0].text.contains(QStringLiteral("Ширина"))) << "one width";
    EXPECT_EQ(ui.messages.shown()[2].caption, QStringLiteral("Копирование значений полей"));
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    int rows = 0;
    // Every row is read back from disk and each target is compared with the source of the same
    // row, as text.
    for (t.First(); !t.Eof(); t.Next(), ++rows)
        for (const QString& target : targets)
            EXPECT_EQ(t.FieldByName(target).AsString(), t.FieldByName(u"C5_R01").AsString()) << target.toStdString();
    t.Close();
    // An empty table would run through the loop without a single comparison.
    EXPECT_GT(rows, 0);
    // Equal columns alone do not prove a copy, since they could have been equal before it.
    EXPECT_NE(testing_support::readFile(path), before);

    // A target of another width is named in the question.
    d.SelectAll(false);
    d.CheckListBox1->findItems(QStringLiteral("CLASS"), Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    ui.messages.expect(QStringLiteral("Ширина отличается от ширины поля C5_R01 у полей: CLASS"), ui::MsgResult::No);
    d.OkButton1Click();
}
