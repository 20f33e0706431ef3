// The window "Загрузить расценку из Excel" driven as a person drives it: a
// two-sheet .xlsx chosen through the file choice, shown in the workbook
// window, read into the list and handed over; the workbook left unwritten;
// a cancelled choice, a file that does not open, and a workbook window
// closed before the reading, which leaves the rate unread.
#include "whereused/ui/TNormForDornelForm.h"

#include "platform/ui/DialogRunner.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFile.h"
#include "priceimport/ui/TOleContainerForm.h"

#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// SetUp writes a small workbook into a temporary directory and installs scripted dialogs, so a
// test answers the file choice without a person. A test queues its answer with choose(), then
// clicks the form's own buttons. The answer must be queued before OpenButton is clicked, because
// the file choice runs within that click. What was read is seen through GetNorm(), the list box
// and whether SaveButton is enabled.
class NormForDornelForm : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ui::installDialogs(&dialogs);
        // Sheet 1: the table (in capitals) and the composition; sheet 2 the
        // rate, its unit and two resource lines.
        workbook::Workbook book;
        workbook::Sheet& first = book.addSheet(QStringLiteral("Таблица"));
        first.setText(1, 1, QStringLiteral("ТАБЛИЦА 01-02-003"));
        first.setText(1, 3, QStringLiteral("Разработка грунта"));
        first.setText(2, 1, QStringLiteral("Состав работ"));
        first.setText(2, 2, QStringLiteral("01. Разработка"));
        // Cell 1 stays empty here: the row still belongs to the composition begun in row 2, and
        // its cell 2 becomes the second line.
        first.setText(3, 2, QStringLiteral("02. Погрузка"));
        workbook::Sheet& second = book.addSheet(QStringLiteral("Расценка"));
        second.setText(1, 1, QStringLiteral("У01-02-003-01"));
        second.setText(1, 2, QStringLiteral("Разработка грунта I группы"));
        second.setText(2, 1, QStringLiteral("Измеритель"));
        second.setText(2, 2, QStringLiteral("100 м3"));
        // Rows 4 and 5 count as resource lines because they stand below this heading.
        second.setText(3, 1, QStringLiteral("Код ресурса"));
        second.setText(4, 1, QStringLiteral("1"));
        second.setText(4, 2, QStringLiteral("Затраты труда"));
        // Cell 3 of this row is left unset, so the shown line has an empty unit. The amounts are
        // texts, "12,5" with a comma and "1.1" with a point, and both must come out as written.
        second.setText(4, 4, QStringLiteral("12,5"));
        second.setText(5, 1, QStringLiteral("91-01-001"));
        second.setText(5, 2, QStringLiteral("Экскаватор"));
        second.setText(5, 3, QStringLiteral("маш.-ч"));
        second.setText(5, 4, QStringLiteral("1.1"));
        path = dir.filePath(QStringLiteral("rate.xlsx"));
        workbook::writeXlsx(book, path);
    }
    // The dialogs were installed by pointer to a fixture member, so the pointer is taken back
    // before that member is destroyed.
    void TearDown() override { ui::installDialogs(nullptr); }

    void choose(const QString& file, bool ok = true)
    {
        // The handler runs later, when the dialog is opened, so it captures the path and the
        // answer by value. The cast is unchecked: the name must belong to a QFileDialog.
        dialogs.expect(QStringLiteral("OpenDialog"), [file, ok](QDialog& d) {
            auto& f = static_cast<QFileDialog&>(d);
            EXPECT_EQ(f.nameFilters(),
                      (QStringList{QStringLiteral("Excel (*.xlsx)"), QStringLiteral("Excel 1997 (*.xls)"),
                                   QStringLiteral("Все файлы (*)")}));
            // The file is selected even when the answer is a refusal, so a cancelled choice shows
            // that the dialog's result decides and not the selected name.
            f.selectFile(file);
            return int(ok ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    static QStringList lines(const QListWidget& list)
    {
        QStringList out;
        for (int i = 0; i < list.count(); ++i)
            out << list.item(i)->text();
        return out;
    }

    // The directory is deleted with the fixture, so the workbook path holds for one test only.
    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    QString path;
};

TEST_F(NormForDornelForm, AWorkbookOpenedReadShownAndHandedOver)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are taken before the form touches the file, for the comparison at the end.
    const QByteArray before = file.readAll();
    file.close();

    TNormForDornelForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Загрузить расценку из Excel"));
    form.ReadButton->click(); // nothing open: nothing happens
    EXPECT_EQ(form.GetNorm(), nullptr);
    choose(path);
    form.OpenButton->click();
    // Nothing pending proves that the click really ran the queued choice.
    EXPECT_EQ(dialogs.pending(), 0);
    ASSERT_NE(form.WorkbookWindow(), nullptr);
    EXPECT_TRUE(form.WorkbookWindow()->isVisible()) << "the workbook is shown beside the reader";
    EXPECT_FALSE(form.SaveButton->isEnabled());
    // No QDialog code is -1, so this value means that finished has not been emitted yet.
    int result = -1;
    QObject::connect(&form, &QDialog::finished, [&result](int r) { result = r; });
    // The handler is called directly because click() on a disabled button does nothing and would
    // not reach it.
    form.SaveButtonClick();
    EXPECT_EQ(result, -1) << "nothing read: the window stays";

    form.ReadButton->click();
    EXPECT_TRUE(form.SaveButton->isEnabled());
    const TNormForDornelForm::CsNorm* norm = form.GetNorm();
    ASSERT_NE(norm, nullptr);
    EXPECT_EQ(norm->tableCode, QStringLiteral("01-02-003"));
    EXPECT_EQ(norm->rateCode, QStringLiteral("У01-02-003-01"));
    // Fields are joined by five blanks and an empty field shows as one blank, so the labour row
    // without a unit has 5 + 1 + 5 = 11 blanks before its amount.
    EXPECT_EQ(lines(*form.ListBox),
              (QStringList{
                  QStringLiteral("Таблица: 01-02-003     Разработка грунта"),
                  QStringLiteral("Расценка: У01-02-003-01     Разработка грунта I группы     100 м3"),
                  QStringLiteral("Состав работ:"),
                  QStringLiteral("01. Разработка"),
                  QStringLiteral("02. Погрузка"),
                  QStringLiteral("Ресурсная часть:"),
                  QStringLiteral("1     Затраты труда") + QString(11, u' ') + QStringLiteral("12,5"),
                  QStringLiteral("91-01-001     Экскаватор     маш.-ч     1.1"),
              }));

    // "Сохранить" closes the window with the rate.
    form.SaveButton->click();
    EXPECT_EQ(result, int(QDialog::Accepted));
    form.WorkbookWindow()->close();
    // Read again only after the workbook window has closed, so that a write made on closing would
    // show as well.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the workbook is never written";
}

TEST_F(NormForDornelForm, ACancelledChoiceOrAFileThatDoesNotOpenReadsNothing)
{
    TNormForDornelForm form;
    choose(path, false);
    form.OpenButton->click();
    EXPECT_EQ(form.WorkbookWindow(), nullptr);

    // The name fits the first filter but the content is plain text, so it is the opening that
    // fails and not the choice.
    const QString notABook = dir.filePath(QStringLiteral("plain.xlsx"));
    QFile junk(notABook);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    choose(notABook);
    form.OpenButton->click();
    // Reading is tried after the failed opening too: it must find no workbook, and leave the list
    // empty and the rate null.
    form.ReadButton->click();
    EXPECT_EQ(form.GetNorm(), nullptr);
    EXPECT_FALSE(form.SaveButton->isEnabled());
    EXPECT_EQ(form.ListBox->count(), 0);
}

// The rate read stays until the next reading, a new workbook opened or not;
// a workbook window closed before the reading reads nothing, and a reader
// that never read hands nothing over.
TEST_F(NormForDornelForm, AClosedWorkbookWindowLeavesTheRateUnread)
{
    {
        // This form has its own scope because the second half needs one that has already read a
        // rate, while here GetNorm() must still be null.
        TNormForDornelForm form;
        choose(path);
        form.OpenButton->click();
        ASSERT_NE(form.WorkbookWindow(), nullptr);
        form.WorkbookWindow()->close();
        form.ReadButton->click();
        EXPECT_EQ(form.GetNorm(), nullptr);
        EXPECT_FALSE(form.SaveButton->isEnabled());
    }
    TNormForDornelForm form;
    choose(path);
    form.OpenButton->click();
    form.ReadButton->click();
    ASSERT_NE(form.GetNorm(), nullptr);
    choose(path);
    form.OpenButton->click();
    // Opening another workbook disables handing over at once, although the earlier rate is still
    // held.
    EXPECT_FALSE(form.SaveButton->isEnabled());
    form.WorkbookWindow()->close();
    form.ReadButton->click();
    ASSERT_NE(form.GetNorm(), nullptr) << "the rate read before is kept";
    EXPECT_EQ(form.GetNorm()->rateCode, QStringLiteral("У01-02-003-01"));
}

} // namespace
