// "Проверить соответствие разряда рабочих и машинистов их коду" on demo base
// G. The base's labour codes carry their grades in tenths ("З1-0035" is grade
// 3.5); the grades stored below are written by hand from those codes.
#include "checks/CheckRazryad.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"
#include "support/TableLayout.h"

#include <QFile>
#include <QHash>

namespace {

using testing_support::RecordingProtocols;

// The text after the last hyphen is trimmed and its leading digits are read as a number of tenths:
// 0035 is 35, so 3.5. A single digit gets no point, so 0001 gives 1 while 0010 gives 1.0. Text
// that does not start with a number, or a code with no hyphen, gives 0 and still counts as
// compared.
TEST(RazryadOfKod, TheNumberAfterTheLastHyphenWithAPointBeforeItsLastDigit)
{
    const struct {
        const char16_t* kod;
        const char16_t* grade;
    } cases[] = {
        {u"З1-0035", u"3.5"}, {u"З1-0010", u"1.0"}, {u"З0-0001", u"1"},  {u"З1.1-2-4", u"4"},
        {u"З1-20", u"2.0"},   {u"З1- 35 ", u"3.5"}, {u"З1-+35", u"3.5"}, {u"З1-4а", u"4"},
        {u"З1-а4", u"0"},     {u"З15", u"0"},       {u"З1-", u"0"},      {u"З1-123", u"12.3"},
    };
    for (const auto& c : cases) {
        // Starts as false so that the check below passes only if OfKod itself sets it; the last
        // case starts from true for the same reason.
        bool compared = false;
        EXPECT_EQ(razryad::OfKod(QString::fromUtf16(c.kod), &compared), QString::fromUtf16(c.grade))
            << QString::fromUtf16(c.kod).toStdString();
        EXPECT_TRUE(compared);
    }
    bool compared = true;
    // A hyphen in first place is not the same as no hyphen: З15 gives 0 and is compared, whereas
    // this code gives an empty grade and is left out of the comparison.
    EXPECT_EQ(razryad::OfKod(QStringLiteral("-35"), &compared), QString());
    EXPECT_FALSE(compared) << "a code that begins with its only hyphen";
}

// Stored trims the blanks and turns a decimal comma into a point. Of the Roman numerals only I, II
// and III become digits; IV comes back as it was, and an empty grade stays empty.
TEST(RazryadStored, CommasAndRomanNumeralsAreRead)
{
    EXPECT_EQ(razryad::Stored(QStringLiteral(" 3,5 ")), QStringLiteral("3.5"));
    EXPECT_EQ(razryad::Stored(QStringLiteral("I")), QStringLiteral("1"));
    EXPECT_EQ(razryad::Stored(QStringLiteral("II")), QStringLiteral("2"));
    EXPECT_EQ(razryad::Stored(QStringLiteral("III")), QStringLiteral("3"));
    EXPECT_EQ(razryad::Stored(QStringLiteral("IV")), QStringLiteral("IV"));
    EXPECT_EQ(razryad::Stored(QString()), QString());
}

class Razryad : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // Planted faults are switched off before the base is opened, so that the mismatches a test
        // sees come from the grades it stores itself.
        options.plantFaults = false;
        open('G');
    }
    // RAZRYAD of every labour resource by its code; codes not given keep
    // their (empty) grade.
    void store(const QHash<QString, QString>& grades)
    {
        dbf::Table t;
        const QString path = root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_l.dbf");
        t.SetDatabaseName(QFileInfo(path).absolutePath());
        t.SetTableName(QFileInfo(path).fileName());
        t.Open();
        int written = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            // Each part is padded or cut to a fixed width, which makes the key exactly 1 + 3 + 3 +
            // 3 = 10 characters. Without the padding, short values would run together and the key
            // would not equal the planned position's.
            const auto part = [&t](const char* name, int width) {
                return t.FieldByName(name).AsString().leftJustified(width, ' ', true);
            };
            const QByteArray key = part("TIP", 1) + part("SBOR", 3) + part("TABL", 3) + part("POZ", 3);
            // The table record is tied to its code through the plan: the key finds the position,
            // and the kind 'l' keeps out other resources that might share it.
            for (const basegen::Position& p : plan.positions)
                if (p.priceKind == 'l' && p.key == key && grades.contains(p.code)) {
                    t.Edit();
                    t.FieldByName("RAZRYAD").SetAsText(grades.value(p.code));
                    t.Post();
                    ++written;
                }
        }
        t.Close();
        // A code found nowhere leaves the count short and one found twice pushes it over, so a
        // misspelt code cannot pass unnoticed. The assertion leaves only this helper; the calling
        // test goes on.
        ASSERT_EQ(written, grades.size());
    }
    // Every grade as its code says, З1-0035 as given, and З1000-0001 with a
    // grade it does not carry (never compared).
    void storeSound(const QString& of35)
    {
        // The spellings are mixed on purpose of coverage: comma, point, Roman numeral and whole
        // number must all equal the code's grade. З1-0010 reads as 1.0 and is stored as 1, so the
        // two have to agree as numbers, not as texts.
        store({{QStringLiteral("З0-0001"), QStringLiteral("1")},
               {QStringLiteral("З1-0010"), QStringLiteral("1")},
               {QStringLiteral("З1-0015"), QStringLiteral("1,5")},
               {QStringLiteral("З1-0020"), QStringLiteral("II")},
               {QStringLiteral("З1-0025"), QStringLiteral("2.5")},
               {QStringLiteral("З1-0030"), QStringLiteral("3,0")},
               {QStringLiteral("З1-0035"), of35},
               {QStringLiteral("З1-0040"), QStringLiteral("4")},
               {QStringLiteral("З1-0045"), QStringLiteral("4,5")},
               {QStringLiteral("З1-0050"), QStringLiteral("5")},
               {QStringLiteral("З1-0055"), QStringLiteral("5.5")},
               {QStringLiteral("З1-0060"), QStringLiteral("6")},
               {QStringLiteral("З1000-0001"), QStringLiteral("9")},
               {QStringLiteral("З1000-0030"), QStringLiteral("III")},
               {QStringLiteral("З1000-0040"), QStringLiteral("4")},
               {QStringLiteral("З1000-0050"), QStringLiteral("5,0")},
               {QStringLiteral("З1000-0060"), QStringLiteral("6")}});
    }
    QString path() const
    {
        // The folder is joined without a separator, so ProgramFolder has to end in one.
        return part<MainWindowState>().ProgramFolder + QStringLiteral("Kalmora/protocol_razryad.txt");
    }
    QByteArray bytes() const
    {
        QFile file(path());
        // A file that does not open gives empty bytes, which no expected protocol equals, since
        // each begins with the heading.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RecordingProtocols protocols;
};

const QString kRazryadHeading =
    QStringLiteral("Протокол проверки соответствия разряда рабочих и машинистов их коду.\r\n\r\n");

TEST_F(Razryad, GradesAsTheirCodesSayGiveThePlainSuccessBox)
{
    // One base serves all the passes: storeSound overwrites the same seventeen grades each time,
    // and only the spelling of 3.5 changes.
    for (const QString& of35 : {QStringLiteral("3,5"), QStringLiteral("3.5"), QStringLiteral(" 3,50")}) {
        storeSound(of35);
        ui.messages.expect(QStringLiteral("Проверка успешно закончена."));
        EXPECT_EQ(CheckRazryad(*form, &protocols), CheckEngine::Outcome::Success) << of35.toStdString();
        // A successful run writes the protocol too, with the heading alone, but does not show it
        // to the user.
        EXPECT_EQ(bytes(), CodePage::toAnsi(kRazryadHeading));
    }
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0) << "not the check page's success note";
}

// The message prints the stored grade after it has been read, so III appears as 3. Text that is no
// number appears as it is, and an empty grade leaves two blanks in a row.
TEST_F(Razryad, AGradeTheCodeDoesNotCarryIsReported)
{
    const struct {
        const char16_t* of35;
        const char16_t* line;
    } cases[] = {
        {u"III", u"1: Код З1-0035. Разряд 3.5 в коде не соответствует разряду 3 в НБ"},
        {u"3", u"1: Код З1-0035. Разряд 3.5 в коде не соответствует разряду 3 в НБ"},
        {u"abc", u"1: Код З1-0035. Разряд 3.5 в коде не соответствует разряду abc в НБ"},
        {u"", u"1: Код З1-0035. Разряд 3.5 в коде не соответствует разряду  в НБ"},
    };
    for (const auto& c : cases) {
        storeSound(QString::fromUtf16(c.of35));
        EXPECT_EQ(CheckRazryad(*form, &protocols), CheckEngine::Outcome::Text);
        // The whole file is compared, which also proves that the other sixteen codes gave no line
        // and that the numbering starts again at 1 in each run.
        EXPECT_EQ(bytes(), CodePage::toAnsi(kRazryadHeading + QString::fromUtf16(c.line) + QStringLiteral("\r\n")));
    }
    EXPECT_EQ(protocols.shown, QStringList(4, path()));
}

TEST_F(Razryad, BlankGradesAreReportedForEachCodeButTheRate)
{
    // RAZRYAD blanked everywhere: it reads as 0, so only З1000-0001 (never
    // compared) gives no line; the other sixteen follow the file's order.
    QHash<QString, QString> blank;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'l')
            blank.insert(p.code, QString());
    ASSERT_EQ(blank.size(), 17);
    store(blank);
    EXPECT_EQ(CheckRazryad(*form, &protocols), CheckEngine::Outcome::Text);
    const QStringList lines = CodePage::fromAnsi(bytes()).split(QStringLiteral("\r\n"));
    // Splitting at the line ends gives the heading and the blank line after it, sixteen report
    // lines, and an empty last part after the final line end. Report line n is therefore lines[n +
    // 1].
    ASSERT_EQ(lines.size(), 2 + 16 + 1);
    EXPECT_EQ(lines[2], QStringLiteral("1: Код З0-0001. Разряд 1 в коде не соответствует разряду  в НБ"));
    EXPECT_EQ(lines[17], QStringLiteral("16: Код З1000-0060. Разряд 6.0 в коде не соответствует разряду  в НБ"));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("З1000-0001")));
}

// This fixture does not open the base in SetUp, because the test has to change the table between
// making the base and opening it.
class RazryadField : public testing_support::DemoBaseFixture {};

TEST_F(RazryadField, ABaseWithoutItGetsTheWarningAndNoProtocol)
{
    make('G');
    const QString path = root + QStringLiteral("/NB/DEMO_G/ZEN/z_poz_l.dbf");
    // The field has to go before openCollection, so that the collection is opened on a table that
    // already lacks it.
    testing_support::dropField(path, QStringLiteral("RAZRYAD"));
    openCollection(0);
    ui.messages.expect(QStringLiteral("Проверка невозможна, в базе отсутствует поле \"RAZRYAD\"!"));
    RecordingProtocols protocols;
    EXPECT_EQ(CheckRazryad(*form, &protocols), CheckEngine::Outcome::Failed);
    // The missing field ends the check before the protocol is created, so not even the heading is
    // written.
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProgramFolder + QStringLiteral("Kalmora/protocol_razryad.txt")));
    EXPECT_TRUE(protocols.shown.isEmpty());
}

} // namespace
