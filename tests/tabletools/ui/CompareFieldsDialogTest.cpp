// "Сравнение значений полей" on demo base G: a file without the key fields
// turns its panel red and keeps "Сравнить" off; the selected-fields mode
// needs a field of each file; a run with a difference shows the protocol,
// one without says so and shows nothing.

#include "ground/MainWindowState.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "tabletools/PlantedDbf.h"
#include "tabletools/ui/TCompareFieldsDialog1.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace planted;

class CompareFieldsDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        a = files.file(QStringLiteral("a.dbf"));
        b = files.file(QStringLiteral("b.dbf"));
        plant(a, {{kE01, "", "one"}, {kZ1000, "", "two"}});
        plant(b, {{kE01, "", "one"}, {kZ1000, "", "2"}});
    }
    testing_support::RecordingProtocols protocols;
    testing_support::TempDir files;
    QString a, b;
};

} // namespace

TEST_F(CompareFieldsDialog, TheControlsFollowTheFilesAndTheMode)
{
    TCompareFieldsDialog1 d(*form, protocols);
    EXPECT_EQ(d.windowTitle(), u8("Сравнение значений полей"));
    EXPECT_FALSE(d.OkButton1->isEnabled());
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    const QString noKey = files.file(QStringLiteral("nokey.dbf"));
    plant(noKey, {{kE01, "", "x"}}, false);
    d.SetFile(1, a);
    ui.messages.expect(u8("В файле ") + noKey + u8(" нет комбинации полей TIP, SBOR, TABL, POZ!"));
    d.SetFile(2, noKey);
    EXPECT_TRUE(d.FileNamePanel2->property("refused").toBool());
    EXPECT_FALSE(d.FileNamePanel1->property("refused").toBool());
    EXPECT_FALSE(d.OkButton1->isEnabled());
    d.SetFile(2, b);
    EXPECT_TRUE(d.OkButton1->isEnabled());
    d.CompareSelectFieldsRadioButton1->setChecked(true);
    EXPECT_TRUE(d.ComboBox1->isEnabled());
    EXPECT_FALSE(d.OkButton1->isEnabled()) << "no field chosen";
    d.ComboBox1->setCurrentText(QStringLiteral("KOD"));
    d.ComboBox2->setCurrentText(QStringLiteral("KOD"));
    EXPECT_TRUE(d.OkButton1->isEnabled());

    ui.messages.expect(u8("Сравнение полей закончено. Различий не обнаружено."));
    d.OkButton1->click();
    EXPECT_TRUE(protocols.shown.isEmpty());

    d.CompareAllFieldsRadioButton1->setChecked(true);
    d.OkButton1->click();
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()}) << "the NAME of З1000-0001 differs";
}
