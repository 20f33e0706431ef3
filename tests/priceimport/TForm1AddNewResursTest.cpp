// "Новых ресурсов..." on demo base G, the converter's lines given by the
// scripted port: the position rows and price rows of each kind byte for
// byte, the protocol (golden file), the binding by KSR group, a price file
// that is not open, a code twice in one run, the protocol that cannot be
// made, every write failed in turn and the undo of the run.

#include "ScriptedPriceImportPort.h"

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "priceimport/TForm1AddNewResurs.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "domain/KeyParts.h"
#include "edits/TForm1KodKSR.h"
#include "edits/TForm1SourceKod.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "regions/PriceFiles.h"
#include "regions/model/RayonFields.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/KnigaPortsOf.h"
#include "support/RecordingNavigator.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"

#include <QFile>

using namespace testing_support;
using namespace priceimport_test;

namespace {

// run() appends the number of added resources, so the box is checked together with its count.
const QString kBox =
    QStringLiteral("Импорт новых ресурсов из Excel в нормативную базу закончен.\nДобавлено ресурсов: ");

// Demo base G opened with the contents tree bound and book variant 2 shown.
class BookDemoFixture : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // Bound before InstallKniga and before the page is shown, so that the contents find the
        // headless tree when they ask for a view.
        part<KnigaState>().BindKnigaIDView = [this](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
        view.checked["ShowVariantKnigaItem1"] = true;
        knigaPorts.Set(testing_support::KnigaPortsOf(*form));
        InstallKniga(*world, knigaPorts);
        openCollection(0);
        view.pages["KnigaPageControl1"] = 1;
        // Showing the page is what gives the form an active tree; the next line makes sure of it
        // before the tree is used.
        TForm1KnigaTabs(*form, view, *knigaPorts).KnigaIDTabSheet1Show();
        ASSERT_NE(TForm1KnigaTabs::ActiveTree(*form), nullptr);
        TForm1KnigaTabs::ActiveTree(*form)->ExpandAll();
    }
    void TearDown() override
    {
        // Must come before the base TearDown, while the form that part() reads from still exists.
        part<KnigaState>().KnigaID.reset();
        DemoBaseFixture::TearDown();
    }
    kniga::HeadlessTreeView tree;
    // Filled in SetUp, because the ports are made from a form that does not exist when the fixture
    // is constructed.
    HandedLater<KnigaPorts> knigaPorts;
};

// The same helpers serve both demo bases. The base class is a template parameter, so its members
// are not found by plain name; the using lines below bring them into view.
template <class Base> class NewResursFixture : public Base {
protected:
    using Base::form;
    using Base::freeCode;
    using Base::plan;
    using Base::root;
    using Base::ui;
    using Base::view;
    using Base::world;
    template <class Part> Part& part() const { return PartOf<Part>(*form); }

    void SetUp() override
    {
        Base::SetUp();
        zen = root + QStringLiteral("/NB/DEMO_G/ZEN/");
        // Keeps the codes whose price kind agrees with their Cyrillic letter: c with С, x with Х,
        // l with З. Positions where the two disagree are left out, so the codes taken from these
        // lists are plain examples of their kind.
        for (const basegen::Position& p : plan.positions) {
            const QString code = p.code.trimmed();
            for (const auto& [kind, letter] : {std::pair{'c', u'С'}, {'x', u'Х'}, {'l', u'З'}})
                if (p.priceKind == kind && code.startsWith(letter))
                    planned[kind].append(code);
        }
        // The tests take front() of these lists without a check, so an empty one has to stop the
        // test here.
        for (char kind : {'c', 'x', 'l'})
            ASSERT_FALSE(planned[kind].isEmpty()) << kind;
        // Plays the converter window. It keeps the request for later checks and copies the lines
        // at the moment of the call, so a test may fill them in after SetUp. Returning true stands
        // for a window that was confirmed.
        port.converter = [this](const PriceConverterRequest& r, std::vector<CsPrice>& prices) {
            request = r;
            prices = lines;
            return true;
        };
        world->template provide<Navigator>(navigator);
        world->template provide<Protocols>(protocols);
    }

    // A code of the kind no position has.
    QString fresh(char kind) { return freeCode(planned.at(kind).front()); }

    // Fills in just the code and the two values; a test sets the other attributes it needs, and
    // Row keeps its default.
    static CsPrice line(const QString& code, const char* c1, const char* c2)
    {
        CsPrice p;
        p.Code = code;
        p.C1 = QString::fromLatin1(c1);
        p.C2 = QString::fromLatin1(c2);
        return p;
    }

    // The run: the binding question answered, the closing box expected.
    int run(bool bind, int added)
    {
        // Both messages are queued before the call, in the order they must appear: first the
        // question, then the closing box with the count.
        ui.messages.expect(QStringLiteral("Привязать позиции по коду группы КСР?"),
                           bind ? ui::MsgResult::Yes : ui::MsgResult::No);
        ui.messages.expect(kBox + QString::number(added));
        const int result = TForm1AddNewResurs(*form, view).AddNewResursItem1Click(port, navigator, protocols);
        // Nothing may be left waiting, otherwise a run that skipped the question or the closing
        // box would pass.
        EXPECT_EQ(ui.messages.pending(), 0);
        return result;
    }

    // Splits a code with the rules of base G, the same way the key parts in the tables are formed.
    ClGetKod::Parts split(const QString& code) const
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G")).SplitKod(code, 'G', false, p))
            << code.toStdString();
        return p;
    }

    // Every field of each stored record of a key in a table of ZEN, in record order.
    std::vector<std::map<QString, QByteArray>> records(const QString& table, const QString& code) const
    {
        const ClGetKod::Parts k = split(code);
        std::vector<std::map<QString, QByteArray>> out;
        // A table object of its own, separate from those of the form, so reading does not move the
        // form's current rows.
        dbf::Table t;
        t.SetDatabaseName(zen);
        t.SetTableName(table);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            // Compared as ten bytes: the letter in upper case and three parts of three bytes. A
            // whole pass keeps the stored order, which the tests on continued names rely on.
            if (keyOf(t) != UpperLetter(k.tip) + KeyPart3(k.sbor) + KeyPart3(k.tabl) + KeyPart3(k.poz))
                continue;
            std::map<QString, QByteArray> r;
            // Kept as raw bytes because the fields differ in code page and some hold packed
            // values; each test decodes what it needs.
            for (int i = 0; i < t.FieldCount(); ++i)
                r[t.Fields(i)->FieldName()] = t.Fields(i)->AsString();
            out.push_back(std::move(r));
        }
        return out;
    }

    // The ten bytes of the key of a row (the engine gives a text field without its trailing blanks).
    static QByteArray keyOf(dbf::Table& t)
    {
        QByteArray key = t.FieldByName("TIP").AsString();
        // Padding keeps the parts from sliding into each other: "1" and "20" become "1  20 ",
        // while without it "1" with "20" and "12" with "0" would give the same key.
        for (const char* f : {"SBOR", "TABL", "POZ"})
            key += t.FieldByName(f).AsString().leftJustified(3, ' ');
        return key;
    }

    // The size comes from the field in the open price table of that kind, so the expected bytes
    // follow the real structure of the base.
    QByteArray packed(char kind, const QString& field, const QString& text)
    {
        const int size = regions_test::priceTable(*form, kind).FieldByName(field).Size();
        return TForm1CenaWriter(*form).PackFieldText(text, 2 * size);
    }
    // The names depend on the current region, so the tests build them from the component and do
    // not spell them out.
    QString regional(const char* component) const
    {
        return QString::fromLatin1(prices::RegionFieldName(part<RegionState>().CurRayon, component));
    }
    static QByteArray blank(const QByteArray& stored) { return QByteArray(stored.size(), ' '); }

    // Gives an empty text when the file cannot be opened, so a comparison fails with a readable
    // message.
    QString protocol() const
    {
        QFile f(part<MainWindowState>().ProtocolFile());
        return f.open(QIODevice::ReadOnly) ? CodePage::fromAnsi(f.readAll()) : QString();
    }

    QString zen;
    // Codes already present in the base; fresh() derives an unused one from the first of a kind.
    std::map<char, QStringList> planned; // the planned codes of each kind
    std::vector<CsPrice> lines;
    // What the program passed to the converter on the latest run.
    PriceConverterRequest request;
    ScriptedPriceImportPort port;
    RecordingNavigator navigator;
    RecordingProtocols protocols;
};

using AddNewResurs = NewResursFixture<UndoDemoFixture>;
using AddNewResursInTheBook = NewResursFixture<BookDemoFixture>;

// Pins the names one by one, because the test of the price row below uses the same function to
// decide what a field should hold. The region number has exactly two digits: C5_R50 passes, while
// C5_R5, C5_R501 and C5_RA1 do not. Whole names must match too, so STORE_PRC passes and STORE_PRCX
// does not, and TRUD_4 passes but not TRUD_3.
TEST(NewResursFields, RegionPriceFieldsByName)
{
    const std::pair<const char*, bool> cases[] = {
        {"C5_R50", true},      {"TN5_R77", true},   {"C3_X50", true},    {"C5_P01", true},  {"TR_PRC_R50", true},
        {"STORE_PRC", true},   {"K_MAS_N_B", true}, {"C2", true},        {"C5_O", true},    {"TRUD_4", true},
        {"RASH_1_RASH", true}, {"C5_R501", false},  {"C5_R5", false},    {"C5_RA1", false}, {"C5_X", false},
        {"MAS_N_KEI", false},  {"KTR", false},      {"C1", false},       {"TRUD_3", false}, {"STORE_PRCX", false},
        {"X_RASH_Q", false},   {"C5_R5X", false},   {"A_RB_X12", false}, {"C4_P1", false},  {"TRUD_2_R", false},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(TForm1AddNewResurs::IsRegionPriceField(QString::fromLatin1(name)), expected) << name;
}

TEST_F(AddNewResurs, TheLinesBecomeResourcesWithTheirRowsAndPrices)
{
    MainWindowState& state = part<MainWindowState>();
    // The width is read from the table, so the long name below splits the same way if the field
    // changes.
    const int width = state.O_POZ_Table2->FieldByName("NAIM_W").Size();
    const QString material = fresh('c');
    const QString machine = fresh('x');
    const QString labour = fresh('l');
    const QString present = planned.at('c').front();
    CsPrice m = line(material, "12.50", "10.00");
    // Two full fields and one letter more, which has to give three position rows: all а, all б,
    // and a single в.
    m.Name = QString(width, u'а') + QString(width, u'б') + QStringLiteral("в");
    m.Unit = QStringLiteral("м3");
    m.Qual = QStringLiteral("3");
    // Written with a comma; the price row is expected to hold "1.5" with a point.
    m.Transp = QStringLiteral("1,5");
    m.Storage = QStringLiteral("2");
    m.Cargo = QStringLiteral("1");
    m.NetMass = QStringLiteral("100");
    m.GrossMass = QStringLiteral("105.5");
    m.OPK = QStringLiteral("123456");
    m.TrScheme = QStringLiteral("7");
    CsPrice x = line(machine, "55.00", "15.00");
    x.Name = QStringLiteral("Машина");
    // One above the highest value that is stored, so the field must stay blank for this machine.
    x.Qual = QStringLiteral("127");
    CsPrice l = line(labour, "300.00", "99.00");
    l.Qual = QStringLiteral("0");
    CsPrice none = line({}, "1.00", "");
    // A line without a code has no other mark, so its row number is set for the protocol.
    none.Row = 7;
    // Six lines, of which three can be added. The line without a code, the one already in the base
    // and the second one with the same material are refused. The repeat carries 9.00, so the price
    // row would show it if it had replaced the first.
    lines = {m, x, none, line(present, "5.00", "6.00"), l, line(material, "9.00", "9.00")};
    // Taken after the codes are chosen and right before the run, so that the differences belong to
    // the run alone.
    const BaseSnapshot before = BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"));
    const auto changes = state.ChangeCount;

    EXPECT_EQ(run(false, 3), 3);

    // What the converter was given.
    EXPECT_FALSE(request.replaceMode);
    EXPECT_EQ(request.iniFileName, state.GetIniFileName());
    EXPECT_TRUE(request.dictTemplateFileName.endsWith(u"Kalmora/Shablon/AddedCodes/AddedCodes.dbf"));
    EXPECT_FALSE(request.codeTemplate.isEmpty()) << "the collection of the current row";
    EXPECT_FALSE(request.salaryCodes.isEmpty());
    // Codes for salaries must be labour codes, which begin with the Cyrillic З.
    for (const QString& c : request.salaryCodes)
        EXPECT_TRUE(c.startsWith(u'З')) << c.toStdString();

    // Only rows of the new resources were added.
    QStringList changed;
    // A difference with no field name stands for a whole record and is written as "<record>". A
    // changed field in an existing row would appear under its own name, so four plain "<record>"
    // entries mean that no old row was edited.
    for (const RecordDifference& d : CompareSnapshots(before, BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"))))
        changed << d.table + u' ' + (d.field.isEmpty() ? QStringLiteral("<record>") : QString::fromLatin1(d.field));
    // The material alone adds three rows to o_poz.dbf; repeats are folded so that the list names
    // each table once.
    changed.removeDuplicates();
    EXPECT_EQ(changed, QStringList({"zen/o_poz.dbf <record>", "zen/z_poz_c.dbf <record>", "zen/z_poz_l.dbf <record>",
                                    "zen/z_poz_x.dbf <record>"}));

    const auto rows = records(QStringLiteral("o_poz.dbf"), material);
    ASSERT_EQ(rows.size(), 3u) << "a name of two fields and a bit";
    // Looked up in the same table of units the program uses, so the test holds no unit code of its
    // own.
    const QByteArray kei = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), QStringLiteral("м3"));
    TForm1SourceKod codes(*form, false);
    const QString source = codes.MakeSourceKod(material, QStringLiteral("G"), state.Install.KodAlter).trimmed();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& r = rows[i];
        // The growth letter numbers the rows of a continued name, starting from index 0.
        EXPECT_EQ(r.at("ROST"), growth::Letter(int(i)));
        EXPECT_EQ(CodePage::fromAnsi(r.at("NAIM_W")).trimmed(), QString(i == 2 ? 1 : width, i == 0   ? u'а'
                                                                                            : i == 1 ? u'б'
                                                                                                     : u'в'));
        // The unit and the fields after it are expected in all three rows, not just in the first.
        EXPECT_EQ(r.at("KEI").trimmed(), kei.trimmed());
        // The "3" is stored as byte 132, which is 129 higher. With that offset 126 would give 255,
        // the largest value of one byte, which agrees with the limit checked for the machine
        // below.
        EXPECT_EQ(r.at("OPR"), QByteArray(1, char(132)));
        EXPECT_EQ(r.at("KOD_NAIM"), QByteArray(3, '\xFE'));
        EXPECT_EQ(r.at("DED").trimmed(), QByteArray()) << "book variant 1: no node";
        EXPECT_EQ(r.at("PORYADOK").trimmed(), QByteArray());
        // This field is in the OEM code page, unlike the name above, which is ANSI; decoding it
        // the other way would garble the Cyrillic letter.
        EXPECT_EQ(CodePage::fromOem(r.at("SRC_NORM")).trimmed(), source);
        EXPECT_EQ(r.at("KOD_OKP"),
                  PackFieldText(*state.CommonDll, QStringLiteral("123456"), 2 * int(r.at("KOD_OKP").size())));
    }
    EXPECT_EQ(records(QStringLiteral("o_poz.dbf"), machine).at(0).at("OPR").trimmed(), QByteArray())
        << "a determinant above 126 is left unset";
    // The labour line gave "0", which is also left blank and not stored as a value.
    EXPECT_EQ(records(QStringLiteral("o_poz.dbf"), labour).at(0).at("OPR").trimmed(), QByteArray());

    // The material's price row: its region's prices and attributes, every
    // other region's prices none.
    const auto c = records(QStringLiteral("z_poz_c.dbf"), material);
    ASSERT_EQ(c.size(), 1u);
    // Fields compared in packed form. For a material the first value goes to C5_R of the region
    // and the second to TN5_R.
    const std::map<QString, QByteArray> expected = {
        {regional("C5_R"), packed('c', regional("C5_R"), QStringLiteral("12.50"))},
        {regional("TN5_R"), packed('c', regional("TN5_R"), QStringLiteral("10.00"))},
        {regional("TR_R"), packed('c', regional("TR_R"), QStringLiteral("1.5"))},
        {QStringLiteral("STORE_PRC"), packed('c', QStringLiteral("STORE_PRC"), QStringLiteral("2"))},
    };
    // The line gives the masses without a unit, and the row is expected to name kilograms for
    // both.
    const QByteArray kg = WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), QStringLiteral("кг"));
    // Fields stored as plain text. The gross mass 105.5 goes to both MAS and MAS_B, the net mass
    // 100 to MAS_N.
    const std::map<QString, QByteArray> attributes = {
        {QStringLiteral("MAS"), "105.5"},
        {QStringLiteral("MAS_B"), "105.5"},
        {QStringLiteral("MAS_N"), "100"},
        {QStringLiteral("CLASS"), "1"},
        {QStringLiteral("KTR"), "7"},
        {QStringLiteral("MAS_KEI"), kg.trimmed()},
        {QStringLiteral("MAS_N_KEI"), kg.trimmed()},
    };
    const QStringList keyFields = {QStringLiteral("TIP"), QStringLiteral("SBOR"), QStringLiteral("TABL"),
                                   QStringLiteral("POZ")};
    // Walks through all the fields of the row, so that one filled by mistake is noticed too. What
    // matches none of the cases must be blank.
    for (const auto& [name, bytes] : c[0]) {
        SCOPED_TRACE(name.toStdString());
        const QString upper = name.toUpper();
        QByteArray want;
        if (keyFields.contains(upper))
            continue;
        // The order of these cases matters. The region's own prices and STORE_PRC also pass
        // IsRegionPriceField, and MAS_KEI also contains _KEI, so the specific values have to be
        // looked up before the general rules.
        if (expected.count(name))
            want = expected.at(name);
        else if (attributes.count(upper))
            want = attributes.at(upper);
        else if (upper.contains(u"_KEI"))
            want = "!";
        else if (TForm1AddNewResurs::IsRegionPriceField(upper))
            want = QByteArray(bytes.size(), '\x11');
        // A value as long as the field is compared byte for byte, since trimming could cut bytes
        // that belong to it. A shorter one is compared with the field after its padding is
        // removed.
        EXPECT_EQ(want.size() == bytes.size() ? bytes : bytes.trimmed(), want);
    }
    const auto xr = records(QStringLiteral("z_poz_x.dbf"), machine);
    ASSERT_EQ(xr.size(), 1u);
    // For a machine the two values go to C3_X and C4_X of the region; for labour, below, the first
    // one goes to C2_R.
    EXPECT_EQ(xr[0].at(regional("C3_X")), packed('x', regional("C3_X"), QStringLiteral("55.00")));
    EXPECT_EQ(xr[0].at(regional("C4_X")), packed('x', regional("C4_X"), QStringLiteral("15.00")));
    const auto lr = records(QStringLiteral("z_poz_l.dbf"), labour);
    ASSERT_EQ(lr.size(), 1u);
    EXPECT_EQ(lr[0].at(regional("C2_R")), packed('l', regional("C2_R"), QStringLiteral("300.00")));

    // The protocol, and where the window went.
    const QString golden = sourceDir() + QStringLiteral("/tests/priceimport/golden/new_resources_protocol.txt");
    QString text = protocol();
    // Both codes are picked from the demo base at run time, so they are replaced with fixed marks
    // before the text is compared with the golden file.
    text.replace(material, QStringLiteral("<материал>")).replace(present, QStringLiteral("<есть>"));
    // With the variable set to 1 the golden file is rewritten first and the comparison below then
    // passes, so the new file has to be read through by hand.
    if (qEnvironmentVariableIntValue("KALMORA_UPDATE_GOLDEN") == 1) {
        ASSERT_TRUE(writeFile(golden, CodePage::toAnsi(text)));
    }
    EXPECT_EQ(text, CodePage::fromAnsi(readFile(golden)))
        << "KALMORA_UPDATE_GOLDEN=1 rewrites " << golden.toStdString();
    // Checked on the raw bytes of the file, where the line ends can be seen: a blank line stands
    // before finding 1.
    EXPECT_TRUE(readFile(state.ProtocolFile()).contains("\r\n\r\n1: ")) << "CR LF lines";
    // The window moves to the material, the first resource added, even though three were.
    EXPECT_EQ(navigator.calls, QStringList({QStringLiteral("GotoKod %1 0").arg(material)}));
    // The protocol is shown because some lines were refused; the test on the book expects no
    // showing when there are no findings.
    EXPECT_EQ(protocols.shown, QStringList({state.ProtocolFile()}));
    // The whole run counts as one change, whatever the number of resources.
    EXPECT_EQ(state.ChangeCount, changes + 1);
}

TEST_F(AddNewResurs, AResourceWhoseFileIsNotOpenIsNotCreated)
{
    const QString machine = fresh('x');
    const QString material = fresh('c');
    // The machine comes first, so the material shows that the run goes on after a refused line.
    lines = {line(machine, "1.00", "2.00"), line(material, "3.00", "")};
    dbf::Table* machines = TForm1Normativ(*form).PriceTable('x');
    // The slot is found by the address of its table, which avoids relying on the order of the
    // price files, and is then closed as if that file had never been opened.
    for (auto& slot : part<MainWindowState>().PriceTables)
        if (slot.get() == machines)
            slot.Close();
    // Two lines go in and one resource is counted.
    EXPECT_EQ(run(false, 1), 1);
    EXPECT_TRUE(records(QStringLiteral("o_poz.dbf"), machine).empty()) << "no position rows without a price row";
    EXPECT_EQ(records(QStringLiteral("o_poz.dbf"), material).size(), 1u);
    EXPECT_TRUE(
        protocol().endsWith(QStringLiteral("1: Ресурс %1 не добавлен: не открыт ценовой файл.\r\n").arg(machine)))
        << protocol().toStdString();
}

TEST_F(AddNewResurs, BoundByKsrGroupOrPlacedOutsideTheContents)
{
    // A group node of the materials' category takes the group of one code.
    const QString bound = fresh('c');
    // The group is the first ten characters of the code once it is normalised, so codes that
    // differ later on share a group.
    const auto group = [](const QString& code) { return WConvertMinstroyCodeToKlmCode::NormalizeKod(code).left(10); };
    QString loose;
    // Takes the first free code whose group differs from that of the bound one. With the same
    // group it would be bound to the same node, and the message on a failed binding could not be
    // tested.
    for (const QString& code : planned.at('c'))
        if (loose.isEmpty() && group(freeCode(code)) != group(bound))
            loose = freeCode(code);
    ASSERT_FALSE(loose.isEmpty());
    QByteArray node;
    {
        // The block ends the life of this table before the run begins, so the test holds no cursor
        // on the contents while the program works with them.
        dbf::Table contents;
        contents.SetDatabaseName(zen);
        contents.SetTableName(QStringLiteral("n_tabl.dbf"));
        contents.Open();
        for (contents.First(); !contents.Eof() && node.isEmpty(); contents.Next()) {
            const QByteArray id = contents.FieldByName("ID").AsString();
            // Looks for a node of the letter С that has a parent itself, which leaves out the top
            // of the category. The loop stops at the first match, so one node alone gets the
            // group.
            if (CodePage::fromOem(id.left(1)) == u"С" && !contents.FieldByName("DED").AsString().trimmed().isEmpty()) {
                contents.Edit();
                contents.FieldByName("SRC_KOD").SetAsString(CodePage::toOem(group(bound)));
                contents.Post();
                node = id;
            }
        }
    }
    ASSERT_FALSE(node.isEmpty());
    lines = {line(bound, "1.00", "1.00"), line(loose, "2.00", "2.00")};
    // Both resources count as added: a failed binding affects the place of a resource, not its
    // creation.
    EXPECT_EQ(run(true, 2), 2);
    EXPECT_EQ(records(QStringLiteral("o_poz.dbf"), bound).at(0).at("DED"), node.leftJustified(int(node.size()), ' '));
    // An empty DED puts the position outside the contents, as the protocol line below reports.
    EXPECT_EQ(records(QStringLiteral("o_poz.dbf"), loose).at(0).at("DED").trimmed(), QByteArray());
    EXPECT_TRUE(protocol().endsWith(QStringLiteral("1: Ресурс %1 не удалось привязать по коду группы КСР. Он помещен в "
                                                   "узел \"Позиции не попавшие в оглавление\".\r\n")
                                        .arg(loose)))
        << protocol().toStdString();
    EXPECT_FALSE(records(QStringLiteral("o_poz.dbf"), bound).at(0).at("PORYADOK").trimmed().isEmpty())
        << "the positions of the node are numbered again";
}

TEST_F(AddNewResurs, AProtocolThatCannotBeMadeStopsTheRunBeforeAWrite)
{
    MainWindowState& state = part<MainWindowState>();
    lines = {line(fresh('c'), "1.00", "1.00")};
    // The file has to go first, since a folder cannot be made under a name that is taken.
    QFile::remove(state.ProtocolFile());
    QDir().mkpath(state.ProtocolFile()); // a folder where the file should be
    // Taken after the folder is made, so any difference found later comes from the run.
    const FileBytes before = regions_test::baseFiles(*form);
    // Scripted by hand and not through run(), which would wait for the closing box. The question
    // still comes before the protocol is opened.
    ui.messages.expect(QStringLiteral("Привязать позиции по коду группы КСР?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Не удалось создать файл протокола ") + state.ProtocolFile());
    EXPECT_EQ(TForm1AddNewResurs(*form, view).AddNewResursItem1Click(port, navigator, protocols), -1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(regions_test::baseFiles(*form), before);
    // Removes the folder again, so that a later protocol can be created under this name.
    QDir().rmdir(state.ProtocolFile());
}

TEST_F(AddNewResurs, ACancelledConverterWritesNothing)
{
    // A port with no converter plays the window being cancelled.
    port.converter = nullptr;
    const FileBytes before = regions_test::baseFiles(*form);
    EXPECT_EQ(TForm1AddNewResurs(*form, view).AddNewResursItem1Click(port, navigator, protocols), -1);
    EXPECT_EQ(regions_test::baseFiles(*form), before);
    // Not even the question about binding may appear, so it has to wait until the converter has
    // returned its lines.
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_TRUE(this->undo->ListUndoSnapshots().isEmpty()) << "no step without a write";
}

TEST_F(AddNewResurs, EveryFailedWriteLeavesTheBaseAsItWas)
{
    MainWindowState& state = part<MainWindowState>();
    const QString material = fresh('c');
    CsPrice m = line(material, "12.50", "10.00");
    // Three letters more than one field holds, so the position takes two rows and a write can also
    // fail between them.
    m.Name = QString(state.O_POZ_Table2->FieldByName("NAIM_W").Size() + 3, u'ж');
    // Two kinds of resource bring two price files into the run besides the positions.
    lines = {m, line(fresh('x'), "5.00", "1.00")};
    // The question and the boxes are not scripted, as their number depends on the write that
    // failed.
    ui.messages.onUnexpected = [](const QString&) {};
    // Remembered before the first attempt, because a run moves the current row.
    const QByteArray here = keyOf(*state.O_POZ_Table);
    failEachWrite([this] { return regions_test::baseFiles(*form); },
                  [&] {
                      // Each attempt starts from the base reopened on the same row; if the
                      // reopening fails, that counts as a failed attempt.
                      if (!reopenOn(here))
                          return false;
                      return TForm1AddNewResurs(*form, view).AddNewResursItem1Click(port, navigator, protocols) == 2;
                  });
    // The attempt that succeeds leaves the two rows of the name. More would mean that a failed one
    // had left some behind.
    EXPECT_EQ(records(QStringLiteral("o_poz.dbf"), material).size(), 2u);
}

TEST_F(AddNewResurs, UndoTakesTheRunBack)
{
    CsPrice m = line(fresh('c'), "12.50", "10.00");
    // A name in two rows and a line of each kind make the undo cover the positions and all three
    // price files.
    m.Name = QString(part<MainWindowState>().O_POZ_Table2->FieldByName("NAIM_W").Size() + 3, u'ж');
    m.GrossMass = QStringLiteral("3");
    lines = {m, line(fresh('x'), "5.00", "1.00"), line(fresh('l'), "7.00", "")};
    const QString folder = root + QStringLiteral("/NB/DEMO_G");
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    ASSERT_EQ(run(false, 3), 3);
    // One step for the whole run, so a single undo must take back all three resources.
    EXPECT_EQ(this->undo->ListUndoSnapshots().size(), 1);
    this->undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
}

TEST_F(AddNewResursInTheBook, ResourcesGoUnderTheNodeOfTheSelectedPosition)
{
    // This is the tree that SetUp has opened and expanded; the selection made here decides where
    // the new resource goes.
    WKnigaID& kniga = *TForm1KnigaTabs::ActiveTree(*form);
    // A material position node under a node of the contents.
    const WKnigaID::Node* selected = nullptr;
    // Searches depth first and keeps the first match: a node of kind N with a material code whose
    // parent is not of kind R. It is a std::function because a lambda cannot call itself by name.
    std::function<void(const WKnigaID::Node&)> walk = [&](const WKnigaID::Node& n) {
        for (const auto& child : n.Children) {
            if (!selected && child->Rec.Vid == 'N' && child->Rec.Kod.trimmed().startsWith(u'С') && n.Rec.Vid != 'R')
                selected = child.get();
            walk(*child);
        }
    };
    walk(kniga.TreeModel().Root());
    ASSERT_NE(selected, nullptr);
    kniga.SelectionModel()->setCurrentIndex(kniga.TreeModel().IndexOf(selected), QItemSelectionModel::ClearAndSelect);
    // Read after the selection is set, since it depends on it. The new position must get this same
    // identifier in DED.
    const QByteArray node = kniga.GetSelectedParentID();
    ASSERT_FALSE(node.trimmed().isEmpty());
    const QString code = fresh('c');
    lines = {line(code, "1.00", "2.00")};

    // Binding by group is declined, so the node can come only from the selected position.
    EXPECT_EQ(run(false, 1), 1);
    EXPECT_EQ(request.codeTemplate, TForm1KodKSR(*form, view).GetKodKSR(node)) << "the node's KSR group code";
    const auto rows = records(QStringLiteral("o_poz.dbf"), code);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("DED").trimmed(), node.trimmed());
    EXPECT_FALSE(rows[0].at("PORYADOK").trimmed().isEmpty()) << "numbered with the positions of the node";
    // With the book shown the window goes to the code inside the contents, not to the row of the
    // position table as in the first test.
    EXPECT_EQ(navigator.calls, QStringList({QStringLiteral("GotoKodInKniga ") + code}));
    EXPECT_TRUE(protocols.shown.isEmpty()) << "no finding: the protocol is not shown";
}

} // namespace
