// Every number box of the dialogs driven with the same typed texts, one row a
// box: what the dialog hands on or stores for each text, or its refusal in
// the position editor's words (or by its own rule, for a number it does not
// take) with the value it had kept. A dialog that declares a number box
// (numberbox::Declare) must have its rows here (or, when it needs a whole
// base, be named with the test that drives its boxes).

#include "attributes/TJobTime.h"
#include "attributes/ui/TJobTimeDialog1.h"
#include "attributes/ui/TProfessiaDialog1.h"
#include "calculation/ui/TCalcParamDialog1.h"
#include "collections/ui/TOglavlenieDialog1.h"
#include "comparison/ui/TCompareParametersResursTwoNBDialog1.h"
#include "core/SchemaTags.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "core/ui/NumberBox.h"
#include "correspondence/UnitMatch.h"
#include "correspondence/ui/TSootResursDialog1.h"
#include "editor/ui/TInputProcentNRSPDialog1.h"
#include "edits/ui/TDopParametersDialog1.h"
#include "ground/StateParts.h"
#include "indices/IndexFileFields.h"
#include "indices/ui/TCompareFileIndexsesDialog1.h"
#include "indices/ui/TIndexCalcParamDialog1.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "pricechecks/ui/TSelectVidCenaDialog1.h"
#include "regions/ui/TMakeNameKodRayonDialog1.h"
#include "regions/ui/TSelectDiapasonNBDialog1.h"
#include "reports/collections/ui/TParametersForModuleB8Dialog1.h"
#include "reports/pricelists/VyborkaResursSettings.h"
#include "reports/pricelists/ui/TVyborkaResursDialog1.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"
#include "transport/ui/TTransportCalcSettingDialog1.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace testing_support;

namespace {

enum Typed { Letters, Comma, Exponent, MinusZero, Empty, TypedCount };
const std::array<const char*, TypedCount> kTyped = {"abc", "1,5", "1e3", "-0", ""};
constexpr const char* Refused = nullptr;
// Taken as a number and refused by the dialog's own rule (NumberField::own).
const char* const OwnRule = "<own rule>";

class NumberBoxes;

struct NumberField {
    const char* dialog; // its class
    const char* box;    // the box's object name
    const char* field;  // the name the refusal gives
    const char* kept;   // the value before the text is typed
    // What the dialog makes of "abc", "1,5", "1e3", "-0" and "": the value
    // handed on or stored, or Refused.
    std::array<const char*, TypedCount> readings;
    // Types the text into the box and presses "Принять"; the value handed on
    // or stored afterwards (the kept one when nothing was).
    std::function<QString(NumberBoxes&, const QString& typed)> drive;
    // The dialog's own refusal of a number it does not take (OwnRule).
    const char* own = nullptr;
};

class NumberBoxes : public ::testing::Test {
protected:
    static void SetUpTestSuite() { installSchemaTagProvider(); }

    void SetUp() override
    {
        root = dir.path();
        StoredPath::setDefaultDriveRoot(root);
        TCommonDLL::SetProgramDir(root + QStringLiteral("/bin"));
        basegen::writeTemplates(root + QStringLiteral("/bin"));
        form = MakeTForm1(root + QStringLiteral("/bin"));
        crews = root + QStringLiteral("/NB/Zveno/");
    }
    void TearDown() override
    {
        form.reset();
        StoredPath::clearDriveMap();
        TCommonDLL::SetProgramDir(QString());
    }

public:
    // Types `typed` into the box named `box` of `dialog` and notes the
    // dialog's declared boxes.
    void type(QDialog& dialog, const char* box, const QString& typed)
    {
        for (QLineEdit* b : numberbox::Boxes(&dialog))
            declared.insert(QString::fromLatin1(dialog.metaObject()->className()) + u'.' + b->objectName());
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(box));
        ASSERT_TRUE(edit) << box;
        edit->setText(typed);
    }

    // The final duration of the position in Job_time.dbf.
    QString storedAllTime()
    {
        WDbfFile::TablePtr t =
            TJobTime::OpenTable(crews, schema::TableId::JobTime, QString::fromLatin1(TJobTime::kJobTimeTag));
        if (!t || !TJobTime::FindJobTime(*t, position))
            return QStringLiteral("<none>");
        const QString value = QString::fromLatin1(t->FieldByName("ALL_TIME").AsString()).trimmed();
        WDbfFile().Close(t);
        return value;
    }

    TempDir dir;
    QString root, crews;
    TForm1Ptr form;
    ScopedScriptedWidgets widgets;
    const PositionKey position{"1", "01 ", "001", "001"};
    QSet<QString> declared;
};

QString jobTime(NumberBoxes& f, const QString& typed)
{
    TJobTimeDialog1 d(*f.form);
    d.SetNorma(QStringLiteral("Е01-01-001-01"), f.position, f.crews, 10);
    d.FormActivate();
    f.type(d, "AllTimeEdit1", typed);
    d.OkButton1->click();
    return f.storedAllTime();
}

QString calcPrecision(NumberBoxes& f, const QString& typed)
{
    TCalcParamDialog1 d;
    d.SetParams(0, true, 0.5, false, QStringLiteral("руб."), false);
    f.type(d, "OkruglValueEdit1", typed);
    d.OkButton1->click();
    if (d.result() != QDialog::Accepted)
        return QStringLiteral("0.5");
    int variant = 0;
    long double precision = -1;
    bool oborud = false, hi = false;
    d.GetParams(variant, precision, oborud, hi);
    return WString::FloatToStr(precision);
}

// The crew member's count or share; the other box holds "2".
QString profession(NumberBoxes& f, const char* box, const QString& typed)
{
    TProfessiaDialog1 d(*f.form);
    d.SetParams(f.crews, "001", QStringLiteral("2"), 6, QStringLiteral("2"), 6);
    d.FormActivate();
    f.type(d, box, typed);
    d.OkButton1Click();
    if (d.result() != QDialog::Accepted)
        return QStringLiteral("2");
    QByteArray id;
    QString kol, udelVes;
    d.GetParams(id, kol, udelVes);
    return QLatin1String(box) == u"KolEdit1" ? kol : udelVes;
}

QString reserveLines(NumberBoxes& f, const QString& typed)
{
    TOglavlenieDialog1 d;
    TSelectSbornikIDOps::OglavlParams p;
    p.ReserveLines = 3;
    p.Vid = 'S';
    d.SetParams(p);
    f.type(d, "RazryvTTEdit1", typed);
    d.OkButton1->click();
    return d.result() == QDialog::Accepted ? QString::number(d.GetParams().ReserveLines) : QStringLiteral("3");
}

QString priceIndex(NumberBoxes& f, const QString& typed)
{
    TSelectDiapasonNBDialog1 d({});
    PriceCommandsDialogPort::Diapason p;
    p.index = QStringLiteral("1.2");
    d.SetParams(p);
    f.type(d, "IndexEdit1", typed);
    d.OkButton1Click();
    return d.result() == QDialog::Accepted ? d.GetParams().index : QStringLiteral("1.2");
}

// A coefficient of the index calculation's parameters, each box in use; the
// others hold "2".
QString indexKoeff(NumberBoxes& f, const char* box, QString CalcTekIndexSettings::*field, const QString& typed)
{
    CalcTekIndexSettings p;
    p.UseEdKoeffZP = p.bUseEdKoeffZPOnlyPriOtklonenii = true;
    for (QString CalcTekIndexSettings::*k :
         {&CalcTekIndexSettings::EdKoeffZP, &CalcTekIndexSettings::aEdKoeffZPOtklonenie,
          &CalcTekIndexSettings::aKoeffNRBase, &CalcTekIndexSettings::aKoeffNRTek, &CalcTekIndexSettings::aKoeffSPBase,
          &CalcTekIndexSettings::aKoeffSPTek})
        p.*k = QStringLiteral("2");
    TIndexCalcParamDialog1 d;
    d.SetParams(p, QStringLiteral("G"));
    f.type(d, box, typed);
    d.OkButton1Click();
    return d.result() == QDialog::Accepted ? d.GetParams().*field : QStringLiteral("2");
}

NumberField indexRow(const char* box, const char* field, QString CalcTekIndexSettings::*member)
{
    // An empty coefficient is 0.
    return {"TIndexCalcParamDialog1",
            box,
            field,
            "2",
            {Refused, "1.5", Refused, "0", ""},
            [box, member](NumberBoxes& f, const QString& t) { return indexKoeff(f, box, member, t); }};
}

// The tolerance of the comparison of two index files (two files of the
// compared fields chosen).
QString comparePercent(NumberBoxes& f, const QString& typed)
{
    CompareFileIndexsesParams p;
    for (QString* file : {&p.SourceFile, &p.EtalonFile}) {
        *file = f.root + (file == &p.SourceFile ? QStringLiteral("/source.dbf") : QStringLiteral("/etalon.dbf"));
        QList<dbf::FieldDef> fields;
        for (const QString& name : indices::CompareFields())
            fields.append({name, 'C', 10});
        if (!QFileInfo::exists(*file))
            dbf::createTable(*file, fields);
    }
    p.Procent = QStringLiteral("5");
    TCompareFileIndexsesDialog1 d;
    d.SetParams(p);
    f.type(d, "ProcentCenaEdit1", typed);
    d.OkButton1Click();
    return d.result() == QDialog::Accepted ? d.GetParams().Procent : QStringLiteral("5");
}

// A threshold of the resource selection, both in use; the other holds "2".
// The settings file keeps what "Выборка" wrote: the text as typed, trimmed.
QString selectionThreshold(NumberBoxes& f, const char* box, QString VyborkaResursSettings::*value, const QString& typed)
{
    const QString ini = f.root + QStringLiteral("/vyborka.ini");
    TVyborkaResursDialog1 d;
    d.SetParams(ini, QStringLiteral("Е01-01-001-01"), f.root, true, true);
    d.FormActivate();
    d.UseUdelVesCheckBox1->setChecked(true);
    d.OtklonCenaCheckBox1->setChecked(true);
    d.UdelVesEdit1->setText(QStringLiteral("2"));
    d.OtklonCenaEdit1->setText(QStringLiteral("2"));
    f.type(d, box, typed);
    d.OkButton1->click();
    VyborkaResursSettings s;
    s.Read(ini, QStringLiteral("0000000000"));
    return s.*value;
}

NumberField selectionRow(const char* box, const char* field, QString VyborkaResursSettings::*value)
{
    return {"TVyborkaResursDialog1",
            box,
            field,
            "2",
            {Refused, "1,5", Refused, "-0", Refused},
            [box, value](NumberBoxes& f, const QString& t) { return selectionThreshold(f, box, value, t); }};
}

// The percent of the collection release by one figure, as "Принять" wrote it.
QString releasePercent(NumberBoxes& f, const QString& typed)
{
    const QString ini = f.root + QStringLiteral("/moduleb8.ini");
    TParametersForModuleB8Dialog1 d;
    d.SetParams(f.root, QStringLiteral("G"), "1", "  1", ini);
    d.EdPokazatelRadioButton1->setChecked(true);
    f.type(d, "ProcentEdit1", typed);
    d.AddButton1->click();
    nsPrintSbor::TModuleB8Settings s;
    s.Load(ini);
    return s.ValueProcent;
}

// The price tolerance of the two-base comparison as a percent.
QString twoBaseTolerance(NumberBoxes& f, const QString& typed)
{
    CompareSettings s;
    s.CheckMaterials = s.CompareCena = true;
    s.ProcentCena = QStringLiteral("2");
    s.VidKoeffPrc = 0;
    TCompareParametersResursTwoNBDialog1 d;
    d.SetParams(s, true, f.root);
    f.type(d, "ProcentCenaEdit1", typed);
    d.OkButton1Click();
    return d.GetParams().ProcentCena;
}

// The year of the generated region names.
QString periodYear(NumberBoxes& f, const QString& typed)
{
    TMakeNameKodRayonDialog1 d;
    d.SetIniFile(f.root + QStringLiteral("/periods.ini"));
    f.type(d, "YearEdit1", typed);
    d.OkButton1->click();
    if (d.result() != QDialog::Accepted)
        return QStringLiteral("2024");
    unsigned char mode = 0;
    QString year, text;
    d.GetParams(mode, year, text);
    return year;
}

// The single transport percent of the material price calculation, in use.
QString transportPercent(NumberBoxes& f, const QString& typed)
{
    transport::TransportCalcSettings s;
    s.UseUserProcentTR = true;
    s.ProcentTR = QStringLiteral("2");
    TTransportCalcSettingDialog1 d({});
    d.SetParams(s);
    f.type(d, "ProcentTREdit1", typed);
    d.OkButton1->click();
    return d.result() == QDialog::Accepted ? d.GetParams().ProcentTR : QStringLiteral("2");
}

// A percentage of the neighbour price check, both boxes ticked; the other
// holds "2".
QString neighbourPercent(NumberBoxes& f, const char* box, const QString& typed)
{
    TSelectVidCenaDialog1 d;
    d.SetParams(1, true, QStringLiteral("2"), true, QStringLiteral("2"));
    f.type(d, box, typed);
    d.OkButton1->click();
    if (d.result() != QDialog::Accepted)
        return QStringLiteral("2");
    int vid = 0;
    bool vertical = false, gorizont = false;
    QString verticalText, gorizontText;
    d.GetParams(vid, vertical, verticalText, gorizont, gorizontText);
    return QLatin1String(box) == u"ProcentVerticalEdit1" ? verticalText : gorizontText;
}

NumberField neighbourRow(const char* box, const char* field)
{
    return {"TSelectVidCenaDialog1",
            box,
            field,
            "2",
            {Refused, "1.5", Refused, "0", Refused},
            [box](NumberBoxes& f, const QString& t) { return neighbourPercent(f, box, t); }};
}

// The order number of a position's additional parameters, NP0 three bytes
// wide (six digits).
QString orderNumber(NumberBoxes& f, const QString& typed)
{
    EditingDialogPort::DopParameters v;
    v.TipLetter = QStringLiteral("Е");
    v.Number = QStringLiteral("12");
    v.NumberRule.room = 6;
    TDopParametersDialog1 d;
    d.SetParams(v);
    f.type(d, "NumberPosEdit1", typed);
    d.OkButton1->click();
    return d.result() == QDialog::Accepted ? d.GetParams().Number : QStringLiteral("12");
}

// A box of the overhead and profit percentage of the machines (kind 6) or of
// the overhead from labour (kind 8); the other box holds "2".
QString overheadPercent(NumberBoxes& f, int kind, const char* box, const QString& typed)
{
    TInputProcentNRSPDialog1 d;
    d.SetParams(f.root + QStringLiteral("/nrsp.ini"), f.root, kind, QStringLiteral("2"), QStringLiteral("Х"), false);
    d.FormShow();
    d.ProcentEdit1->setText(QStringLiteral("2"));
    d.ProcentEdit2->setText(QStringLiteral("2"));
    f.type(d, box, typed);
    d.OkButton1->click();
    if (d.result() != QDialog::Accepted)
        return QStringLiteral("2");
    int scope = 0;
    QString first, context, second;
    d.GetParams(scope, first, context, second);
    return QLatin1String(box) == u"ProcentEdit1" ? first : second;
}

NumberField overheadRow(int kind, const char* box, const char* field)
{
    return {"TInputProcentNRSPDialog1",
            box,
            field,
            "2",
            {Refused, "1.5", Refused, "0", Refused},
            [kind, box](NumberBoxes& f, const QString& t) { return overheadPercent(f, kind, box, t); }};
}

// The coefficient of a price carried to a resource of the current base.
QString carriedKoef(NumberBoxes& f, const QString& typed)
{
    soot::EIexTable units;
    TSootResursDialog1 d(units);
    d.SetParams(QStringLiteral("Текущая"), QStringLiteral("Исходная"), QStringLiteral("Цена"),
                QStringLiteral("С101-0001"), QStringLiteral("С101-0002"), QStringLiteral("т"), QStringLiteral("т"),
                QStringLiteral("Цемент"), QStringLiteral("Цемент"), 100, 10, -1000, 2);
    f.type(d, "KPrivEdit1", typed);
    d.OkButton1->click();
    return WString::FloatToStr(d.GetKPriv());
}

const std::vector<NumberField>& fields()
{
    static const std::vector<NumberField> rows = {
        // ALL_TIME is stored as the number's shortest text, 0 as empty.
        {"TJobTimeDialog1", "AllTimeEdit1", "Итоговое значение", "2.5", {Refused, "1.5", Refused, "", ""}, jobTime},
        // An empty precision is 0.
        {"TCalcParamDialog1",
         "OkruglValueEdit1",
         "Точность расхождения",
         "0.5",
         {Refused, "1.5", Refused, "", ""},
         calcPrecision},
        // KOL and UDEL_VES keep the checked text; an empty one stays empty.
        {"TProfessiaDialog1",
         "KolEdit1",
         "Количество исполнителей",
         "2",
         {Refused, "1.5", Refused, "0", ""},
         [](NumberBoxes& f, const QString& t) { return profession(f, "KolEdit1", t); }},
        {"TProfessiaDialog1",
         "UdelVesEdit1",
         "Удельный вес в звене",
         "2",
         {Refused, "1.5", Refused, "0", ""},
         [](NumberBoxes& f, const QString& t) { return profession(f, "UdelVesEdit1", t); }},
        // A whole number of lines; none when empty.
        {"TOglavlenieDialog1",
         "RazryvTTEdit1",
         "Количество резервных строк для технических частей",
         "3",
         {Refused, Refused, Refused, "0", "0"},
         reserveLines},
        // The index of the prices by index: a number is needed.
        {"TSelectDiapasonNBDialog1",
         "IndexEdit1",
         "Индекс",
         "1.2",
         {Refused, "1.5", Refused, "0", Refused},
         priceIndex},
        // An empty tolerance stays empty.
        {"TCompareFileIndexsesDialog1",
         "ProcentCenaEdit1",
         "Процент расхождения значений индексов",
         "5",
         {Refused, "1.5", Refused, "0", ""},
         comparePercent},
        indexRow("EdKoeffZPEdit1", "Единый коэффициент к ЗП", &CalcTekIndexSettings::EdKoeffZP),
        indexRow("EdKoeffZPOtklonenieEdit1", "Расхождение", &CalcTekIndexSettings::aEdKoeffZPOtklonenie),
        indexRow("KoeffNRBaseEdit1", "Коэффициент НР в баз. уровне цен", &CalcTekIndexSettings::aKoeffNRBase),
        indexRow("KoeffNRTekEdit1", "Коэффициент НР в тек. уровне цен", &CalcTekIndexSettings::aKoeffNRTek),
        indexRow("KoeffSPBaseEdit1", "Коэффициент СП в баз. уровне цен", &CalcTekIndexSettings::aKoeffSPBase),
        indexRow("KoeffSPTekEdit1", "Коэффициент СП в тек. уровне цен", &CalcTekIndexSettings::aKoeffSPTek),
        selectionRow("UdelVesEdit1", "Удельный вес ресурса", &VyborkaResursSettings::UdelVes),
        selectionRow("OtklonCenaEdit1", "Отклонение ценовых показателей", &VyborkaResursSettings::OtklonCena),
        // An empty percent is 0, stored empty.
        {"TParametersForModuleB8Dialog1",
         "ProcentEdit1",
         "Процент",
         "2",
         {Refused, "1.5", Refused, "0", ""},
         releasePercent},
        // An empty tolerance reads as 0, within the percent's range.
        {"TCompareParametersResursTwoNBDialog1",
         "ProcentCenaEdit1",
         "Отклонение ценовых показателей",
         "2",
         {Refused, "1.5", Refused, "0", ""},
         twoBaseTolerance},
        // A whole number, then four digits.
        {"TMakeNameKodRayonDialog1",
         "YearEdit1",
         "Год",
         "2024",
         {Refused, Refused, Refused, OwnRule, OwnRule},
         periodYear,
         "Год должен быть четырехзначным!"},
        {"TTransportCalcSettingDialog1",
         "ProcentTREdit1",
         "Единый % транспортных расходов",
         "2",
         {Refused, "1.5", Refused, "0", Refused},
         transportPercent},
        neighbourRow("ProcentVerticalEdit1", "Процент расхождения цен у соседних ресурсов"),
        neighbourRow("ProcentGorizontEdit1", "Процент расхождения цен ресурсов у соседних районов"),
        // A whole number of six digits at most; empty is none.
        {"TDopParametersDialog1", "NumberPosEdit1", "№ п/п", "12", {Refused, Refused, Refused, "0", ""}, orderNumber},
        // Not 0.
        {"TSootResursDialog1",
         "KPrivEdit1",
         "Коэффициент приведения",
         "2",
         {Refused, "1.5", Refused, OwnRule, Refused},
         carriedKoef,
         "Коэффициент приведения не может быть равен 0."},
        overheadRow(6, "ProcentEdit1", "Процент НР"),
        overheadRow(8, "ProcentEdit1", "Заработная плата за один час, руб"),
        overheadRow(8, "ProcentEdit2", "Норма для расчета СП, %"),
    };
    return rows;
}

} // namespace

TEST_F(NumberBoxes, EachBoxTakesANumberAndRefusesTheRestKeepingItsValue)
{
    for (const NumberField& row : fields()) {
        SCOPED_TRACE(std::string(row.dialog) + "." + row.box);
        // The kept value typed first.
        EXPECT_EQ(row.drive(*this, QString::fromUtf8(row.kept)), QString::fromUtf8(row.kept));
        for (int c = 0; c < TypedCount; ++c) {
            const QString typed = QString::fromLatin1(kTyped[size_t(c)]);
            SCOPED_TRACE("typed \"" + typed.toStdString() + "\"");
            const qsizetype boxes = widgets.messages.shown().size();
            const char* expected = row.readings[size_t(c)];
            if (expected == OwnRule)
                widgets.messages.expect(QString::fromUtf8(row.own));
            else if (expected == Refused)
                widgets.messages.expect(
                    typed.isEmpty() ? QStringLiteral("Не задано значение поля %1").arg(QString::fromUtf8(row.field))
                                    : QStringLiteral("Значение \"%1\" поля %2 не является")
                                          .arg(typed, QString::fromUtf8(row.field)));
            const QString reading = row.drive(*this, typed);
            EXPECT_EQ(widgets.messages.pending(), 0);
            if (expected == Refused || expected == OwnRule) {
                EXPECT_EQ(reading, QString::fromUtf8(row.kept));
                ASSERT_EQ(widgets.messages.shown().size(), boxes + 1);
                EXPECT_EQ(widgets.messages.shown().back().icon, ui::MsgIcon::Warning);
            } else {
                EXPECT_EQ(reading, QString::fromUtf8(expected));
                EXPECT_EQ(widgets.messages.shown().size(), boxes);
            }
            // Back to the kept value for the next text.
            row.drive(*this, QString::fromUtf8(row.kept));
        }
    }
    // Every declared box of the dialogs driven has its row.
    QSet<QString> rows;
    for (const NumberField& row : fields())
        rows.insert(QString::fromLatin1(row.dialog) + u'.' + QString::fromLatin1(row.box));
    for (const QString& box : declared)
        EXPECT_TRUE(rows.contains(box)) << box.toStdString() << " has no row";
    // And every row's box is declared: it refuses as the others do.
    for (const QString& box : rows)
        EXPECT_TRUE(declared.contains(box)) << box.toStdString() << " is no declared number box";
}

// Windows that need a whole base open, their boxes driven with these texts in
// a test of their own.
const std::pair<const char*, const char*> kDrivenElsewhere[] = {
    {"TDockForm", "tests/adjustments/ui/TDockFormTest.cpp"},
    {"TTransportCalcEditDialog1", "tests/transport/ui/TTransportCalcDialog1Test.cpp"},
    {"TFindWordsDialog1", "tests/viewer/ui/FindWordsDialogTest.cpp"},
};

// Grid cells that take a typed number (numberbox::CellText), each window's
// cells driven with these texts in a test of its own.
const struct {
    const char* window;
    const char* source;
    const char* test;
} kNumberCells[] = {
    {"TProtocolToolWindow1", "src/correspondence/ui/TProtocolToolWindow1.cpp",
     "tests/correspondence/ui/ProtocolToolWindowTest.cpp"},
    {"TLimitZatratDialog1", "src/attributes/ui/TLimitZatratDialog1.cpp",
     "tests/attributes/ui/TLimitZatratDialog1Test.cpp"},
};

TEST(NumberBoxesTable, EveryDialogThatDeclaresANumberBoxHasItsRows)
{
    QSet<QString> dialogs;
    for (const NumberField& row : fields())
        dialogs.insert(QString::fromLatin1(row.dialog));
    for (const auto& [dialog, test] : kDrivenElsewhere) {
        QFile f(sourceDir() + u'/' + QLatin1String(test));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << test;
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.contains(dialog) && text.contains("не является числом")) << test;
        dialogs.insert(QString::fromLatin1(dialog));
    }
    for (const auto& cells : kNumberCells) {
        QFile source(sourceDir() + u'/' + QLatin1String(cells.source)),
            test(sourceDir() + u'/' + QLatin1String(cells.test));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && test.open(QIODevice::ReadOnly)) << cells.window;
        EXPECT_TRUE(source.readAll().contains("numberbox::CellText(")) << cells.source;
        const QByteArray text = test.readAll();
        EXPECT_TRUE(text.contains(cells.window) && text.contains("не является числом")) << cells.test;
    }
    const QString src = sourceDir() + QStringLiteral("/src");
    ASSERT_TRUE(QDir(src).exists()) << src.toStdString();
    QDirIterator it(src, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    int declaring = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String("/NumberBox.cpp")))
            continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        if (!f.readAll().contains("numberbox::Declare("))
            continue;
        ++declaring;
        EXPECT_TRUE(dialogs.contains(QFileInfo(path).completeBaseName()))
            << QFileInfo(path).completeBaseName().toStdString() << " declares number boxes and has no rows";
    }
    EXPECT_GE(declaring, int(dialogs.size()));
}
