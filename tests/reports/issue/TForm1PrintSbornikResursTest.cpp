// The resource price lists on a copy of demo base G with headings, statuses
// and ordinal numbers planted: the trees of the current collection, of the
// kinds and of contents nodes, in one region and three, under each filter
// and marking, dumped and compared with the tree golden/demo_price_list.py
// makes of the same copy from its tables (python3-dbfread); the command
// through its scripted dialogs (the document, the empty list, a bad range,
// the cancels); C1 and C2 of the region reader against the grids' texts in
// every region of demo bases G, M and 4.
#include "reports/issue/TForm1PrintSbornikResurs.h"

#include "PriceListsFixture.h"

using namespace LocalSmetaCalculation;

namespace {

using namespace price_list_test;

// One row of the range table. set must make the same choice twice, in the command's settings and
// in the JSON request for the golden script; a change made on one side compares two different
// lists. regions holds indexes that the fixture's regions() turns into region records.
struct RangeCase {
    const char* name;
    std::function<void(PrintSbornikSettings&, QJsonObject&)> set;
    std::initializer_list<int> regions;
};

// Range 0 and 3 under each filter and marking, in one region and three.
TEST_F(PriceLists, TreesByRangeAgreeWithTheTables)
{
    // FAIL() returns from the test body, so golden() is not reached without the interpreter, and a
    // missing interpreter counts as a failure and not as a skipped test.
    if (!QFile::exists(kPython))
        FAIL() << kPython.toStdString() << " is missing (scripts/setup.sh installs it): the test cannot run";
    // Filled in the inner block and compared after the cases, so the code outlives the tree it was
    // read from.
    QString first;
    {
        CcSbornik tree;
        ui::SilentFeedback f;
        EXPECT_EQ(command->FillByRange(PrintSbornikSettings(), regions({0}), tree, f), Fill::Filled);
        first = tree.GetKod();
        // The tabs on both sides make this match a whole field of the dump, so a longer code that
        // merely contains these characters does not count.
        EXPECT_TRUE(dump(tree).contains(QStringLiteral("\tС101-9001\t"))) << "the material 9xxx planted";
    }
    const RangeCase cases[] = {
        {"collection, one region", [](PrintSbornikSettings&, QJsonObject&) {}, {0}},
        {"collection, three regions", [](PrintSbornikSettings&, QJsonObject&) {}, {0, 2, 4}},
        {"no headings",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.PrintOglavl = false;
             j["PrintOglavl"] = false;
         },
         {1}},
        {"prices present",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             // Both price switches are on here, but the request below names only CheckC1. The case
             // therefore expects the tree of CheckC1 alone, that is, CheckC1 wins when the two are
             // set together.
             s.CheckC1 = s.CheckNoC1 = true;
             j["CheckC1"] = true;
         },
         {0, 3, 5}},
        {"no C1",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.CheckNoC1 = true;
             j["CheckNoC1"] = true;
         },
         {0, 3}},
        {"no materials Сxxx-9xxx",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.NoPrintCxxx_9xxx = true;
             j["NoPrintCxxx_9xxx"] = true;
         },
         {0}},
        {"representatives, marked by request",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.CheckResursPredstavitel = true;
             s.Marker = s.StatusMarker = s.ColorMarker = true;
             s.StatusIndex = 0;
             j["CheckResursPredstavitel"] = true;
             j["Marker"] = true;
             j["StatusMarker"] = true;
             j["StatusIndex"] = 0;
         },
         {0, 3}},
        {"marked as representatives",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.Marker = s.StatusMarker = s.ColorMarker = true;
             s.VersionMarker = false;
             s.StatusIndex = 2;
             j["Marker"] = true;
             j["StatusMarker"] = true;
             j["VersionMarker"] = false;
             j["StatusIndex"] = 2;
         },
         {0}},
        {"requests, numbers, one dash",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.CheckZayavka = s.CheckNpp = s.CheckExt = true;
             j["CheckZayavka"] = true;
             j["CheckNpp"] = true;
             j["CheckExt"] = true;
         },
         {0}},
        {"editions as whole numbers",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             // Two edition numbers in one string, parted by a blank. They have to be compared
             // number by number: a plain substring search would also find edition 1 or 0 inside
             // "10".
             s.CheckVersion = true;
             s.StrVersion = QStringLiteral("10 2");
             j["CheckVersion"] = true;
             j["StrVersion"] = QStringLiteral("10 2");
         },
         {0}},
        {"marked by status, code suffix",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.Marker = s.StatusMarker = true;
             s.VersionMarker = s.ColorMarker = false;
             s.StatusIndex = 1;
             s.KodMarker = QStringLiteral("*");
             j["Marker"] = true;
             j["StatusMarker"] = true;
             j["VersionMarker"] = false;
             j["ColorMarker"] = false;
             j["StatusIndex"] = 1;
             j["KodMarker"] = QStringLiteral("*");
         },
         {0}},
        {"marked by edition and request, colour",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.Marker = s.StatusMarker = s.VersionMarker = s.ColorMarker = true;
             s.StrVersionMarker = QStringLiteral("2");
             j["Marker"] = true;
             j["StatusMarker"] = true;
             j["VersionMarker"] = true;
             j["ColorMarker"] = true;
             j["StrVersionMarker"] = QStringLiteral("2");
         },
         {0, 1}},
        {"kinds С and З",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             // Range 3 takes its kinds from the Resurs_ flags. Only the unwanted one is cleared,
             // so the case relies on the other two being on in default settings; the request
             // spells out the letters that remain.
             s.VidPrint = 3;
             s.Resurs_X = false;
             j["vid"] = 3;
             j["kinds"] = QStringLiteral("СЗ");
         },
         {0, 4, 5}},
        {"machines",
         [](PrintSbornikSettings& s, QJsonObject& j) {
             s.VidPrint = 3;
             // The mirror of the case above: with С and З switched off only Х is left, and the
             // request must then name that one letter.
             s.Resurs_C = s.Resurs_Z = false;
             j["vid"] = 3;
             j["kinds"] = QStringLiteral("Х");
         },
         {2}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSbornikSettings s;
        // The table key is cut into its first byte, the type, and the next three, the collection
        // number. They travel as hex, two digits a byte, because stored bytes are not text that
        // JSON could carry unchanged.
        QJsonObject j{{"vid", 0},
                      {"tip", QString::fromLatin1(table.left(1).toHex())},
                      {"sbor", QString::fromLatin1(table.mid(1, 3).toHex())}};
        // This runs after the base fields are in place because a case may replace them: the two
        // cases by kind turn vid 0 into 3. The tip and sbor fields stay in the request then.
        c.set(s, j);
        const std::vector<RegionState::sRayon> chosen = regions(c.regions);
        j["regions"] = codes(chosen);
        CcSbornik tree;
        ui::SilentFeedback f;
        // An ASSERT leaves the whole test, so the cases after a failed build are not run; the
        // trace above tells which case it was.
        ASSERT_EQ(command->FillByRange(s, chosen, tree, f), Fill::Filled);
        const QString want = golden(j);
        // A script that printed nothing would agree with an empty tree, so an empty answer is
        // rejected before the comparison.
        ASSERT_FALSE(want.trimmed().isEmpty());
        // firstDifference() gives an empty string when the texts agree. On a mismatch the request
        // is printed too, so the same golden tree can be made again by hand.
        EXPECT_EQ(firstDifference(dump(tree), want), "") << QJsonDocument(j).toJson().toStdString();
        EXPECT_EQ(tree.GetRayonCount(), int(chosen.size()));
    }
    EXPECT_EQ(first, collection.KodSbornika);
    // Checked once after the loop: none of the builds above may have put up a message box.
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

// The whole base: a resource element for every first row of the positions
// table in key order; its materials, machines and labour are those of the
// three kinds (range 3), their headings included; no code or name of a collection.
TEST_F(PriceLists, WholeBaseHoldsEveryPositionAndTheKinds)
{
    if (!QFile::exists(kPython))
        FAIL() << kPython.toStdString() << " is missing (scripts/setup.sh installs it): the test cannot run";
    // Two regions that are not neighbours in the list, used for the tree and again for the golden
    // request below, which must name the same ones.
    const std::vector<RegionState::sRayon> chosen = regions({0, 4});
    PrintSbornikSettings s;
    s.VidPrint = 2;
    CcSbornik tree;
    ui::SilentFeedback f;
    ASSERT_EQ(command->FillByRange(s, chosen, tree, f), Fill::Filled);
    EXPECT_TRUE(tree.GetKod().isEmpty());
    EXPECT_TRUE(tree.GetNaim().isEmpty());
    // The whole base mixes several kinds, yet the tree carries one letter, and for this range it
    // is the one for materials.
    EXPECT_EQ(tree.GetLetter(), kLetterMaterials);
    // Counts the first rows straight from the table, independently of the command, as the expected
    // number of resource elements. The inner block lets go of the table before the dump is
    // examined.
    int firsts = 0;
    {
        WDbfFile::TablePtr positions;
        ASSERT_TRUE(WDbfFile().Open(positions, root + QStringLiteral("/NB/DEMO_G/ZEN/o_poz.dbf"), 0));
        for (positions->First(); !positions->Eof(); positions->Next())
            firsts += positions->FieldByName("ROST").AsText() == u"А";
    }
    // Cuts the dump down to the three kinds the golden script can list. keep is decided on an R or
    // H line and holds for the lines that follow, so the details under a resource stay or go with
    // it.
    QStringList kinds;
    int resources = 0;
    bool keep = false;
    for (const QString& line : dump(tree).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"R\t")) {
            ++resources;
            // In "R", tab, "С101-9001" the character at index 2 is the first letter of the code,
            // which names the kind.
            keep = QStringLiteral("СХЗ").contains(line.at(2));
        }
        // A heading carries the letter of its table's kind.
        if (line.startsWith(u"H\t"))
            keep = QStringLiteral("СХЗ").contains(line.section(u'\t', 2, 2));
        if (keep)
            kinds << line;
    }
    EXPECT_EQ(resources, firsts);
    const QString want = golden(QJsonObject{{"vid", 3}, {"kinds", QStringLiteral("СХЗ")}, {"regions", codes(chosen)}});
    // join() puts no line break after the last line, while the golden text ends with one, so it is
    // added here.
    EXPECT_EQ(firstDifference(kinds.join(u'\n') + u'\n', want), "");
}

// The code range of the current collection, as typed codes.
TEST_F(PriceLists, CodeRangeKeepsTheCodesBetweenItsBounds)
{
    if (!QFile::exists(kPython))
        FAIL() << kPython.toStdString() << " is missing (scripts/setup.sh installs it): the test cannot run";
    // The request has no range yet: its first answer lists the codes of the whole collection, from
    // which the bounds are picked. The range is added to the same object later.
    QJsonObject j{{"vid", 0},
                  {"tip", QString::fromLatin1(table.left(1).toHex())},
                  {"sbor", QString::fromLatin1(table.mid(1, 3).toHex())},
                  {"regions", codes(regions({0}))}};
    QStringList all;
    for (const QString& line : golden(j).split(u'\n'))
        if (line.startsWith(u"R\t"))
            all << line.section(u'\t', 1, 1);
    // At least nine codes are needed: the bounds are indexes 2 and 6, so codes remain on both
    // sides of the range and a filter that let everything through would be noticed.
    ASSERT_GT(all.size(), 8);
    PrintSbornikSettings s;
    s.CheckDiapason = true;
    s.OtDiapason = all[2];
    s.DoDiapason = all[6];
    // From here on golden(j) answers for the narrowed range; the list in all was taken before
    // this.
    j["range"] = QJsonArray{all[2], all[6]};
    CcSbornik tree;
    ui::SilentFeedback f;
    ASSERT_EQ(command->FillByRange(s, regions({0}), tree, f), Fill::Filled);
    EXPECT_EQ(firstDifference(dump(tree), golden(j)), "");
    int resources = 0;
    for (unsigned i = 0; i < tree.GetElements().Count(); ++i)
        resources += tree.GetElements().At(i)->GetKind() == kSbornikResource;
    // Both bounds belong to the range: indexes 2, 3, 4, 5 and 6 make five resources.
    EXPECT_EQ(resources, 5);
}

// By contents: the node and its children as headings of their kind and
// level, each followed by its first rows in contents order.
TEST_F(PriceLists, TreeByContentsAgreesWithTheTables)
{
    if (!QFile::exists(kPython))
        FAIL() << kPython.toStdString() << " is missing (scripts/setup.sh installs it): the test cannot run";
    QJsonArray nodes;
    TForm1PrintSbornikResurs::Choice choice;
    choice.Chosen = true;
    // One call fills both sides, the nodes for the command as its result and the same nodes as
    // JSON for the script, so the two cannot drift apart.
    choice.Nodes = nodesOf(QStringLiteral("Материалы для общестроительных работ"), nodes);
    // A single node would mean that no children were found, and the order of a node and its
    // children would go untested.
    ASSERT_GT(choice.Nodes.size(), 1u);
    // The same nodes are walked with and without headings; the setting and the request both take
    // the value from this variable.
    for (bool headings : {true, false}) {
        SCOPED_TRACE(headings);
        PrintSbornikSettings s;
        s.VidPrint = 1;
        s.PrintOglavl = headings;
        s.CheckC1 = true;
        const std::vector<RegionState::sRayon> chosen = regions({0, 3, 5});
        QJsonObject j{
            {"vid", 1}, {"nodes", nodes}, {"regions", codes(chosen)}, {"CheckC1", true}, {"PrintOglavl", headings}};
        CcSbornik tree;
        ui::SilentFeedback f;
        ASSERT_EQ(command->FillByOglavl(s, choice, chosen, tree, f), Fill::Filled);
        EXPECT_EQ(firstDifference(dump(tree), golden(j)), "");
        EXPECT_EQ(tree.GetLetter(), kLetterMaterials);
    }
}

// The menu command: two regions across, the document written and opened,
// the region and the collection record as before.
TEST_F(PriceLists, CommandIssuesTheCollectionAcrossTwoRegions)
{
    dialogs.regions = regions({0, 3});
    const PResult r = command->PrintSbornikForOglavl1Click(dialogs, false, {});
    ASSERT_EQ(r, PResult::Issued) << ui.messages.texts().join(u'\n').toStdString();
    // The type is stored in the OEM code page and has to be converted before it is compared with
    // the title, which is Unicode.
    EXPECT_TRUE(dialogs.title.startsWith(CodePage::fromOem(collection.TIP).trimmed()));
    EXPECT_TRUE(dialogs.title.endsWith(QStringLiteral(" \"") + collection.Naim.trimmed() + u'"'));
    // Checked with ASSERT because front() on an empty list is undefined.
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString doc = desktop.opened.front().toLocalFile();
    EXPECT_TRUE(QFileInfo(doc).fileName().startsWith(u"Forma1_Gorizont_"));
    CcSbornik tree;
    ui::SilentFeedback f;
    // The tree is built again with the regions the dialogs handed to the command, to learn which
    // names the document must hold and in what order.
    ASSERT_EQ(command->FillByRange(PrintSbornikSettings(), dialogs.regions, tree, f), Fill::Filled);
    const QString text = pricelist_test::documentText(doc);
    // The position only moves forward, so the names must stand in the document in the order of the
    // tree. Each search starts at the last hit itself and not behind it, so two resources in a row
    // with the same name may match at one place.
    qsizetype at = 0;
    for (unsigned i = 0; i < tree.GetElements().Count(); ++i) {
        const CcSbornikElement* e = tree.GetElements().At(i);
        if (e->GetKind() != kSbornikResource)
            continue;
        const qsizetype found = text.indexOf(e->GetNaim(), at);
        ASSERT_GE(found, 0) << e->GetKod().toStdString();
        at = found;
    }
    // The command works through several regions, so the current region must be put back when it
    // ends; the same goes for the collection record.
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, before.RAYON);
    EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, collection.SBOR);
}

// The workbook across three regions, read back by an XML parser: the
// materials sheet with a price column of every region in the rows of the
// collection's first material.
TEST_F(PriceLists, CommandWritesTheWorkbookAcrossThreeRegions)
{
    // This switch alone turns the output from the document into the workbook; the call of the
    // command is the same as for the document.
    dialogs.settings.FormaExcel = true;
    dialogs.regions = regions({0, 1, 3});
    ASSERT_EQ(command->PrintSbornikForOglavl1Click(dialogs, false, {}), PResult::Issued)
        << ui.messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(desktop.opened.size(), 1);
    const pricelist_test::XBook book = pricelist_test::readBook(desktop.opened.front().toLocalFile());
    ASSERT_EQ(book.sheets.size(), 1);
    EXPECT_EQ(book.sheets[0].name, QStringLiteral("Материалы"));
    CcSbornik tree;
    ui::SilentFeedback f;
    ASSERT_EQ(command->FillByRange(PrintSbornikSettings(), dialogs.regions, tree, f), Fill::Filled);
    // Headings are stepped over by their kind, and that check is also what allows the cast to the
    // resource type. The loop stops at the first hit.
    const CcSbornikResource* first = nullptr;
    for (unsigned i = 0; i < tree.GetElements().Count() && !first; ++i)
        if (tree.GetElements().At(i)->GetKind() == kSbornikResource)
            first = static_cast<const CcSbornikResource*>(tree.GetElements().At(i));
    ASSERT_NE(first, nullptr);
    // Stays -1 when no row has a cell equal to the name; the ASSERT below then ends the test
    // before the row is used as an index.
    int at = -1;
    for (int r = 0; r < book.sheets[0].rows.size() && at < 0; ++r)
        if (pricelist_test::cellTexts(book.sheets[0].rows[r]).contains(first->GetNaim()))
            at = r;
    ASSERT_GE(at, 0);
    // Two decimals, digits grouped by three with a blank, a comma: one column a region.
    const auto grouped = [](long double value) {
        // 1234567.5 becomes "1234567.50"; "50" is kept and the last three characters go, leaving
        // "1234567". Blanks go in from the right, at 4 and then at 1, which gives "1 234 567" and
        // in the end "1 234 567,50". Three digits or fewer get no blank, as i starts at 0 or
        // below.
        QString digits = QString::number(double(value), 'f', 2);
        const QString fraction = digits.right(2);
        digits.chop(3);
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u' ');
        return digits + u',' + fraction;
    };
    QStringList c1, c2;
    // The regions come in the order of their keys, which has to be the order of the price columns,
    // because the lists are compared element by element.
    for (const auto& [k, rayon] : first->GetRayons().items()) {
        c1 << grouped(rayon.GetPrices().GetValue(1));
        c2 << grouped(rayon.GetPrices().GetValue(2));
    }
    ASSERT_EQ(c1.size(), 3);
    ASSERT_LT(at + 1, book.sheets[0].rows.size());
    // A material takes two rows. As cellTexts() returns them, the name's row has five cells before
    // its C1 prices, which run to the end of the row, and the row below starts with the C2 prices.
    EXPECT_EQ(pricelist_test::cellTexts(book.sheets[0].rows[at]).mid(5), c1);
    EXPECT_EQ(pricelist_test::cellTexts(book.sheets[0].rows[at + 1]).mid(0, 3), c2);
}

// What stops the command: the dialog or the region chooser cancelled,
// several regions unconfirmed, a bound that is not a code, nothing kept.
TEST_F(PriceLists, CommandStopsWithoutADocument)
{
    // box is the text of the one message the case must bring up, or nullptr when the command has
    // to stop without any.
    const struct {
        const char* name;
        std::function<void(ScriptedPriceDialogs&)> set;
        PResult result;
        const char* box;
    } cases[] = {
        {"dialog cancelled", [](ScriptedPriceDialogs& d) { d.ok = false; }, PResult::Cancelled, nullptr},
        {"no region", [](ScriptedPriceDialogs& d) { d.regions.clear(); }, PResult::Cancelled, nullptr},
        {"several unconfirmed", [](ScriptedPriceDialogs& d) { d.confirmed = false; }, PResult::Cancelled, nullptr},
        {"bad bound",
         [](ScriptedPriceDialogs& d) {
             // The bound is refused before the region chooser is opened, which is why the run
             // count checked below is 0 for this case.
             d.settings.CheckDiapason = true;
             d.settings.OtDiapason = QStringLiteral("нет такого");
         },
         PResult::Failed, "Ошибка в задании диапазона кодов!"},
        {"nothing kept",
         [](ScriptedPriceDialogs& d) {
             // The edition filter is on with no edition listed, so no position passes it.
             d.settings.CheckVersion = true;
             d.settings.StrVersion.clear();
         },
         PResult::Empty, "Список пустой!"},
        {"headings kept, every resource dropped by its prices",
         [](ScriptedPriceDialogs& d) { d.settings.CheckNoC1 = true; }, PResult::Empty, "Список пустой!"},
        {"headings only by contents",
         [](ScriptedPriceDialogs& d) {
             // Headings stay in this tree while the filter drops the resources, so the list counts
             // as empty by its resources and not by its elements. The wording of the box differs
             // from the one for a range.
             d.settings.VidPrint = 1;
             d.settings.CheckVersion = true;
             d.choice.Chosen = true;
             d.choice.Nodes = {{1, CodePage::toOem(u"С17"), {}, 1}};
         },
         PResult::Empty, "Список с оглавлением пустой!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh dialogs for each case keep the settings of one from reaching the next; only the
        // fixture's ini file is shared.
        ScriptedPriceDialogs d;
        d.iniFile = dialogs.iniFile;
        d.regions = regions({0, 1});
        c.set(d);
        // The message has to be announced before the command runs. pending() being 0 afterwards
        // shows that it really came up.
        if (c.box)
            ui.messages.expect(QString::fromUtf8(c.box));
        EXPECT_EQ(command->PrintSbornikForOglavl1Click(d, false, {}), c.result);
        // The chooser is not reached when the first dialog is cancelled or a bound is bad, so 0
        // runs are expected there. In the other cases it runs once, even if it returns no region
        // or the list turns out empty later.
        EXPECT_EQ(d.regionRuns, c.result == PResult::Failed || !d.ok ? 0 : 1);
        EXPECT_TRUE(desktop.opened.isEmpty());
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    // Looked at after all the cases, so a document left behind by any one of them fails the test.
    EXPECT_TRUE(QDir(root + QStringLiteral("/SM_R/RAB/DOC")).entryList(QDir::Files).isEmpty());
}

// The code filter file: only the codes it lists; the file itself is left
// as it was (no index made, nothing written).
TEST_F(PriceLists, CodeFilterFileKeepsItsCodesAndStaysUnwritten)
{
    if (!QFile::exists(kPython))
        FAIL() << kPython.toStdString() << " is missing (scripts/setup.sh installs it): the test cannot run";
    QJsonObject j{{"vid", 0},
                  {"tip", QString::fromLatin1(table.left(1).toHex())},
                  {"sbor", QString::fromLatin1(table.mid(1, 3).toHex())},
                  {"regions", codes(regions({0, 5}))}};
    // The first nine codes of the unfiltered list, in its order; the request gets its codes field
    // only after this.
    QStringList listed;
    for (const QString& line : golden(j).split(u'\n'))
        if (line.startsWith(u"R\t") && listed.size() < 9)
            listed << line.section(u'\t', 1, 1);
    ASSERT_EQ(listed.size(), 9);
    // The second, fifth and ninth codes leave gaps between them, so a filter that kept a whole
    // stretch would show. The fourth code is not taken from the list; the script gets the same
    // four.
    const QStringList kept{listed[1], listed[4], listed[8], QStringLiteral("С999-9999")};
    const QString file = root + QStringLiteral("/codes.dbf");
    dbf::createTable(file, {dbf::FieldDef{QStringLiteral("KOD"), 'C', 20}});
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, file, 0));
        for (const QString& code : kept) {
            t->Append();
            t->FieldByName("KOD").SetAsText(code);
            t->Post();
        }
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Taken after the filter file was created, so the later comparison finds only files that the
    // build itself added, such as an index beside the table.
    const QStringList folder = QDir(root).entryList(QDir::Files);
    PrintSbornikSettings s;
    s.UseFileFilter = true;
    s.FileFilterName = file;
    j["codes"] = QJsonArray::fromStringList(kept);
    CcSbornik tree;
    ui::SilentFeedback fb;
    ASSERT_EQ(command->FillByRange(s, regions({0, 5}), tree, fb), Fill::Filled);
    EXPECT_EQ(firstDifference(dump(tree), golden(j)), "");
    // The file is opened anew, since its first reading was closed; the content is compared byte by
    // byte, which would show even a changed header.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(QDir(root).entryList(QDir::Files), folder);

    // A file that cannot be read: one box naming it, nothing built.
    s.FileFilterName = root + QStringLiteral("/no such codes.dbf");
    // The setting keeps the filter on and changes just the name, so this is the same path through
    // FillByRange() with a file that does not exist.
    ui.messages.expect(QStringLiteral("no such codes.dbf"));
    CcSbornik none;
    EXPECT_EQ(command->FillByRange(s, regions({0}), none, fb), Fill::Failed);
    EXPECT_EQ(none.GetElements().Count(), 0u);
    EXPECT_EQ(ui.messages.pending(), 0);
}

// The machine collection of the machines node and its groups: a contents
// node each, the names split into heads and tails that join back to the
// machine's own name, and the 18 values of every region.
TEST_F(PriceLists, MachineCollectionAgreesWithTheTables)
{
    if (!QFile::exists(kPython))
        FAIL() << kPython.toStdString() << " is missing (scripts/setup.sh installs it): the test cannot run";
    QJsonArray nodes;
    const std::vector<WKnigaIDSelection::RV> chosen = nodesOf(QStringLiteral("Строительные машины и механизмы"), nodes);
    ASSERT_GT(chosen.size(), 2u);
    const std::vector<RegionState::sRayon> in = regions({0, 3, 5});
    // The model is filled directly, without the dialogs or the form, and is then turned into the
    // line format of the golden script: O for a node, M for a machine, X for the values of one
    // region.
    PrintSbor::CSbornikMech model;
    ui::SilentFeedback fb;
    ASSERT_EQ(command->FillMech(PrintSbornikSettings(), chosen, in, model, fb), Fill::Filled);
    QStringList out;
    // The shared beginning of the names that follow. It is carried from one machine to the next
    // until another head element replaces it.
    QString head;
    int machines = 0;
    // GetType() chooses the cast: 0 is a contents node, 2 a name head, and whatever else comes is
    // read as a machine.
    for (const PrintSbor::CBaseElement* e : model.GetElementsCopy()) {
        if (e->GetType() == 0) {
            const auto* o = static_cast<const PrintSbor::COglav*>(e);
            out << QStringLiteral("O\t%1\t%2").arg(QChar(o->GetTypeOglav())).arg(o->GetName());
        } else if (e->GetType() == 2) {
            head = static_cast<const PrintSbor::CGeneralPartName*>(e)->GetName();
        } else {
            const auto* m = static_cast<const PrintSbor::CMachine*>(e);
            ++machines;
            // With head "A" and tail "B" the full name is "A B"; with no head so far the machine's
            // own text is the whole name.
            const QString name = head.isEmpty() ? m->GetName() : head + u' ' + m->GetName();
            // Splitting and joining may change the blanks inside a name, so simplified() is
            // applied here and to the golden line as well.
            out << QStringLiteral("M\t%1\t%2").arg(m->GetKod(), name.simplified());
            ASSERT_EQ(m->GetPrices().size(), in.size());
            // Regions are addressed by their place in the list given to FillMech(), not by their
            // code, so r serves as index for both in and the model.
            for (size_t r = 0; r < in.size(); ++r) {
                QStringList values{QStringLiteral("X"), in[r].RAYON.trimmed()};
                const PrintSbor::CPriceMach p = m->GetRegionPricesCopy(int(r));
                EXPECT_EQ(p.size(), size_t(PrintSbor::kPriceTypeMachCount));
                for (const auto& [kind, value] : p)
                    values << QString::number(double(value), 'f', 2);
                out << values.join(u'\t');
            }
        }
    }
    ASSERT_GT(machines, 5);
    QStringList want;
    // Empty lines are dropped and only the name of an M line is simplified, from its third field
    // on; the code before it and the O and X lines are compared as they are.
    for (QString line : golden(QJsonObject{{"vid", "mech"}, {"nodes", nodes}, {"regions", codes(in)}}).split(u'\n'))
        if (!line.isEmpty())
            want << (line.startsWith(u"M\t") ? line.section(u'\t', 0, 1) + u'\t' + line.section(u'\t', 2).simplified()
                                             : line);
    EXPECT_EQ(firstDifference(out.join(u'\n'), want.join(u'\n')), "");
    ASSERT_EQ(model.GetRayonCount(), 3);
    // Index 2 of the model is the third region chosen, which is entry 5 of the fixture's list.
    EXPECT_EQ(model.GetRayonKod(2), all[5].KOD_RAYON.trimmed());
}

// By contents with the machines node first: the machine collection's
// document; with the workbook on, the price list by contents instead.
TEST_F(PriceLists, CommandIssuesTheMachineCollectionForAMachinesNode)
{
    // nodesOf() needs an array to fill, but no golden request is made in this test.
    QJsonArray nodes;
    dialogs.settings.VidPrint = 1;
    dialogs.choice.Chosen = true;
    dialogs.choice.Nodes = nodesOf(QStringLiteral("Строительные машины и механизмы"), nodes);
    dialogs.regions = regions({0, 3});
    ASSERT_EQ(command->PrintSbornikForOglavl1Click(dialogs, false, {}), PResult::Issued)
        << ui.messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString doc = desktop.opened.front().toLocalFile();
    EXPECT_TRUE(QFileInfo(doc).fileName().startsWith(u"FormaMech_"));
    const auto rows = pricelist_test::tableRows(pricelist_test::documentText(doc));
    // The document is searched for a row with this machine code, so an empty form with the right
    // file name would not pass.
    EXPECT_GE(pricelist_test::rowWith(rows, QStringLiteral("910001")), 0);
    // The command keeps the last choice of nodes, and LastOglavl() must give back as many as were
    // chosen.
    EXPECT_EQ(command->LastOglavl().Nodes.size(), dialogs.choice.Nodes.size());
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, before.RAYON);
}

// Cancel in the progress window ends each walk with nothing built on.
TEST_F(PriceLists, CancelEndsEveryWalk)
{
    QJsonArray json;
    TForm1PrintSbornikResurs::Choice choice;
    choice.Nodes = nodesOf(QStringLiteral("Строительные машины и механизмы"), json);
    // Each call builds its own tree or model, so the second run of a case starts from an empty one
    // and not from what the cancelled run left.
    const struct {
        const char* name;
        std::function<Fill(ui::Feedback&)> fill;
    } cases[] = {
        {"range",
         [&](ui::Feedback& f) {
             CcSbornik tree;
             return command->FillByRange(PrintSbornikSettings(), regions({0}), tree, f);
         }},
        {"contents",
         [&](ui::Feedback& f) {
             CcSbornik tree;
             return command->FillByOglavl(PrintSbornikSettings(), choice, regions({0}), tree, f);
         }},
        {"machines",
         [&](ui::Feedback& f) {
             PrintSbor::CSbornikMech model;
             return command->FillMech(PrintSbornikSettings(), choice.Nodes, regions({0}), model, f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::SilentFeedback f;
        // Cancelled before the walk begins, so the walk must stop at its first look at the
        // feedback.
        f.cancel();
        EXPECT_EQ(c.fill(f), Fill::Cancelled);
        // The same walk with a new feedback has to succeed, which shows that a cancel leaves no
        // state in the command. A total above 0 shows that the walk announced its length to the
        // progress window.
        ui::SilentFeedback on;
        EXPECT_EQ(c.fill(on), Fill::Filled);
        EXPECT_GT(on.total(), 0);
    }
}

// A model failure while the form writes: the model's message in one box and
// no document.
TEST_F(PriceLists, MachineCollectionWithoutARegionsPricesLeavesNoDocument)
{
    PrintSbor::CSbornikMech model;
    model.GetRayons()[0] = {QStringLiteral("Первый"), QStringLiteral("01")};
    model.GetRayons()[1] = {QStringLiteral("Второй"), QStringLiteral("02")};
    // Two regions are declared but prices are set for index 0 only. The missing ones are those of
    // index 1, the second region, and the model counts from 0 in its message.
    model.AddMachine()->SetRegionPrices(0, {});
    OutFormInput input;
    input.machines = &model;
    ui.messages.expect(QStringLiteral("Цены по району 1 отсутствуют"));
    // The failure arises while the form is being written, so the call must return false and also
    // leave no half-written file in the folder checked below.
    EXPECT_FALSE(TForm1OutForm(*form).MakeOutForm(input, QStringLiteral("FormaMech")));
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Ошибка"));
    EXPECT_TRUE(QDir(root + QStringLiteral("/SM_R/RAB/DOC")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace

// C1 and C2 of the region reader against the numbers of the grids' texts,
// every resource of the base in every region.
class PriceNumbers : public testing_support::DemoBaseFixture, public testing::WithParamInterface<char> {};

TEST_P(PriceNumbers, AgreeWithTheDisplayTexts)
{
    open(GetParam());
    // Copies, because the loop below overwrites the current region again and again.
    const std::vector<RegionState::sRayon> regions = part<RegionState>().RayonList;
    const RegionState::sRayon kept = part<RegionState>().CurRayon;
    TForm1PrintSbornikResurs command(*form);
    TForm1PriceTexts texts(*form);
    QStringList protocol;
    int compared = 0;
    for (const basegen::Position& p : plan.positions) {
        // Positions whose stored key cannot be read, or whose type is none of the three letters,
        // are left out of the comparison.
        const std::optional<PositionKey> key = PositionKey::FromStored(p.key);
        if (!key || !QStringLiteral("ЗСХ").contains(CodePage::fromOem(key->tip)))
            continue;
        // ReadPrices() takes the whole region list in one call, while the grid texts follow the
        // current region; that is why CurRayon is set anew for each comparison.
        const std::vector<TForm1PrintSbornikResurs::Prices> got = command.ReadPrices(*key, regions);
        for (size_t i = 0; i < regions.size(); ++i) {
            part<RegionState>().CurRayon = regions[i];
            long double v1 = 0, v2 = 0;
            PositionRecords::stNormativRead read;
            const double c1 = texts.GetC1Text(*key, v1, read).trimmed().toDouble();
            const double c2 = texts.GetC2Text(*key, v2, read).trimmed().toDouble();
            // Half of the second decimal is allowed for rounding in the texts: a difference of
            // 0.004 passes, one of 0.01 is reported.
            if (std::fabs(c1 - double(got[i].c1)) > 0.005 || std::fabs(c2 - double(got[i].c2)) > 0.005)
                protocol << QStringLiteral("%1 %2: %3/%4 against %5/%6")
                                .arg(p.code, regions[i].RAYON)
                                .arg(c1)
                                .arg(c2)
                                .arg(double(got[i].c1))
                                .arg(double(got[i].c2));
            ++compared;
        }
    }
    // The region is put back before the checks, so the state is restored whether or not they hold.
    part<RegionState>().CurRayon = kept;
    EXPECT_TRUE(protocol.isEmpty()) << protocol.join(u'\n').toStdString();
    // Guards against a loop that skipped nearly everything and so found no difference. Base 4 is
    // not held to this minimum.
    if (GetParam() != '4') {
        EXPECT_GT(compared, 50);
    }
}

// The title of the print options: the type letter, the collection number
// unpacked (a base "M": its first byte, a point and the next two), a blank
// and the name in quotes. The stored bytes are unpacked here by their table
// of nibbles (1 blank, 3 "-", 4 ".", 5 to 14 the digits).
TEST_P(PriceNumbers, TitleOfTheCurrentCollection)
{
    open(GetParam());
    const SbornikState::tSbornik& c = part<SbornikState>().CurSbornik;
    // The high nibble comes first. Byte 0x6E holds 6 and 14, which give "1" and "9", so "19"; byte
    // 0x16 gives a blank and "1", and the blank is trimmed at the end.
    const auto unpack = [](QByteArrayView bytes) {
        QString out;
        for (const char b : bytes)
            for (const int nibble : {(uchar(b) >> 4) & 15, uchar(b) & 15})
                out += nibble == 1 ? u' ' : nibble == 3 ? u'-' : nibble == 4 ? u'.' : QChar(u'0' + nibble - 5);
        return out.trimmed();
    };
    // With bytes 16 78 9A a base "M" gives "1", a point and "2345", so "1.2345"; the other bases
    // read the three bytes as one run, "12345". In the first form the two parts are trimmed
    // separately.
    const QString number =
        GetParam() == 'M' ? unpack(c.SBOR.left(1)) + u'.' + unpack(c.SBOR.mid(1, 2)) : unpack(c.SBOR.left(3));
    EXPECT_EQ(TForm1PrintSbornikResurs(*form).SbornikTitle(),
              CodePage::fromOem(c.TIP).trimmed() + number + QStringLiteral(" \"") + c.Naim.trimmed() + u'"');
}

// Both parameterised tests run once for each of the three bases, and the letter is what open()
// receives.
INSTANTIATE_TEST_SUITE_P(Bases, PriceNumbers, testing::Values('G', 'M', '4'));
