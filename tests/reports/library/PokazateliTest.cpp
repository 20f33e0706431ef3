// The indicators of enlarged norms in a document: the codes' value rules,
// the numbering dictionary, kind 0 leaving three codes out.
#include "reports/library/tree/Pokazateli.h"
#include "reports/library/tree/VypuskTree.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/ReportTreeText.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttree;

namespace {

// Derives the number and the name from the code, "0003" giving NN "n0003" and NN_PTM "p0003", so a
// result shows whether a number came from the indicator or from the dictionary. The value is read
// as UTF-8 because it may hold Cyrillic text; the current value is plain Latin.
stPokazateli indicator(const char* id, const char* value, const char* valueTek = "")
{
    stPokazateli p;
    p.ID = QString::fromLatin1(id);
    p.NN = QStringLiteral("n") + p.ID;
    p.NN_PTM = QStringLiteral("p") + p.ID;
    p.POKAZATEL = QStringLiteral("Показатель ") + p.ID;
    p.VALUE = QString::fromUtf8(value);
    p.VALUE_TEK = QString::fromLatin1(valueTek);
    return p;
}

} // namespace

// Each row gives a code, its two stored values, whether current prices are asked for, and the text
// expected in Value. Row 0022 shows both rules at once: in current prices it takes 3000 instead of
// 1, and times 0.001 that is 3.
TEST(Pokazateli, EachCodeTakesItsValueAndTheDictionaryItsNumber)
{
    const struct {
        const char* id;
        const char* value;
        const char* tek;
        bool current;
        const char* written;
    } cases[] = {
        {"0001", "12,5 м", "99", true, "12,5 м"}, // as stored, also in current prices
        {"0016", "abc", "", false, "abc"},
        {"0005", "7", "9", true, "7"},      // kinds other than 0: as stored
        {"0013", "2500", "", false, "2.5"}, // × 0.001
        {"0013", "2500", "", true, ""},     // current prices: the empty VALUE_TEK
        {"0022", "1", "3000", true, "3"},
        {"0017", "40", "41.5", true, "41.5"}, // the number
        {"0017", "x", "", false, ""},         // no number
        {"13", "2500", "", false, "2500"},    // a whole text: not "0013"
    };
    // Kind 4 is passed here, so the codes that kind 0 leaves out are written as well. An indicator
    // whose value comes out empty still gets its element, which is why the count is 1 in each
    // case.
    for (const auto& c : cases) {
        CcReportElement norm;
        AddPokazateliElements(norm, {indicator(c.id, c.value, c.tek)}, {}, 4, c.current);
        ASSERT_EQ(norm.ChildCount(), 1) << c.id;
        EXPECT_EQ(norm.Child(0).Attribute(QStringLiteral("Value")), QString::fromUtf8(c.written))
            << c.id << ' ' << c.value;
    }

    // Kind 0 leaves 0005, 0007 and 0009 out; a dictionary record numbers its
    // code (the first of two) and empties NN_PTM.
    stPokazateli d1, d2;
    // Two records with the same code: 3.1 must win over 3.2. Neither has an NN_PTM, and that empty
    // text replaces the indicator's own "p0003".
    d1.ID = d2.ID = QStringLiteral("0003");
    d1.NN = QStringLiteral("3.1");
    d2.NN = QStringLiteral("3.2");
    CcReportElement norm;
    AddPokazateliElements(norm,
                          {indicator("0005", "1"), indicator("0003", "1000"), indicator("0007", "1"),
                           indicator("0009", "1"), indicator("0004", "2000")},
                          {d1, d2}, 0, false);
    // Of the five indicators 0003 and 0004 remain, in the order given, with 1000 and 2000 scaled
    // to 1 and 2. Code 0004 has no dictionary record and keeps n0004 and p0004.
    EXPECT_EQ(testing_support::treeText(norm),
              QStringLiteral("0 []\n"
                             "1 [] ID=0003; NN=3.1; NN_PTM=; Pokazatel=Показатель 0003; Type=Pokazateli; Value=1\n"
                             "1 [] ID=0004; NN=n0004; NN_PTM=p0004; Pokazatel=Показатель 0004; Type=Pokazateli; "
                             "Value=2\n"));
}

// Writes a small dictionary table under upper-case folder and file names and finds it again
// through PokazateliDictPath, which is given the base folder alone.
TEST(Pokazateli, TheDictionaryIsReadFromTheDictionariesFolderInAnyLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("DOP/UKRUP")));
    const QString file = dir.path() + QStringLiteral("/DOP/UKRUP/NCS_F02_CENA.DBF");
    // The table has no NN_PTM field, so the records loaded from it have nothing to offer for that
    // text.
    dbf::createTable(file,
                     {dbf::FieldDef{QStringLiteral("ID"), 'C', 4, 0}, dbf::FieldDef{QStringLiteral("NN"), 'C', 10, 0}});
    {
        dbf::Table t;
        t.SetDatabaseName(QFileInfo(file).absolutePath());
        t.SetTableName(QFileInfo(file).fileName());
        t.Open();
        for (const char* id : {"0003", "0010"}) {
            t.Append();
            t.FieldByName("ID").SetAsString(id);
            // The number holds a Cyrillic letter and is stored in the OEM code page. The check for
            // "п.0010" below holds only if the loader converts it back.
            t.FieldByName("NN").SetAsString(CodePage::toOem(QStringLiteral("п.") + QString::fromLatin1(id)));
            t.Post();
        }
        t.Close();
    }
    std::vector<stPokazateli> dict;
    ASSERT_TRUE(LoadPokazateliDict(PokazateliDictPath(dir.path()), dict));
    ASSERT_EQ(dict.size(), 2u);
    // ptm starts as "x" so that the lookup is seen to empty it and not merely to leave it
    // untouched.
    QString nn, ptm = QStringLiteral("x");
    EXPECT_TRUE(FindPokazatelDict(dict, QStringLiteral("0010"), nn, ptm));
    EXPECT_EQ(nn, QStringLiteral("п.0010"));
    EXPECT_TRUE(ptm.isEmpty());
    // The code is compared as a whole text: "10" does not find "0010".
    EXPECT_FALSE(FindPokazatelDict(dict, QStringLiteral("10"), nn, ptm));

    // With no dictionary in the folder the load answers false and leaves the list empty.
    QTemporaryDir empty;
    std::vector<stPokazateli> none;
    EXPECT_FALSE(LoadPokazateliDict(PokazateliDictPath(empty.path()), none));
    EXPECT_TRUE(none.empty());
}

// The children must come in a fixed order: the resource, then the indicator with 2500 scaled to
// 2.5, then the constructive element of type TX.
TEST(Pokazateli, AnEnlargedNormOfKindsOneToThreeEndsWithItsIndicatorsAndConstructiveElements)
{
    VypuskNormData d;
    d.kod = QStringLiteral("у01-01-001");
    d.hasDed = false;
    d.pokazateli = {indicator("0013", "2500")};
    stTX tx;
    tx.NN = QStringLiteral("1");
    tx.NAIM = QStringLiteral("Фундаменты");
    tx.VID = QStringLiteral("К");
    d.tx = {tx};
    VypuskResource res;
    res.kod = QStringLiteral("с101-0001");
    d.resources = {res};
    VypuskEdNormaParams p;
    VypuskNormRun run;
    CcReportElement doc;
    ASSERT_TRUE(AddNormaElement(doc, d, p, 2, run));
    const CcReportElement& norm = doc.Child(0);
    ASSERT_EQ(norm.ChildCount(), 3);
    EXPECT_EQ(norm.Child(0).Attribute(QStringLiteral("Type")), QStringLiteral("Res"));
    EXPECT_EQ(norm.Child(1).Attribute(QStringLiteral("Value")), QStringLiteral("2.5"));
    EXPECT_EQ(testing_support::treeText(norm.Child(2)),
              QStringLiteral("0 [] ID=; NAIM=Фундаменты; NAIMTECH=; NN=1; Procent=; Type=TX; Vid=К\n"));

    // A unit rate has neither.
    d.kod = QStringLiteral("е01-01-001-01");
    // The data, the parameters and the kind are the same as before; only the code now begins with
    // "е" instead of "у". That alone leaves the resource as the single child.
    CcReportElement doc2;
    ASSERT_TRUE(AddNormaElement(doc2, d, p, 2, run));
    EXPECT_EQ(doc2.Child(0).ChildCount(), 1);
}
