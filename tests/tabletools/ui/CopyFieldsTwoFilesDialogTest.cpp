// "Копирование значений полей из одного файла в другой" on demo base G:
// "Копировать" needs a source field and a ticked target field (the popup
// ticks all); the copy runs after the question; "Отметить поля идентичные"
// ticks the target fields of the source field's stem in other regions.

#include "platform/dbf/FileOps.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/PlantedDbf.h"
#include "tabletools/ui/TCopyFieldsTwoFilesDialog1.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using namespace planted;

class CopyFieldsTwoFilesDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        source = files.file(QStringLiteral("source.dbf"));
        target = files.file(QStringLiteral("target.dbf"));
        plant(source, {{kE01, "", "new name"}});
        plant(target, {{kE01, "", "old"}});
    }
    testing_support::TempDir files;
    QString source, target;
};

} // namespace

TEST_F(CopyFieldsTwoFilesDialog, CopyNeedsASourceFieldAndATickedTarget)
{
    TCopyFieldsTwoFilesDialog1 d(*form);
    EXPECT_EQ(d.windowTitle(), u8("Копирование значений полей из одного файла в другой"));
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.CheckListBox1->isEnabled());
    d.SetFile(2, target);
    EXPECT_TRUE(d.CheckListBox1->isEnabled());
    d.SelectAllItem1->trigger();
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "no source field yet";
    d.UnSelectItem1->trigger();
    d.SetFile(1, source);
    d.ComboBox1->setCurrentText(QStringLiteral("NAME"));
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "no target field ticked";
    d.CheckListBox1->findItems(QStringLiteral("NAME"), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
    EXPECT_TRUE(d.OkButton1->isEnabled());
    d.SaveZeroCenaCheckBox1->setChecked(true);
    ui.messages.expect(u8("Копировать значения поля NAME"), ui::MsgResult::Yes);
    ui.messages.expect(u8("Копирование полей закончено."));
    d.OkButton1->click();
    dbf::Table t;
    t.SetTableName(target);
    t.Open();
    t.First();
    EXPECT_EQ(t.FieldByName("NAME").AsString(), "new name");
    t.Close();
}

TEST_F(CopyFieldsTwoFilesDialog, MarkingIdenticalFieldsTicksTheSourcesFieldsOfOtherRegions)
{
    // By hand: C1_R01 is a field of region R01 with the stem C1, so the target
    // fields of stem C1 ending in "_", R or X and two digits count (C1_R02,
    // c1_x05 in any case); C1 (no region), C2_R01 (another stem) and C1_R7
    // (one digit) do not. A plain source field ticks the first equal name.
    const QString regions = files.file(QStringLiteral("regions.dbf"));
    const QString prices = files.file(QStringLiteral("prices.dbf"));
    dbf::createTable(regions, {{QStringLiteral("TIP"), 'C', 1}, {QStringLiteral("C1_R01"), 'C', 10}});
    dbf::createTable(prices, {{QStringLiteral("TIP"), 'C', 1},
                              {QStringLiteral("C1"), 'C', 10},
                              {QStringLiteral("C1_R02"), 'C', 10},
                              {QStringLiteral("C2_R01"), 'C', 10},
                              {QStringLiteral("c1_x05"), 'C', 10},
                              {QStringLiteral("C1_R7"), 'C', 10}});
    TCopyFieldsTwoFilesDialog1 d(*form);
    d.SetFile(1, regions);
    d.SetFile(2, prices);
    ASSERT_EQ(d.CheckListBox1->count(), 6);
    d.PopupMenu1Popup();
    EXPECT_FALSE(d.CheckIndentFieldsItem1->isVisible()) << "no source field";

    struct Case {
        const char* source;
        QStringList ticked;
    } const cases[] = {
        {"C1_R01", {QStringLiteral("C1_R02"), QStringLiteral("C1_X05")}},
        {"TIP", {QStringLiteral("TIP")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        d.ComboBox1->setCurrentText(QString::fromLatin1(c.source));
        d.CheckListBox1->item(3)->setCheckState(Qt::Checked); // C2_R01, unticked by the marking
        d.PopupMenu1Popup();
        EXPECT_TRUE(d.CheckIndentFieldsItem1->isVisible());
        EXPECT_EQ(d.CheckIndentFieldsItem1->text(), u8("Отметить поля идентичные ") + QString::fromLatin1(c.source));
        d.CheckIndentFieldsItem1->trigger();
        QStringList ticked = d.Ticked();
        for (QString& name : ticked)
            name = name.toUpper();
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_TRUE(d.OkButton1->isEnabled());
    }
}
