// "Копирование значений полей из одного файла в другой" on demo base G:
// "Копировать" needs a source field and a ticked target field (the popup
// ticks all); the copy runs after the question.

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
