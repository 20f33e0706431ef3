// The output form dispatcher over the opened demo base G: the table of keys
// (the form each makes, the header it stamps, RTF or workbook), the document
// named in SM_R/RAB/DOC and opened, the keys that make nothing, the failed
// run that leaves no file, and the folder that cannot be made.
#include "reports/issue/TForm1OutForm.h"

#include "../collections/SborFixture.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "platform/ui/CommandCaption.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "reportengine/RayonsFromFile.h"
#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"
#include "reports/collections/CtOutFrmSbor.h"
#include "reports/collections/CtOutFrmSborWithRazd.h"
#include "reports/collections/CtOutFrmSborWithRazdWithoutB8.h"
#include "reports/collections/CtOutFrmSborWithoutB8VarMontazh.h"
#include "reports/collections/ReleaseReaders.h"
#include "reports/enlarged/CtOutFrmSborEnlarg2.h"
#include "reports/enlarged/CtOutFrmSborEnlarge.h"
#include "reports/enlarged/machines/CtOutFrmSbornikMech.h"
#include "reports/enlarged/machines/SbornikMech.h"
#include "reports/pricelists/CcSbornik.h"
#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutFrmVypusk.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutResPotreb.h"
#include "reports/pricelists/CtOutResPotrebEx.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <set>
#include <typeinfo>

using namespace LocalSmetaCalculation;

namespace {

// A price list of one material priced in region 01.
void fillPriceList(CcSbornik& tree)
{
    CcSbornikResource res(&tree);
    res.SetKod("С101-0001");
    res.SetNaim("Бетон");
    res.SetEdIzm("м3");
    CcRayon rayon;
    rayon.GetPrices().SetValue(1, 10);
    rayon.GetPrices().SetValue(2, 12);
    rayon.SetKod("01");
    res.GetRayons().Set(0, rayon);
    tree.AddElement(&res);
}

OutFormInput priceListInput(CcSbornik* tree)
{
    OutFormInput in;
    in.priceList = tree;
    return in;
}
OutFormInput collectionInput(PrintSbor::CSbornik* model)
{
    OutFormInput in;
    in.collection = model;
    return in;
}

void fillCollection(PrintSbor::CSbornik& model, unsigned char kind)
{
    model.SetTypeSbornik(kind);
    sbor_fixture::Builder(model)
        .region("Район 1", "01")
        .table("Е01-01-001", "Разработка грунта", "1000 м3")
        .norm("Е01-01-001-01", "Экскаватор", {{0, {100, 10, 80, 8, 10}}});
}

class OutForms : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ui::installDesktop(&desktop);
    }
    void TearDown() override
    {
        ui::installDesktop(nullptr);
        DemoBaseFixture::TearDown();
    }
    QString docFolder() const { return root + QStringLiteral("/SM_R/RAB/DOC"); }
    QStringList documents() const { return QDir(docFolder()).entryList(QDir::Files); }
    ui::ScriptedDesktop desktop;
};

// Every key of the 15 rows in the order tried: the form made, the header
// stamped (none for "FormaMech"), RTF or a workbook; "SbornikWRazdWithoutB8"
// of kinds 0, 1 and 2; the sectioned form of a release file with the
// caller's zone flag (off here), or with the zone column forced on.
TEST_F(OutForms, TheTableOfKeys)
{
    CcSbornik priceList;
    fillPriceList(priceList);
    CcSmeta smeta;
    ui::Feedback feedback;
    RayonsFromFile rayons;
    using Output = OutFormRow::Output;
    const struct {
        const char* key;
        bool spreadsheet;
        unsigned char kind; // of the collection
        Output output;
        const std::type_info& form;
        const char* header; // which input's header is stamped; null: none
    } cases[] = {
        {"Forma1", false, 0, Output::Rtf, typeid(CtOutFrmVypusk), "priceList"},
        {"Forma1", true, 0, Output::Rtf, typeid(CtOutFrmVypusk), "priceList"},
        {"Forma1_Gorizont", false, 0, Output::Rtf, typeid(CtOutFrmVypuskWithRayonHoriz), "priceList"},
        {"Forma1_Gorizont", true, 0, Output::Workbook, typeid(CtExcelOutFrmVypuskWithRayonHoriz), "priceList"},
        {"Forma1_Vertical", false, 0, Output::Rtf, typeid(CtOutFrmVypuskWithRayon), "priceList"},
        {"PotrebResurs", false, 0, Output::Rtf, typeid(CtOutResPotreb), "smeta"},
        {"PotrebResursEh", false, 0, Output::Rtf, typeid(CtOutResPotrebEx), "smeta"},
        {"Sbornik", false, 0, Output::Rtf, typeid(CtOutFrmSbor), "release"},
        {"MultiSbornik", false, 0, Output::Rtf, typeid(CtOutFrmSborMultiZon), "release"},
        {"SbornikWRazd", false, 0, Output::Rtf, typeid(CtOutFrmSborWithRazd), "releaseRazd"},
        {"SbornikWRazdMultiZon", false, 0, Output::Rtf, typeid(CtOutFrmSborWithRazd), "releaseRazd"},
        {"SbornikWRazdWithoutB8", false, 0, Output::Rtf, typeid(CtOutFrmSborWithRazdWithoutB8), "collection"},
        {"SbornikWRazdWithoutB8", false, 1, Output::Rtf, typeid(CtOutFrmSborWithoutB8VarMontazh), "collection"},
        {"SbornikWRazdWithoutB8", false, 2, Output::Rtf, typeid(CtOutFrmSborWithRazdWithoutB8), "collection"},
        {"SbornikWRazdWithoutB8_LorvikExcel", false, 0, Output::Workbook, typeid(CtExcelOutFrmVypuskWorkHoriz),
         "collection"},
        {"FormaMech", false, 0, Output::Rtf, typeid(CtOutFrmSbornikMech), nullptr},
        {"SbornikEnlarge", false, 0, Output::Rtf, typeid(CtOutFrmSborEnlarge), "enlarged"},
        {"SbornikEnlarge2", false, 0, Output::Rtf, typeid(CtOutFrmSborEnlarg2), "collection"},
    };
    std::set<const OutFormRow*> rowsSeen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PrintSbor::CSbornik plain;
        PrintSbor::CSbornikE enlarged;
        PrintSbor::CSbornik& collection = QByteArray(c.header) == "enlarged" ? enlarged : plain;
        fillCollection(collection, c.kind);
        nsPrintSbor::TSbornik release;
        nsPrintSbor::TRazdSbornik releaseRazd;
        PrintSbor::CSbornikMech machines;
        OutFormInput input{&priceList,    &collection, &smeta,       nullptr,   false,
                           c.spreadsheet, &release,    &releaseRazd, QString(), &machines};
        const OutFormRow* row = FindOutFormRow(QString::fromLatin1(c.key), c.spreadsheet);
        ASSERT_NE(row, nullptr);
        rowsSeen.insert(row);
        EXPECT_EQ(row->output, c.output);
        const QByteArray header(c.header ? c.header : "");
        const CtSmetaInfo* expected = header == "priceList"     ? &priceList.GetSmetaInfo()
                                      : header == "smeta"       ? &smeta.GetSmetaInfo()
                                      : header == "release"     ? &release.GetSmetaInfo()
                                      : header == "releaseRazd" ? &releaseRazd.GetSmetaInfo()
                                      : header.isEmpty()        ? nullptr
                                                                : &collection.GetSmetaInfo();
        EXPECT_EQ(row->header ? row->header(input) : nullptr, expected);
        const OutFormContext context{feedback, "x.rtf", rayons, false, Str::CStr(), nullptr};
        std::unique_ptr<CtBaseFormMain> form = row->make(input, context);
        ASSERT_NE(form, nullptr);
        const CtBaseFormMain& made = *form;
        EXPECT_EQ(typeid(made), c.form);
        if (const auto* sectioned = dynamic_cast<const CtOutFrmSborWithRazd*>(&made)) {
            EXPECT_EQ(sectioned->Zones, QByteArray(c.key) == "SbornikWRazdMultiZon");
        }
        // Without its model the row makes no form.
        EXPECT_EQ(row->make(OutFormInput{}, context), nullptr);
    }
    EXPECT_EQ(rowsSeen.size(), 15u);
    EXPECT_EQ(OutFormTable().size(), 15u);
    // Keys are compared exactly.
    for (const char* key : {"forma1", "FORMA1", "Forma1 ", "sbornikWRazdWithoutB8", "", "Нет такой"})
        EXPECT_EQ(FindOutFormRow(QString::fromUtf8(key), false), nullptr) << key;
}

// An RTF row: the document Forma1_<hex>.rtf in SM_R/RAB/DOC (made with its
// parents), the version and the contact line of kalmora.ini in the header,
// the document opened.
TEST_F(OutForms, AnRtfFormWritesItsDocumentAndOpensIt)
{
    QDir(root + QStringLiteral("/SM_R/RAB")).removeRecursively();
    const MainWindowState& state = part<MainWindowState>();
    WIniFile().WriteString(state.IniFileName, QStringLiteral("Program"), QStringLiteral("Contacts"),
                           QStringLiteral("тел. 123-45-67"));
    CcSbornik tree;
    fillPriceList(tree);
    TForm1OutForm out(*form);
    EXPECT_TRUE(out.MakeOutForm(priceListInput(&tree), QStringLiteral("Forma1")));
    const QStringList docs = documents();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Forma1_[0-9a-f]{1,8}\\.rtf$")).match(docs[0]).hasMatch())
        << docs[0].toStdString();
    EXPECT_EQ(out.WrittenFile(), docFolder() + u'/' + docs[0]);
    EXPECT_GT(QFileInfo(out.WrittenFile()).size(), 0);
    EXPECT_EQ(tree.GetSmetaInfo().GetVersion(), state.ProgramVersion);
    EXPECT_EQ(tree.GetSmetaInfo().GetContact(), QStringLiteral("тел. 123-45-67"));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0].toLocalFile(), out.WrittenFile());
}

// A document no program shows: the box of the one opener names it, under the
// caption of the command that wrote it; the document stays.
TEST_F(OutForms, ADocumentNoProgramShowsIsNamedUnderTheCommandsCaption)
{
    CcSbornik tree;
    fillPriceList(tree);
    desktop.accept = false;
    TForm1OutForm out(*form);
    const QString caption = QStringLiteral("Выпуск сборников ресурсов (по старой технологии)");
    ui.messages.expect(QStringLiteral("Не найдена программа для открытия файла:"));
    {
        const ui::ScopedCommandCaption command(caption);
        EXPECT_TRUE(out.MakeOutForm(priceListInput(&tree), QStringLiteral("Forma1")));
    }
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, caption);
    EXPECT_TRUE(ui.messages.shown()[0].text.contains(QDir::toNativeSeparators(out.WrittenFile())))
        << ui.messages.shown()[0].text.toStdString();
    EXPECT_GT(QFileInfo(out.WrittenFile()).size(), 0);
}

// "FormaMech" writes its document and leaves the machine collection's header
// as it was, whatever the contact line.
TEST_F(OutForms, TheMachineCollectionIsNotStamped)
{
    WIniFile().WriteString(part<MainWindowState>().IniFileName, QStringLiteral("Program"), QStringLiteral("Contacts"),
                           QStringLiteral("тел. 123-45-67"));
    PrintSbor::CSbornikMech model;
    model.GetRayons()[0] = {QStringLiteral("Район 1"), QStringLiteral("01")};
    PrintSbor::CMachine* machine = model.AddMachine();
    machine->SetKod(QStringLiteral("021101"));
    machine->SetName(QStringLiteral("Краны на автомобильном ходу"));
    PrintSbor::CPriceMach prices;
    for (int k = 0; k < PrintSbor::kPriceTypeMachCount; ++k)
        prices[PrintSbor::EPriceTypeMach(k)] = k + 1;
    machine->SetRegionPrices(0, prices);
    OutFormInput input;
    input.machines = &model;
    TForm1OutForm out(*form);
    EXPECT_TRUE(out.MakeOutForm(input, QStringLiteral("FormaMech")));
    EXPECT_TRUE(QFileInfo(out.WrittenFile()).fileName().startsWith(u"FormaMech_"));
    EXPECT_TRUE(model.GetSmetaInfo().GetVersion().isEmpty());
    EXPECT_TRUE(model.GetSmetaInfo().GetContact().isEmpty());
    EXPECT_EQ(desktop.opened.size(), 1);
}

// Keys that make nothing: one no row has (also one differing in case) and a
// row without its model: no file, no box, nothing opened.
TEST_F(OutForms, AnUnknownKeyMakesNothing)
{
    CcSbornik tree;
    fillPriceList(tree);
    TForm1OutForm out(*form);
    for (const char* key : {"forma1", "FormaMech", "Нет такой"})
        EXPECT_FALSE(out.MakeOutForm(priceListInput(&tree), QString::fromUtf8(key))) << key;
    EXPECT_FALSE(out.MakeOutForm(OutFormInput{}, QStringLiteral("Forma1")));
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_TRUE(tree.GetSmetaInfo().GetContact().isEmpty());
}

// A workbook row names no RTF document: the form writes and shows its
// workbook, and RAB/DOC holds no .rtf.
TEST_F(OutForms, AWorkbookRowLeavesNoRtf)
{
    CcSbornik tree;
    fillPriceList(tree);
    OutFormInput input = priceListInput(&tree);
    input.spreadsheet = true;
    TForm1OutForm out(*form);
    EXPECT_TRUE(out.MakeOutForm(input, QStringLiteral("Forma1_Gorizont")));
    const QStringList docs = documents();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs[0].startsWith(QStringLiteral("Excel_")) && docs[0].endsWith(QStringLiteral(".xml")))
        << docs[0].toStdString();
    EXPECT_TRUE(out.WrittenFile().isEmpty());
    ASSERT_EQ(desktop.opened.size(), 1) << "shown by the form";
    EXPECT_EQ(desktop.opened[0].toLocalFile(), docFolder() + u'/' + docs[0]);
}

// A cancelled run leaves no document, empty or partial, and opens nothing.
TEST_F(OutForms, ACancelledRunLeavesNoDocument)
{
    PrintSbor::CSbornik model;
    fillCollection(model, 0);
    ui.progress.cancelNextAt(0);
    TForm1OutForm out(*form);
    EXPECT_FALSE(out.MakeOutForm(collectionInput(&model), QStringLiteral("SbornikWRazdWithoutB8")));
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// The enlarged-rate rows: "SbornikEnlarge" over an enlarged-rate model only,
// "SbornikEnlarge2" over any collection model.
TEST_F(OutForms, TheEnlargedRows)
{
    ui::Feedback feedback;
    RayonsFromFile rayons;
    const OutFormContext context{feedback, "x.rtf", rayons, false, Str::CStr(), nullptr};
    PrintSbor::CSbornik plain;
    PrintSbor::CSbornikE enlarged;
    const struct {
        const char* key;
        PrintSbor::CSbornik* model;
        const std::type_info* form; // null: none made
    } cases[] = {
        {"SbornikEnlarge", &enlarged, &typeid(CtOutFrmSborEnlarge)},
        {"SbornikEnlarge", &plain, nullptr},
        {"SbornikEnlarge2", &plain, &typeid(CtOutFrmSborEnlarg2)},
        {"SbornikEnlarge2", &enlarged, &typeid(CtOutFrmSborEnlarg2)},
    };
    for (const auto& c : cases) {
        const OutFormRow* row = FindOutFormRow(QString::fromLatin1(c.key), false);
        ASSERT_NE(row, nullptr) << c.key;
        EXPECT_EQ(row->output, OutFormRow::Output::Rtf);
        OutFormInput input;
        input.collection = c.model;
        EXPECT_EQ(row->header(input), &c.model->GetSmetaInfo());
        std::unique_ptr<CtBaseFormMain> made = row->make(input, context);
        if (!c.form) {
            EXPECT_EQ(made, nullptr) << c.key;
            continue;
        }
        ASSERT_NE(made, nullptr) << c.key;
        const CtBaseFormMain& f = *made;
        EXPECT_EQ(typeid(f), *c.form) << c.key;
    }
}

// A model error inside a form's run: one box "Ошибка" with its text, no
// document left, nothing opened.
TEST_F(OutForms, AModelErrorIsOneBoxAndNoDocument)
{
    PrintSbor::CSbornikE model;
    model.GetRayons()[0] = {"Район 1", "01"};
    model.AddTable()->AddNorma(); // no prices of region 0
    ui.messages.expect(QStringLiteral("Out Of Range"));
    OutFormInput input;
    input.collection = &model;
    TForm1OutForm out(*form);
    EXPECT_FALSE(out.MakeOutForm(input, QStringLiteral("SbornikEnlarge")));
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Ошибка"));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// SM_R/RAB/DOC that cannot be made (a file stands at RAB): one box, nothing else.
TEST_F(OutForms, AnOutputFolderThatCannotBeMadeIsOneBox)
{
    QDir(root + QStringLiteral("/SM_R/RAB")).removeRecursively();
    QFile blocker(root + QStringLiteral("/SM_R/RAB"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CcSbornik tree;
    fillPriceList(tree);
    ui.messages.expect(QStringLiteral("Невозможно создать директорию: ") + docFolder());
    EXPECT_FALSE(TForm1OutForm(*form).MakeOutForm(priceListInput(&tree), QStringLiteral("Forma1")));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace
