#include "desk/ui/ServiceDialogs.h"
#include "desk/ui/SnowFrame.h"
#include "desk/ui/TCalculatorDialog1.h"
#include "desk/ui/TCalendarDialog1.h"
#include "desk/ui/TSysInfoDialog1.h"
#include "desk/ui/WSnowWindow.h"

#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/TestUiWidgets.h"
#include "tools/MediaFiles.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace testing_support;

namespace {

TEST(TSysInfoDialog1, FiguresInTheSelectedUnit)
{
    ScopedScriptedUi ui;
    TSysInfoDialog1 dialog("/prog/", nullptr,
                           {[] {
                                return sysinfo::Memory{2147483648LL, 42};
                            },
                            [] {
                                return sysinfo::Disk{"/data", 10LL * 1073741824, 1610612736LL, true};
                            }});
    EXPECT_EQ(dialog.windowTitle(), "Системная информация");
    EXPECT_TRUE(dialog.RadioButton3->isChecked()) << "Мбайт at first";
    dialog.FormActivate();
    EXPECT_EQ(dialog.Labels[0]->text(), "Физическая память доступная Windows:  2 048  Мбайт");
    EXPECT_EQ(dialog.Labels[1]->text(), "Используется памяти:  42 %");
    EXPECT_EQ(dialog.Labels[2]->text(), "Всего места на диске /data:  10 240  Мбайт");
    EXPECT_EQ(dialog.Labels[3]->text(), "Свободно на диске /data:  1 536  Мбайт");
    QTest::mouseClick(dialog.RadioButton4, Qt::LeftButton);
    EXPECT_EQ(dialog.Labels[0]->text(), "Физическая память доступная Windows:  2  Гбайт");
    EXPECT_EQ(dialog.Labels[3]->text(), "Свободно на диске /data:  1  Гбайт");
}

TEST(TSysInfoDialog1, AnUnreadableDiskShowsZeroAfterABox)
{
    ScopedScriptedUi ui;
    ui.messages.expect("Ошибка при чтении диска /net/share: !");
    TSysInfoDialog1 dialog("/prog/", nullptr,
                           {[] {
                                return sysinfo::Memory{1048576, 1};
                            },
                            [] {
                                return sysinfo::Disk{"/net/share", 5, 5, false};
                            }});
    dialog.FormActivate();
    EXPECT_EQ(dialog.Labels[2]->text(), "Всего места на диске /net/share:    Мбайт");
    EXPECT_EQ(ui.messages.shown().at(0).caption, "Системная информация");
}

struct Calculator : ::testing::Test {
    Calculator() { QDir().mkpath(dir.file("Kalmora")); }
    TempDir dir;
    ScopedScriptedWidgets ui;
    QString folder = dir.path() + "/";
};

TEST_F(Calculator, EvaluatesWhatIsTypedAndKeepsItsMemory)
{
    TCalculatorDialog1 dialog(folder);
    dialog.FormActivate();
    EXPECT_FALSE(dialog.RunButton1->isEnabled()) << "no expression yet";
    QTest::keyClicks(dialog.ComboBox1->lineEdit(), "2+2a*2");
    EXPECT_EQ(dialog.ComboBox1->currentText(), "2+2*2") << "letters are not taken";
    EXPECT_TRUE(dialog.RunButton1->isEnabled());
    QTest::mouseClick(dialog.RunButton1, Qt::LeftButton);
    EXPECT_EQ(dialog.Panel1->text(), "6");
    EXPECT_EQ(dialog.ComboBox1->findText("2+2*2"), 0) << "in the history";

    EXPECT_FALSE(dialog.SBMemoRead1->isEnabled());
    QTest::mouseClick(dialog.SBMemoWrite1, Qt::LeftButton);
    EXPECT_EQ(dialog.Panel2->text(), "M");
    EXPECT_EQ(dialog.Panel2->toolTip(), "6");
    QTest::mouseClick(dialog.SpeedButton19, Qt::LeftButton); // C
    EXPECT_EQ(dialog.ComboBox1->currentText(), "");
    QTest::mouseClick(dialog.findChild<QToolButton*>("SpeedButton8"), Qt::LeftButton);  // 2
    QTest::mouseClick(dialog.findChild<QToolButton*>("SpeedButton22"), Qt::LeftButton); // ^
    QTest::mouseClick(dialog.SBMemoRead1, Qt::LeftButton);
    EXPECT_EQ(dialog.ComboBox1->currentText(), "2^6");
    dialog.ComboBox1->lineEdit()->setCursorPosition(1);
    QTest::mouseClick(dialog.SpeedButton20, Qt::LeftButton); // <-
    EXPECT_EQ(dialog.ComboBox1->currentText(), "2^") << "the last character, wherever the caret";
    QTest::mouseClick(dialog.SBMemoClear1, Qt::LeftButton);
    EXPECT_EQ(dialog.Panel2->text(), "");
    EXPECT_FALSE(dialog.SBMemoRead1->isEnabled());
}

TEST_F(Calculator, AnErrorIsShownWithItsPlaceSelectedAndAcceptingWaitsForAResult)
{
    TCalculatorDialog1 dialog(folder);
    dialog.FormActivate();
    dialog.ComboBox1->setEditText("2*(3+4");
    dialog.show();
    ui.messages.expect("");
    EXPECT_FALSE(dialog.Calculate());
    EXPECT_EQ(ui.messages.shown().at(0).caption, "Строковый калькулятор");
    EXPECT_TRUE(dialog.ComboBox1->lineEdit()->hasSelectedText());

    ui.messages.expect("");
    QTest::keyClick(&dialog, Qt::Key_F5);
    EXPECT_TRUE(dialog.isVisible()) << "F5 with a wrong expression stays";
    dialog.ComboBox1->setEditText("2^10");
    QTest::keyClick(&dialog, Qt::Key_F5);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Panel1->text(), "1024");
}

TEST_F(Calculator, SavedFormulasAreListedByTheNextOpening)
{
    {
        TCalculatorDialog1 dialog(folder);
        dialog.FormActivate();
        dialog.ComboBox1->setEditText("1+(2*3)");
        ui.messages.expect("Сохранить формулу в файле?", ui::MsgResult::Yes);
        QTest::mouseClick(dialog.SaveButton1, Qt::LeftButton);
        EXPECT_FALSE(dialog.SaveButton1->isEnabled()) << "until the next change";
        dialog.ComboBox1->setEditText("5-1");
        EXPECT_TRUE(dialog.SaveButton1->isEnabled());
        ui.messages.expect("Сохранить формулу в файле?", ui::MsgResult::No);
        QTest::mouseClick(dialog.SaveButton1, Qt::LeftButton);
    }
    EXPECT_EQ(readFile(folder + "Kalmora/calc.cfg"), "1+(2*3)\r\n");
    TCalculatorDialog1 next(folder);
    ASSERT_EQ(next.ComboBox1->count(), 1);
    EXPECT_EQ(next.ComboBox1->itemText(0), "1+(2*3)");
}

TEST_F(Calculator, OpensEmptyWithTheFormulasOfTheProgramFolder)
{
    ASSERT_TRUE(writeFile(folder + "Kalmora/calc.cfg", "7*6\r\n"));
    TForm1Ptr madeForm = MakeTForm1(folder);
    TForm1& form = *madeForm;
    ServiceDialogs service(form, nullptr);
    ui.dialogs.expect("TCalculatorDialog1", [](QDialog& d) {
        auto& calc = static_cast<TCalculatorDialog1&>(d);
        EXPECT_EQ(calc.ComboBox1->currentText(), "");
        EXPECT_EQ(calc.ComboBox1->findText("7*6"), 0);
        EXPECT_FALSE(calc.OkButton1->isEnabled());
        d.reject();
        return d.result();
    });
    service.runCalculatorDialog();
    EXPECT_EQ(ui.dialogs.pending(), 0);
}

TEST(TCalendarDialog1, TodayAndARunningClock)
{
    const QDateTime now(QDate(2024, 4, 2), QTime(13, 45, 10));
    TCalendarDialog1 dialog(nullptr, [now] { return now; });
    EXPECT_FALSE(dialog.Timer1.isActive());
    dialog.FormActivate();
    EXPECT_TRUE(dialog.Timer1.isActive());
    EXPECT_EQ(dialog.Timer1.interval(), 1000);
    EXPECT_EQ(dialog.MonthCalendar1->selectedDate(), now.date());
    EXPECT_TRUE(dialog.Panel1->text().contains("13")) << dialog.Panel1->text().toStdString();
    EXPECT_TRUE(dialog.Panel1->text().contains("45"));
    dialog.FormClose();
    EXPECT_FALSE(dialog.Timer1.isActive());
}

TEST(SnowFrame, WhitePixelsTakeTheColourAndTheEdgesCut)
{
    QImage screen(8, 6, QImage::Format_RGB32);
    screen.fill(QColor(10, 20, 30));
    QImage mask(3, 3, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixel(1, 0, 0xFFFFFFFF);
    mask.setPixel(0, 1, 0xFFFFFFFF);
    mask.setPixel(1, 1, 0xFFFFFFFF);
    mask.setPixel(2, 1, 0xFFFFFFFF);
    mask.setPixel(1, 2, 0xFFFFFFFF);
    SnowFrame frame;
    ASSERT_TRUE(frame.SetSnapshot(screen));
    ASSERT_TRUE(frame.SetPicture(mask, 0xF15636));
    EXPECT_EQ(frame.PictureSize(), QSize(3, 3));
    const QPoint particles[] = {{-1, -1}, {6, 4}, {2, -3}, {3, 2}};
    frame.Compose(particles, 4);
    const QImage& f = frame.Frame();
    const QRgb colour = qRgb(241, 86, 54);
    const QRgb back = qRgb(10, 20, 30);
    // A cross centred at (0, 0) cut by the corner, one at (7, 5) cut by the other.
    EXPECT_EQ(f.pixel(0, 0), colour);
    EXPECT_EQ(f.pixel(1, 0), colour);
    EXPECT_EQ(f.pixel(0, 1), colour);
    EXPECT_EQ(f.pixel(1, 1), back);
    EXPECT_EQ(f.pixel(7, 5), colour);
    EXPECT_EQ(f.pixel(6, 5), colour);
    EXPECT_EQ(f.pixel(7, 4), colour);
    EXPECT_EQ(f.pixel(6, 4), back) << "black parts let the screen through";
    EXPECT_EQ(f.pixel(4, 3), colour) << "(3, 2) drawn whole";
    EXPECT_EQ(f.pixel(3, 2), back);
    EXPECT_EQ(f.pixel(2, 0), back) << "(2, -3) lies wholly above";

    // The next frame starts from the snapshot again.
    const QPoint none[] = {{-10, -10}};
    frame.Compose(none, 1);
    EXPECT_EQ(frame.Frame().pixel(0, 0), back);
}

TEST(SnowFrame, ThePicturesOfTheBuildAreOneBitMasks)
{
    for (const QString& name : media::SeasonPictureNames()) {
        const QImage image = QImage::fromData(media::SeasonPicture(name), "BMP");
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.depth(), 1) << name.toStdString();
        SnowFrame frame;
        EXPECT_TRUE(frame.SetPicture(image, 0x86D2E6));
        EXPECT_EQ(frame.PictureSize(), QSize(32, 32));
        int white = 0;
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                white += qGray(rgb.pixel(x, y)) > 127;
        EXPECT_GT(white, 50) << name.toStdString();
        EXPECT_LT(white, 1000) << name.toStdString();
    }
}

TEST(WSnowWindow, NothingIsDrawnWhereTheScreenCannotBeRead)
{
    WSnowWindow window;
    QSize size;
    EXPECT_FALSE(window.GrabScreen(size)) << "the offscreen platform";
    const SnowInput input = ReadDesktopInput();
    EXPECT_FALSE(input.anyDown);
}

} // namespace
