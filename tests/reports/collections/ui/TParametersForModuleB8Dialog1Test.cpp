// "Параметры для выпуска сборников единичных расценок" through the modal
// runner: the interval from an n_tabl.dbf fixture whose collection key holds
// 0x27, the defaults of an empty settings file, the rules of the variants,
// "12,5" typed as 12.5, the close checks and the section written.

#include "reports/collections/ui/TParametersForModuleB8Dialog1.h"

#include "platform/ui/DialogRunner.h"
#include "regions/RegionFixture.h"
#include "support/TestUiWidgets.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace nsPrintSbor;
using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;
using testing_support::u8;

namespace {

// Both keys are built with an explicit length, so they are raw bytes and not C strings. The middle
// byte 0x27 is the apostrophe: a lookup that put the key between quotes without escaping it would
// end the quoted text early and find no tables.
const QByteArray kTip("\x85", 1), kSbor("\x01\x27\x02", 3);

// Gives each test a fresh folder, a small table of contents on disk and a dialog already pointed
// at both. A test sets its hooks and settings file first and then calls run(), which plays the
// user.
class ModuleB8Dialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = testing_support::baseTable(dir.file("base"), schema::TableId::NTabl);
        QDir().mkpath(QFileInfo(path).absolutePath());
        dbf::createTable(path,
                         region_fixture::declared(schema::TableId::NTabl, [](const QByteArray&) { return true; }));
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // Added out of order on purpose: the dialog has to show 2 as the start and 8 as the end,
        // which the first and last records (4 and 8) would not give.
        for (char tabl : {char(4), char(2), char(8)}) {
            t.Append();
            t.FieldByName("TIP").SetAsString(kTip);
            t.FieldByName("SBOR").SetAsString(kSbor);
            // The length 2 is needed because the two leading zero bytes would otherwise read as an
            // empty string. The last byte is the number that PrintTable prints.
            t.FieldByName("TABL").SetAsString(QByteArray("\x00\x00", 2) + tabl);
            t.FieldByName("ROST").SetAsString(QByteArray("\x80", 1));
            t.Post();
        }
        t.Close();
        // The settings file does not exist yet at this point. A test may still write it before
        // run() and see its values in the controls, as the stored variant below does.
        d.SetParams(dir.file("base") + u'/', QStringLiteral("G"), kTip, kSbor, ini);
        // Stands in for the printing of a table's code: the byte 2 becomes "Е01-01-002-", of which
        // the edits show the middle, "01-002".
        d.PrintTable = [](const QByteArray&, const QByteArray&, const QByteArray& tabl) {
            return QStringLiteral("Е01-01-%1-").arg(int(tabl.back()), 3, 10, QLatin1Char('0'));
        };
    }
    // Shows the dialog; `script` drives it.
    int run(const std::function<void()>& script)
    {
        // The script must be queued before execDialog, which finds it by the dialog's name.
        // FormActivate is called by hand so that every script starts from an activated form, and
        // the result returned here is what run() gives back.
        ui.dialogs.expect("TParametersForModuleB8Dialog1", [&](QDialog& dialog) {
            d.FormActivate();
            script();
            return dialog.result();
        });
        return ui::execDialog(d);
    }
    // Returns the whole file, not one section, so a comparison by equality also proves that
    // nothing else was written. A file that is missing or cannot be opened gives the same empty
    // array as an empty one.
    QByteArray section() const
    {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Members are built in this order: `ini` takes its path from `dir`, so it has to follow it.
    // The dialog comes last and is thus destroyed first.
    TempDir dir;
    ScopedScriptedWidgets ui;
    QString ini = dir.file("kalmora.ini");
    TParametersForModuleB8Dialog1 d;
};

} // namespace

TEST_F(ModuleB8Dialog, AnEmptySettingsFileAndTheIntervalOfTheCollection)
{
    run([&] {
        EXPECT_EQ(d.TablStartEdit1->text(), u8("01-002"));
        EXPECT_EQ(d.TablEndEdit1->text(), u8("01-008"));
        EXPECT_TRUE(d.CalcNormaWithResursRadioButton1->isChecked());
        EXPECT_TRUE(d.UnionZonaCheckBox1->isChecked());
        // In the default variant merging is fixed: the box is checked but cannot be changed. The
        // next test shows that choosing unit rates frees it.
        EXPECT_FALSE(d.UnionZonaCheckBox1->isEnabled());
        EXPECT_TRUE(d.ResursPartyRadioButton1->isChecked());
        EXPECT_FALSE(d.ProcentEdit1->isEnabled());
        EXPECT_EQ(d.ProcentEdit1->text(), u8("0"));
        EXPECT_TRUE(d.TekSbornikRadioButton1->isChecked());
        EXPECT_TRUE(d.TablStartEdit1->isEnabled());
        EXPECT_FALSE(d.OglavlSpeedButton1->isEnabled());
        EXPECT_FALSE(d.NoPrintFirstPosition->isChecked());
        EXPECT_FALSE(d.VersionEdit1->isEnabled());
        EXPECT_TRUE(d.InputDefisPriCenaZeroCheckBox1->isEnabled());
        d.CancelButton1->click();
    });
    EXPECT_TRUE(section().isEmpty()) << "Cancel writes nothing";
}

TEST_F(ModuleB8Dialog, UnitRatesAreReleasedByTheContentsWithTheMergeBox)
{
    QString asked;
    d.ChooseOglavl = [&](QString& caption) {
        caption = u8("Раздел 1. Земляные работы");
        asked = caption;
        return true;
    };
    ASSERT_EQ(run([&] {
                  // Checked beforehand so that the change of variant is seen to clear the box as
                  // well as disable it.
                  d.InputDefisPriCenaZeroCheckBox1->setChecked(true);
                  d.EdNormaRadioButton1->click();
                  EXPECT_FALSE(d.InputDefisPriCenaZeroCheckBox1->isChecked());
                  EXPECT_TRUE(d.OglavlRadioButton1->isChecked());
                  EXPECT_FALSE(d.TekSbornikRadioButton1->isEnabled());
                  EXPECT_TRUE(d.UnionZonaCheckBox1->isEnabled());
                  EXPECT_FALSE(d.InputDefisPriCenaZeroCheckBox1->isEnabled());
                  d.UnionZonaCheckBox1->setChecked(false);
                  // No node chosen yet.
                  ui.messages.expect(u8("Не выбрано оглавление!"));
                  d.AddButton1->click();
                  EXPECT_EQ(ui.messages.pending(), 0);
                  EXPECT_NE(d.result(), QDialog::Accepted);
                  d.OglavlSpeedButton1->click();
                  EXPECT_EQ(d.OglavlenieNamePanel1->text(), u8(" Раздел 1. Земляные работы"));
                  // "12,5" is entered as 12.5.
                  d.EdPokazatelRadioButton1->click();
                  // The edit starts from "0", and keys typed after it would give "012.5".
                  d.ProcentEdit1->clear();
                  // Real key events are sent because the comma is turned into a point while
                  // typing.
                  QTest::keyClicks(d.ProcentEdit1, u8("12,5"));
                  EXPECT_EQ(d.ProcentEdit1->text(), u8("12.5"));
                  d.AddButton1->click();
              }),
              QDialog::Accepted);
    TModuleB8Params p;
    ASSERT_TRUE(d.GetParams(p));
    EXPECT_EQ(p.Variant, 1);
    EXPECT_FALSE(p.UnionZona);
    EXPECT_EQ(p.VidProcent, 1);
    EXPECT_DOUBLE_EQ(double(p.Procent), 12.5);
    EXPECT_EQ(p.VidPrint, 1);
    // UnionZona is stored inverted: the parameters say false, the box is unchecked, and the file
    // holds 1.
    EXPECT_EQ(section(), QByteArray("[ParametersForModuleB8]\r\nVarFormVypusk=1\r\nUnionZona=1\r\nVidProcent=1\r\n"
                                    "ValueProcent=12.5\r\nVidPrint=1\r\nCheckVersion=0\r\nStrVersion=\r\n"
                                    "NoPrintFirstPosition=0\r\nAddDvoetochie=0\r\nInputDefisPriCenaZero=0\r\n"));
}

TEST_F(ModuleB8Dialog, APercentThatIsNoNumberIsRefused)
{
    run([&] {
        d.EdPokazatelRadioButton1->click();
        // setText puts the percent sign in directly, without the key events used above, so the
        // check on closing is what has to refuse it.
        d.ProcentEdit1->setText(u8("12%"));
        ui.messages.expect(u8("Значение \"12%\" поля Процент не является числом"));
        d.AddButton1->click();
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_NE(d.result(), QDialog::Accepted);
        d.CancelButton1->click();
    });
    EXPECT_TRUE(section().isEmpty());
}

TEST_F(ModuleB8Dialog, AStoredUnmergeIsShownAndTheVersionsChosen)
{
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Keys left out of the section fall back to their defaults. UnionZona=1 means "do not
        // merge", so the box must come up unchecked.
        f.write("[ParametersForModuleB8]\r\nVarFormVypusk=1\r\nUnionZona=1\r\nCheckVersion=1\r\nStrVersion=1\r\n");
    }
    // The hook receives the stored list and extends it in place: "1" becomes "1 3".
    d.ChooseVersions = [](QString& versions) {
        versions += u8(" 3");
        return true;
    };
    // This variant refuses to close without a chosen contents node, so one is given in advance and
    // no message is expected.
    d.SetOglavlenie(true, u8("Сборник 1"));
    ASSERT_EQ(run([&] {
                  EXPECT_FALSE(d.UnionZonaCheckBox1->isChecked());
                  EXPECT_TRUE(d.VersionButton1->isEnabled());
                  d.VersionButton1->click();
                  EXPECT_EQ(d.VersionEdit1->text(), u8("1 3"));
                  d.UnionZonaCheckBox1->setChecked(true);
                  d.AddButton1->click();
              }),
              QDialog::Accepted);
    EXPECT_TRUE(section().contains("UnionZona=0\r\n"));
    EXPECT_TRUE(section().contains("StrVersion=1 3\r\n"));
}
