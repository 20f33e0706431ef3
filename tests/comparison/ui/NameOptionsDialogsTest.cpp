// The name-comparison option dialogs: the six switches set and read back one
// by one, the designed states before a caller sets them, Escape as cancel.

#include "comparison/ui/TCompareNameResursDialog1.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One switch is turned on at a time, so two boxes wired to each other's positions are caught; a
// set of equal values would hide the swap.
TEST(NameOptionsDialogs, EachSwitchIsSetAndReadBackInItsPlace)
{
    TCompareNameResursDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры сравнения наименований"));
    // This must precede the first SetParams, because it reads the state the dialog is built with:
    // the first four switches on, the last two off.
    EXPECT_EQ(d.GetParams(), (CleaningSet{true, true, true, true, false, false})) << "as designed";
    // fromUtf8 is needed because the escapes are single UTF-8 bytes; a UTF-16 literal would take
    // each one as a separate character.
    EXPECT_EQ(d.EngToRusCheckBox1->text(),
              QString::fromUtf8("не различать английские H, K и русские \xD0\x9D, \xD0\x9A"));
    EXPECT_EQ(d.KavjichkiCheckBox1->text(), QStringLiteral("не различать кавычки разной кодировки"));
    // The order here is the contract: box i has to show element i of CleaningSet.
    QCheckBox* const boxes[] = {d.RegisterCheckBox1, d.ProbelCheckBox1,    d.CommaCheckBox1,
                                d.EngToRusCheckBox1, d.DefisTireCheckBox1, d.KavjichkiCheckBox1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        CleaningSet one{};
        one[size_t(i)] = true;
        d.SetParams(one);
        for (int j = 0; j < 6; ++j)
            EXPECT_EQ(boxes[j]->isChecked(), i == j) << j;
        EXPECT_EQ(d.GetParams(), one);
    }
    // The last round leaves element 5 on, so an empty set has something to clear.
    d.SetParams(CleaningSet{});
    EXPECT_EQ(d.GetParams(), CleaningSet{});
}

TEST(NameOptionsDialogs, EscapeClosesEitherDialogAsCancel)
{
    TCompareNameResursDialog1 names;
    TSravnitNormaNameDialog1 uniqueness;
    for (QDialog* d : {static_cast<QDialog*>(&names), static_cast<QDialog*>(&uniqueness)}) {
        SCOPED_TRACE(d->objectName().toStdString());
        // A new QDialog already reports Rejected, so the result is set to Accepted first;
        // otherwise the last check would pass even if Escape did nothing.
        d->setResult(QDialog::Accepted);
        d->show();
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
}

TEST(NameOptionsDialogs, TheUniquenessDialogShowsItsFiveBoxesAsDesigned)
{
    TSravnitNormaNameDialog1 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Настройка параметров сравнения наименований материалов и машин"));
    for (QCheckBox* b : {d.RegisterCheckBox1, d.ProbelCheckBox1, d.CommaCheckBox1, d.EngToRusCheckBox1})
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_FALSE(d.CompareEdIzmCheckBox1->isChecked());
    EXPECT_EQ(d.CompareEdIzmCheckBox1->text(),
              QStringLiteral("Не учитывать нормативы с одинаковыми наименованиями и разными ед. изм."));
}

} // namespace
