// "Конвертор кодов" on demo base G: each "OEM/DOS" box follows its "Win" box
// byte for byte and cannot be typed into; a code split into its stored parts
// and built back; the file saved equals the golden bytes, and a cancelled
// save writes nothing.

#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/TKodConverter.h"
#include "tabletools/ui/TKodConverterDialog1.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using testing_support::readFile;
using testing_support::u8;

class KodConverterDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
    }
    // The stored key of Е01-01-001-01 (docs/FORMATS.md).
    const ClGetKod::Parts kE01{CodePage::toOem(u8("Е")), QByteArray::fromHex("111156"), QByteArray::fromHex("565531"),
                               QByteArray::fromHex("115620")};
};

} // namespace

TEST_F(KodConverterDialog, EachDosBoxShowsTheBytesOfItsWinBox)
{
    TKodConverterDialog1 d(*form);
    EXPECT_EQ(d.windowTitle(), u8("Конвертор кодов"));
    d.show();
    d.TIP_Edit1->insert(u8("Е"));
    // Е in 1251 is the byte 0xC5, which reads "┼" in 866.
    EXPECT_EQ(d.TIP_Edit2->text(), u8("┼"));
    d.SBOR_Edit1->insert(u8("1а"));
    EXPECT_EQ(d.SBOR_Edit2->text(), CodePage::fromOem(CodePage::toAnsi(u8("1а"))));
    for (QLineEdit* dos : {d.TIP_Edit2, d.SBOR_Edit2, d.TABL_Edit2, d.POZ_Edit2})
        EXPECT_TRUE(dos->isReadOnly());
    EXPECT_EQ(d.DosParts(), d.WinParts());
}

TEST_F(KodConverterDialog, ACodeTurnsIntoItsPartsAndTheFileHoldsThem)
{
    TKodConverterDialog1 d(*form);
    d.KodEdit1->setText(u8("Е01-01-001-01"));
    d.ConvertKod_To_TSTP_Button1->click();
    EXPECT_EQ(d.WinParts(), kE01) << "the stored bytes, read in 1251";
    EXPECT_EQ(d.TIP_Edit2->text(), u8("Е")) << "and in 866";
    EXPECT_EQ(d.DosParts(), kE01);

    const QString path = root + QStringLiteral("/kod.txt");
    int asked = 0;
    d.ChooseFile = [&](QWidget*) {
        ++asked;
        return path;
    };
    d.FileSaveButton1->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readFile(path),
              readFile(testing_support::sourceDir() + QStringLiteral("/tests/tabletools/golden/kod_converter.txt")));

    QFile::remove(path);
    d.ChooseFile = [](QWidget*) { return QString(); };
    d.FileSaveButton1->click();
    EXPECT_FALSE(QFileInfo::exists(path)) << "a cancelled save writes nothing";
}

TEST_F(KodConverterDialog, PartsTypedInWindowsTextGiveTheCode)
{
    TKodConverterDialog1 d(*form);
    d.TIP_Edit1->setText(u8("Е"));
    d.SBOR_Edit1->setText(CodePage::fromAnsi(kE01.sbor));
    d.TABL_Edit1->setText(CodePage::fromAnsi(kE01.tabl));
    d.POZ_Edit1->setText(CodePage::fromAnsi(kE01.poz));
    d.ConvertTSTP_To_Kod_Button1->click();
    EXPECT_EQ(d.KodEdit1->text(), u8("Е01-01-001-01"));
}

TEST_F(KodConverterDialog, ACodeThatDoesNotSplitIsNamedByTheSplitAlone)
{
    TKodConverterDialog1 d(*form);
    d.KodEdit1->setText(QStringLiteral("abc"));
    ui.messages.expect(u8("Код норматива abc задан неправильно!"));
    d.ConvertKod_To_TSTP_Button1->click();
    EXPECT_EQ(ui.messages.shown().size(), 1);
}
