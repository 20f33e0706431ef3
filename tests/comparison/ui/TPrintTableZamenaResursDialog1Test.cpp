// The range dialog of the replacement tables and the resource-part
// comparison: the stored range selects its switch ("Выбранные сборники" for
// any code but 0, 1, 3) and OK writes the selected one; bUseEtalonNB is read
// and written only while the switch is enabled, hidden or not; "Принять"
// stays disabled for "Выбранные сборники" without a collection.

#include "comparison/ui/TPrintTableZamenaResursDialog1.h"

#include "core/WIniFile.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ZamenaDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ini = root + QStringLiteral("/zamena.ini");
    }
    // Opening with WriteOnly truncates the file, so each call leaves exactly one section and
    // nothing from an earlier step. The function returns void because ASSERT_TRUE leaves it with a
    // plain return.
    void store(const QString& section, const QString& text)
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CodePage::toAnsi(QStringLiteral("[") + section + QStringLiteral("]\r\n") + text));
    }
    QString read(const char* key, const QString& section = QStringLiteral("PrintTableZamenaResurs")) const
    {
        // The value set beforehand survives when the key is absent, so "none" means that the key
        // was not in the file.
        QString value = QStringLiteral("none");
        WIniFile().ReadString(ini, section, QLatin1String(key), value);
        return value;
    }
    QString ini;
};

TEST_F(ZamenaDialog, TheStoredRangeSelectsItsSwitchAndOkWritesTheSelectedOne)
{
    struct Case {
        const char* stored;
        // A pointer to member lets the table name a button before any dialog exists; each round
        // applies it to its own dialog.
        QRadioButton* TPrintTableZamenaResursDialog1::*button;
        const char* written;
    };
    const Case cases[] = {
        {"0", &TPrintTableZamenaResursDialog1::TekSbornikRadioButton1, "0"},
        {"1", &TPrintTableZamenaResursDialog1::AllSbornikRadioButton1, "1"},
        {"3", &TPrintTableZamenaResursDialog1::CategoryRadioButton1, "3"},
        {"7", &TPrintTableZamenaResursDialog1::SelectSbornikRadioButton1, "2"},
        {"2", &TPrintTableZamenaResursDialog1::SelectSbornikRadioButton1, "2"},
    };
    // Code 7 is no known range: it selects the same switch as 2 and is written back as 2, so an
    // unknown code does not survive an acceptance.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        store(QStringLiteral("PrintTableZamenaResurs"),
              QStringLiteral("VidDiapason=%1\r\naCheckedSbornikEdNorma=0010000000\r\n").arg(QLatin1String(c.stored)));
        TPrintTableZamenaResursDialog1 d(*form, nullptr);
        // SetParams gives the file and the section, and FormActivate follows it; the state is
        // checked only after both. The activation is called by hand because the dialog is never
        // shown.
        d.SetParams(ini, QString(), false, true, QStringLiteral("Выпуск таблиц замены ресурсов"),
                    QStringLiteral("Дополнительно выводить замену для ФЕР"), QStringLiteral("PrintTableZamenaResurs"),
                    true);
        d.FormActivate();
        EXPECT_TRUE((d.*c.button)->isChecked());
        EXPECT_EQ(d.Flags(), QStringLiteral("0010000000"));
        // One collection is chosen in every round because the rounds with 7 and 2 select the
        // switch that keeps the button disabled without one. The other ranges do not need it.
        d.SetChosen({{CodePage::toOem(u"Е"), "\x11\x11\x11", QByteArray()}});
        ASSERT_TRUE(d.OkButton1->isEnabled());
        d.OkButton1->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(read("VidDiapason"), QLatin1String(c.written));
        EXPECT_EQ(read("aCheckedSbornikEdNorma"), QStringLiteral("0010000000"));
    }
}

TEST_F(ZamenaDialog, TheSwitchIsReadAndWrittenOnlyWhileEnabledHiddenOrNot)
{
    const QString print = QStringLiteral("PrintTableZamenaResurs");
    const QString dop = QStringLiteral("PrintDopTableZamenaResurs");
    // Disabled (the resource-part comparison): neither read nor written, on as set.
    store(print, QStringLiteral("VidDiapason=1\r\nbUseEtalonNB=0\r\n"));
    {
        TPrintTableZamenaResursDialog1 d(*form, nullptr);
        // The third argument is the switch's state, the fourth whether it is enabled, and the last
        // whether it is visible. Here it is on and disabled, so the stored 0 must not turn it off.
        d.SetParams(ini, QString(), true, false, QStringLiteral("Сравнение ресурсных частей"),
                    QStringLiteral("Использовать исходную базу"), print, true);
        d.FormActivate();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Сравнение ресурсных частей"));
        EXPECT_EQ(d.bUseEtalonNBCheckBox1->text(), QStringLiteral("Использовать исходную базу"));
        EXPECT_TRUE(d.SwitchOn());
        d.OkButton1->click();
        // The switch is on while the file still says 0: had it been written, the value would now
        // be 1.
        EXPECT_EQ(read("bUseEtalonNB"), QStringLiteral("0"));
    }
    // The same dialog with no key stored: the acceptance must not create one either.
    store(print, QStringLiteral("VidDiapason=1\r\n"));
    {
        TPrintTableZamenaResursDialog1 d(*form, nullptr);
        d.SetParams(ini, QString(), true, false, QStringLiteral("Сравнение ресурсных частей"),
                    QStringLiteral("Использовать исходную базу"), print, true);
        d.FormActivate();
        d.OkButton1->click();
        EXPECT_EQ(read("bUseEtalonNB"), QStringLiteral("none"));
    }
    // Hidden but enabled (the releases of additions): read and written in its section.
    store(dop, QStringLiteral("VidDiapason=1\r\nbUseEtalonNB=1\r\n"));
    {
        // The argument says off and the file says 1, so finding the switch on shows that the file
        // wins while the switch is enabled.
        TPrintTableZamenaResursDialog1 d(*form, nullptr);
        d.SetParams(ini, QString(), false, true, QStringLiteral("Выпуск таблиц замены ресурсов"),
                    QStringLiteral("Дополнительно выводить замену для ФЕР"), dop, false);
        d.FormActivate();
        EXPECT_TRUE(d.SwitchOn()) << "read while hidden";
        // The hidden box is changed in code, so the 0 read back can only come from the box and not
        // from the stored 1.
        d.bUseEtalonNBCheckBox1->setChecked(false);
        d.OkButton1->click();
        EXPECT_EQ(read("bUseEtalonNB", dop), QStringLiteral("0"));
        EXPECT_EQ(read("VidDiapason", dop), QStringLiteral("1"));
    }
    // A missing key: off; no flags text: none ticked, ten places.
    store(print, QString());
    TPrintTableZamenaResursDialog1 d(*form, nullptr);
    d.SetParams(ini, QString(), true, true, QString(), QString(), print, true);
    d.FormActivate();
    EXPECT_FALSE(d.SwitchOn());
    EXPECT_EQ(d.Flags(), QStringLiteral("0000000000"));
    EXPECT_TRUE(d.TekSbornikRadioButton1->isChecked());
}

TEST_F(ZamenaDialog, AcceptStaysDisabledForTheChosenCollectionsUntilOneIsChosen)
{
    // No flags and no chosen collections are stored, so the range starts out selected but empty.
    store(QStringLiteral("PrintTableZamenaResurs"), QStringLiteral("VidDiapason=2\r\n"));
    TPrintTableZamenaResursDialog1 d(*form, nullptr);
    d.SetParams(ini, QString(), false, true, QStringLiteral("Выпуск таблиц замены ресурсов"), QString(),
                QStringLiteral("PrintTableZamenaResurs"), true);
    d.FormActivate();
    EXPECT_FALSE(d.OkButton1->isEnabled());
    EXPECT_TRUE(d.SelectSbornikButton1->isEnabled());
    EXPECT_TRUE(d.SelectCategoryButton1->isEnabled());
    // Only the button for choosing collections follows its switch; the category button stays
    // enabled under both ranges. Going back to the empty choice has to disable acceptance again.
    d.TekSbornikRadioButton1->click();
    EXPECT_TRUE(d.OkButton1->isEnabled());
    EXPECT_FALSE(d.SelectSbornikButton1->isEnabled());
    EXPECT_TRUE(d.SelectCategoryButton1->isEnabled());
    d.SelectSbornikRadioButton1->click();
    EXPECT_FALSE(d.OkButton1->isEnabled());
    // The choice takes effect at once, with no further click on the switch.
    d.SetChosen({{CodePage::toOem(u"Е"), "\x11\x11\x11", QByteArray()}});
    EXPECT_TRUE(d.OkButton1->isEnabled());
    EXPECT_EQ(d.GetSborniki().size(), 1u);
}

} // namespace
