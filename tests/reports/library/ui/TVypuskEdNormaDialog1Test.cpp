// "Параметры выпуска единичных расценок": the defaults of a fresh settings
// file, kinds 1 and 2 with their fixed table-name boxes, the enabling rules,
// the label that toggles "Печатать каждый сборник", the contents choice (a
// cancel keeps it, kind 0 refuses a top-level transport node) and OK.

#include "reports/library/ui/TVypuskEdNormaDialog1.h"

#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace testing_support;

namespace {

// Gives each test its own settings file and dialog. The order of the members matters: ini is built
// from dir, and ui stands before the dialog so that it is there when the dialog is built and still
// there when it is destroyed.
class VypuskDialog : public ::testing::Test {
protected:
    // The base parameters go in before the activation, which fills the boxes for that kind from
    // the settings file. It may be called again on the same dialog to switch the kind and read the
    // file anew.
    void open(int kind)
    {
        d.SetBaseParams(dir.path(), QStringLiteral("G"), ini, kind);
        d.FormActivate();
    }
    // Looks in the file, not in the dialog. The preset "none" stays for a key that is absent,
    // which sets it apart from one stored empty.
    QString read(const char* key) const
    {
        QString value = QStringLiteral("none");
        WIniFile().ReadString(ini, QStringLiteral("VypuskEdNormaDialog1"), QLatin1String(key), value);
        return value;
    }
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("kalmora.ini"));
    ScopedScriptedUi ui;
    TVypuskEdNormaDialog1 d;
};

} // namespace

TEST_F(VypuskDialog, AFreshSettingsFileGivesTheDialogsDefaults)
{
    open(0);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Параметры выпуска единичных расценок"));
    EXPECT_TRUE(d.FullNameCheckBox1->isChecked());
    EXPECT_TRUE(d.PrintOglavlCheckBox1->isChecked());
    EXPECT_TRUE(d.KodKLMRadioButton1->isChecked());
    EXPECT_TRUE(d.KodMarkerRadioButton1->isChecked());
    EXPECT_TRUE(d.TablePrefixCheckBox1->isChecked());
    EXPECT_TRUE(d.TableKodCheckBox1->isChecked());
    EXPECT_FALSE(d.TableCommaCheckBox1->isChecked());
    EXPECT_TRUE(d.TableNameCheckBox1->isChecked());
    EXPECT_FALSE(d.MoreReportsCheckBox1->isChecked());
    EXPECT_FALSE(d.VersionEdit1->isEnabled());
    EXPECT_FALSE(d.FileFlterSpeedButton1->isEnabled());
    EXPECT_FALSE(d.KodMarkerEdit1->isEnabled()); // marking is off
    // The position in this list is what is saved as StatusIndex, so the order of the items must
    // not change.
    EXPECT_EQ(d.StatusComboBox1->count(), 3);
    EXPECT_EQ(d.StatusComboBox1->itemText(2), QStringLiteral("Ресурсы-представители"));
}

TEST_F(VypuskDialog, KindsOneAndTwoFixTheTableNameBoxesAndOkLeavesTheirKeys)
{
    // Both stored values are the opposite of what kinds 1 and 2 show. If OK saved the fixed boxes,
    // the file would change to "1" and "0" and the checks below would see it.
    WIniFile().WriteBool(ini, QStringLiteral("VypuskEdNormaDialog1"), QStringLiteral("TablePrefix"), false);
    WIniFile().WriteBool(ini, QStringLiteral("VypuskEdNormaDialog1"), QStringLiteral("TableComma"), true);
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        open(kind);
        for (QCheckBox* b : {d.TablePrefixCheckBox1, d.TableKodCheckBox1, d.TableCommaCheckBox1, d.TableNameCheckBox1})
            EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(d.TablePrefixCheckBox1->isChecked());
        EXPECT_FALSE(d.TableCommaCheckBox1->isChecked());
        d.OkButton1->click();
        EXPECT_EQ(read("TablePrefix"), QStringLiteral("0"));
        EXPECT_EQ(read("TableComma"), QStringLiteral("1"));
        // A key outside the table name is written, so the two unchanged values are not simply the
        // result of OK having saved nothing.
        EXPECT_EQ(read("MoreReports"), QStringLiteral("0"));
    }
    // Back in kind 0 the stored choice returns, unticked prefix and ticked comma, although two
    // other kinds were shown and confirmed in between.
    open(0);
    EXPECT_TRUE(d.TablePrefixCheckBox1->isEnabled());
    EXPECT_FALSE(d.TablePrefixCheckBox1->isChecked());
    EXPECT_TRUE(d.TableCommaCheckBox1->isChecked());
}

TEST_F(VypuskDialog, TheEnablingRules)
{
    open(0);
    d.FullNameCheckBox1->setChecked(true);
    d.AddDvoetochieCheckBox1->setChecked(true);
    // Switching off the full name also clears the colon box, not just disables it; otherwise a
    // tick that can't be reached would still be saved. The comma follows the code box in the same
    // way.
    d.FullNameCheckBox1->setChecked(false);
    EXPECT_FALSE(d.AddDvoetochieCheckBox1->isEnabled());
    EXPECT_FALSE(d.AddDvoetochieCheckBox1->isChecked());

    d.TableCommaCheckBox1->setChecked(true);
    d.TableKodCheckBox1->setChecked(false);
    EXPECT_FALSE(d.TableCommaCheckBox1->isEnabled());
    EXPECT_FALSE(d.TableCommaCheckBox1->isChecked());

    d.CheckVersionCheckBox1->setChecked(true);
    EXPECT_TRUE(d.VersionEdit1->isEnabled());
    EXPECT_TRUE(d.VersionButton1->isEnabled());
    d.FileFilterCheckBox1->setChecked(true);
    EXPECT_TRUE(d.FileFlterSpeedButton1->isEnabled());

    // Marking: the kind and its tests only with the marker on; the edits only
    // while their box is enabled and ticked.
    d.VersionMarkerCheckBox1->setChecked(true);
    d.StatusMarkerCheckBox1->setChecked(true);
    EXPECT_FALSE(d.VersionEdit2->isEnabled());
    EXPECT_FALSE(d.StatusComboBox1->isEnabled());
    d.MarkerCheckBox1->setChecked(true);
    EXPECT_TRUE(d.VersionEdit2->isEnabled());
    EXPECT_TRUE(d.StatusComboBox1->isEnabled());
    EXPECT_TRUE(d.KodMarkerEdit1->isEnabled());
    // The marker text belongs to marking by code, so choosing colour disables its field even with
    // the marker on.
    d.ColorMarkerRadioButton1->setChecked(true);
    EXPECT_FALSE(d.KodMarkerEdit1->isEnabled());

    d.PrintOglavlCheckBox1->setChecked(false);
    EXPECT_FALSE(d.NoPrintFirstPositionOglavlCheckBox1->isEnabled());
}

TEST_F(VypuskDialog, TheLabelTogglesEachCollectionInAFileOfItsOwn)
{
    open(0);
    const QPointF at(2, 2);
    // Despite the variable's name this is a button release, the event the label answers to.
    // sendEvent delivers it at once and does not take ownership, so an object on the stack can be
    // sent twice and the box checked straight after.
    QMouseEvent press(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(d.MoreReportsLabel1, &press);
    EXPECT_TRUE(d.MoreReportsCheckBox1->isChecked());
    QCoreApplication::sendEvent(d.MoreReportsLabel1, &press);
    EXPECT_FALSE(d.MoreReportsCheckBox1->isChecked());
    EXPECT_EQ(d.MoreReportsLabel1->text(), QStringLiteral("в отдельный файл"));
}

TEST_F(VypuskDialog, TheContentsChoiceKeepsItsStateUnlessAnAcceptedNodeReplacesIt)
{
    VypuskOglavlChoice kept;
    kept.chosen = true;
    kept.id = "K1";
    kept.nodes = {{1, "K1", QByteArray(), 0}};
    kept.caption = QStringLiteral(" Книга");
    kept.hint = QStringLiteral("Книга");
    TVypuskEdNormaDialog1::ContentsResult answer;
    // The contents chooser is the second of the three. It captures answer by reference, so each
    // assignment below sets what the next click will get.
    d.SetChoosers({}, [&answer](QWidget*) { return answer; }, {});
    d.SetOglavlSelection(kept);
    const auto same = [&] {
        EXPECT_TRUE(d.GetOglavlSelection().chosen);
        EXPECT_EQ(d.GetOglavlSelection().id, QByteArray("K1"));
        EXPECT_EQ(d.GetOglavlSelection().nodes.size(), 1u);
        EXPECT_EQ(d.OglavlenieNamePanel1->text(), QStringLiteral(" Книга"));
    };
    open(0);
    // Cancelled, closed otherwise, accepted without a selected node.
    for (int outcome : {-1, 0}) {
        // The answer is complete and names another node, so only the outcome, -1 or 0, can be the
        // reason for keeping the old choice.
        answer = {outcome, true, "S2", {{1, "S2", QByteArray(), 1}}, QStringLiteral("Сборник 2"), 1};
        d.OglavlSpeedButton1->click();
        same();
    }
    // Here the outcome is 1 but the flag for a selected node is false, which must also leave the
    // choice alone.
    answer = {1, false, "S2", {}, QString(), 0};
    d.OglavlSpeedButton1->click();
    same();

    // Kind 0: a top-level node of a transport collection (т in 866) is refused.
    const QByteArray transport = CodePage::toOem(u"т1");
    answer = {1, true, transport, {{1, transport, QByteArray(), 0}}, QStringLiteral("Перевозки"), 0};
    // The message has to be announced before the click that brings it up. Unlike a cancel, this
    // refusal does not restore the kept book: afterwards nothing is chosen.
    ui.messages.expect(QStringLiteral("Сборники перевозок нельзя выпускать с выбранного уровня!"));
    d.OglavlSpeedButton1->click();
    EXPECT_FALSE(d.GetOglavlSelection().chosen);
    EXPECT_EQ(ui.messages.shown().size(), 1);

    // Another kind takes it.
    open(3);
    // The very same answer is accepted in kind 3. The panel shows the name after a leading space,
    // the tooltip without it.
    d.OglavlSpeedButton1->click();
    EXPECT_TRUE(d.GetOglavlSelection().chosen);
    EXPECT_EQ(d.GetOglavlSelection().id, transport);
    EXPECT_EQ(d.OglavlenieNamePanel1->text(), QStringLiteral(" Перевозки"));
    EXPECT_EQ(d.OglavlenieNamePanel1->toolTip(), QStringLiteral("Перевозки"));

    d.ResetOglavlenie();
    EXPECT_FALSE(d.GetOglavlSelection().chosen);
    EXPECT_TRUE(d.GetOglavlSelection().nodes.empty());
    EXPECT_TRUE(d.OglavlenieNamePanel1->text().isEmpty());
}

TEST_F(VypuskDialog, OkWritesEveryKeyAndTheFilterFileTrimmed)
{
    open(0);
    d.FileFilterPanel1->setText(QStringLiteral("  /x/kod.dbf  "));
    // The third choice of code, saved as 2; the two other code formats come before it.
    d.KodSourceRadioButton1->setChecked(true);
    d.MoreReportsCheckBox1->setChecked(true);
    d.MarkerCheckBox1->setChecked(true);
    d.StatusComboBox1->setCurrentIndex(2);
    d.OkButton1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(read("FileFilterName"), QStringLiteral("/x/kod.dbf"));
    EXPECT_EQ(read("KodGESN"), QStringLiteral("2"));
    EXPECT_EQ(read("MoreReports"), QStringLiteral("1"));
    EXPECT_EQ(read("StatusIndex"), QStringLiteral("2"));
    EXPECT_EQ(read("ColorMarker"), QStringLiteral("0"));
    EXPECT_EQ(read("FullName"), QStringLiteral("1"));
    const char* keys[] = {"CheckVersion",  "StrVersion",     "UseFileFilter",
                          "AddDvoetochie", "Marker",         "KodMarker",
                          "VersionMarker", "StatusMarker",   "StrVersionMarker",
                          "TablePrefix",   "TableKod",       "TableComma",
                          "TableName",     "TableNameUpper", "OutNoZeroC1",
                          "OutZeroC1",     "PrintOglavl",    "NoPrintFirstPositionOglavl"};
    // The settings file was new, so any key found now was put there by OK. Only their presence is
    // checked here, as the values of the others are compared above.
    for (const char* k : keys)
        EXPECT_NE(read(k), QStringLiteral("none")) << k;
}
