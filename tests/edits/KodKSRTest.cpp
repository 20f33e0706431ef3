// KSR group codes of contents nodes and the group node of a resource code,
// over a small contents table: the conversions by category, a node of no
// category, codes that bind nothing, the first group node in table order.

#include "edits/TForm1KodKSR.h"

#include "core/DeclaredTable.h"
#include "core/OpenBase.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"

using namespace testing_support;

namespace {

// Works on a hand-made n_tabl.dbf and opens no collection: contents writes and opens the table,
// and ksr supplies the object whose lookups are tested against it.
class KodKSRTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        // Set by hand and before contents is called, which copies it into the ROST of each node.
        part<MainWindowState>().RowLetterFirst = CodePage::toOem(QStringLiteral("А"));
    }
    // Four bytes: the letter in the OEM code page, 11 11, and n as a raw byte. key(u"С", 1) ends
    // in 01; n = 0 gives a real zero byte, used here only for the DED of a node.
    static QByteArray key(const char16_t* letter, char n)
    {
        return CodePage::toOem(QString::fromUtf16(letter)) + QByteArray(2, '\x11') + QByteArray(1, n);
    }
    // Nodes (ID, DED, SRC_KOD) in this order.
    dbf::Table& contents(const QList<std::array<QByteArray, 3>>& nodes)
    {
        const QString path = root + QStringLiteral("/ksr/n_tabl.dbf");
        QDir().mkpath(root + QStringLiteral("/ksr"));
        QFile::remove(path);
        QList<core_test::Row> rows;
        for (const auto& n : nodes)
            rows.push_back(
                {{"ID", n[0]}, {"DED", n[1]}, {"SRC_KOD", n[2]}, {"ROST", part<MainWindowState>().RowLetterFirst}});
        // The member table keeps the file open, so the returned reference holds only until
        // contents is called again.
        core_test::makeDeclaredTable(path, schema::TableId::NTabl, rows);
        OpenBase::Options o;
        o.index = QStringLiteral("IDR_IND");
        EXPECT_TRUE(OpenBase::OpenFile(table, path, o));
        return *table;
    }
    TForm1KodKSR ksr() { return TForm1KodKSR(*form, view); }
    WDbfFile::TablePtr table;
};

} // namespace

TEST_F(KodKSRTest, AGroupCodeTakesThePrefixAndDashOfItsCategory)
{
    const QByteArray group = "12.3.45.67";
    dbf::Table& t = contents({{key(u"С", 1), key(u"С", 0), group},
                              {key(u"Х", 1), key(u"Х", 0), group},
                              {key(u"О", 1), key(u"О", 0), group},
                              {key(u"З", 1), key(u"З", 0), group},
                              {key(u"Т", 1), key(u"Т", 0), group},
                              {key(u"С", 2), QByteArray(), group}});
    const struct {
        QByteArray id;
        const char16_t* code;
    } cases[] = {
        {key(u"С", 1), u"С12.3-45.67"},
        {key(u"Х", 1), u"Х12-3.45.67"},
        {key(u"О", 1), u"П12.3-45.67"},
        {key(u"З", 1), u"З12.3.45.67"},
        {key(u"Т", 1), u""},
        {key(u"С", 2), u""},
        {key(u"С", 9), u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ksr().GetKodKSRFromTable(t, c.id), QString::fromUtf16(c.code)) << c.id.toHex().toStdString();
}

TEST_F(KodKSRTest, AResourceCodeFindsTheFirstGroupNodeOfItsCategory)
{
    // Х 1 stands first with the same digits as С 1, so a search by digits alone would return the
    // wrong node for С12.3-45.67-0001. С 1 and С 2 are equal in category and code, and the earlier
    // one must win. Х91-01.01-001 reaches 91.01.01 once its last part is dropped and its dash is
    // read as a dot.
    dbf::Table& t = contents({{key(u"Х", 1), key(u"Х", 0), "12.3.45.67"},
                              {key(u"С", 1), key(u"С", 0), "12.3.45.67"},
                              {key(u"С", 2), key(u"С", 0), "12.3.45.67"},
                              {key(u"Х", 2), key(u"Х", 0), "91.01.01"},
                              {key(u"О", 1), key(u"О", 0), "12.3.45.67"}});
    const struct {
        const char16_t* code;
        QByteArray id;
    } cases[] = {
        {u"С12.3-45.67-0001", key(u"С", 1)},
        {u"П12.3-45.67-0001", key(u"О", 1)},
        {u"Х91-01.01-001", key(u"Х", 2)},
        {u"С99.9-99.99-0001", QByteArray()},
        {u"З1-100-1", QByteArray()},
        {u"Е01-01-001-01", QByteArray()},
        {u"", QByteArray()},
    };
    // One object answers all the cases, so a hit in one must not carry over into the next.
    TForm1KodKSR tool = ksr();
    for (const auto& c : cases)
        EXPECT_EQ(tool.FindIdByKodKSR(t, QString::fromUtf16(c.code)), c.id) << QString::fromUtf16(c.code).toStdString();
}
