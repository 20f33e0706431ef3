// Names of positions and ABC codes and display codes of resource keys, read
// by key from small tables.

#include "basefiles/TForm1Lookups.h"
#include "ground/MainWindowState.h"
#include "support/TablesFixture.h"

using namespace testing_support;

namespace {

class Lookups : public TablesFixture {
protected:
    // Positions with names of a 10-byte field, and the name dictionary.
    void names(const QList<std::map<QString, QByteArray>>& positions,
               const QList<std::map<QString, QByteArray>>& dictionary)
    {
        MainWindowState& state = part<MainWindowState>();
        // ROST comes last in the index, so the rows of one position lie together and in the order
        // in which their texts are joined. The dictionary index below does the same for the rows
        // of one KOD_NAIM.
        adopt(state.O_POZ_Table2,
              makeTable("o_poz.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "ROST:1", "NAIM:10", "KOD_NAIM:3", "KEI:2"},
                        positions),
              "TSTPR_IND", "TIP+SBOR+TABL+POZ+ROST");
        adopt(state.N_POZ_Table, makeTable("n_poz.dbf", {"KOD_NAIM:3", "ROST:1", "NAIM:10"}, dictionary), "KNR_IND",
              "KOD_NAIM+ROST");
    }
    // Counts from the capital А at U+0410, so 0, 1 and 2 give А, Б and В, each as one OEM byte.
    static QByteArray letter(int i) { return CodePage::toOem(QString(QChar(0x0410 + i))); }
    std::map<QString, QByteArray> row(const QByteArray& k, int rost, const char16_t* naim, const QByteArray& kodNaim,
                                      const QByteArray& kei = "\x11\x14")
    {
        return with(keyFields(k),
                    {{"ROST", letter(rost)}, {"NAIM", CodePage::toOem(naim)}, {"KOD_NAIM", kodNaim}, {"KEI", kei}});
    }
    // Splits the ten bytes of a key into 1 + 3 + 3 + 3 for TIP, SBOR, TABL and POZ.
    QString name(const QByteArray& k, QByteArray& kei, bool& found, TForm1Lookups::NaimParts* parts = nullptr) const
    {
        return TForm1Lookups(*form).GetPositionNaim({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}, kei, found,
                                                    parts);
    }
    // The KOD_NAIM of rows whose name has no common part in the dictionary.
    const QByteArray none{"\xFE\xFE\xFE", 3};
};

TEST_F(Lookups, PositionNamesFromTheirRowsAndTheDictionary)
{
    const QByteArray a = key("С101-0001"), b = key("С101-0002"), c = key("Е01-01-001-01");
    // Position a has three rows. The second text has 8 of 10 characters, so a blank follows it
    // before "фр. 20", and its third row carries another KEI to show which row supplies the unit.
    // Position c takes "Работы" and "грунта" from the dictionary and puts its own "группа 1" after
    // them.
    names({row(a, 0, u"Бетон М100", none), row(a, 1, u"на щебне", none), row(a, 2, u"фр. 20", none, "\x11\x15"),
           row(b, 0, u"Раствор", none), row(c, 0, u"группа 1", commondll::upacksU("     7"))},
          {{{"KOD_NAIM", commondll::upacksU("     7")}, {"ROST", letter(0)}, {"NAIM", CodePage::toOem(u"Работы")}},
           {{"KOD_NAIM", commondll::upacksU("     7")}, {"ROST", letter(1)}, {"NAIM", CodePage::toOem(u"грунта")}}});
    const struct {
        QByteArray key;
        const char16_t* name;
        const char* kei;
        bool found;
    } cases[] = {
        {a, u"Бетон М100на щебне фр. 20", "\x11\x15", true}, // the first row fills its field: no blank after it
        {b, u"Раствор", "\x11\x14", true},
        {c, u"Работы грунта группа 1", "\x11\x14", true},
        {key("С101-0009"), u" ", "", false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(QString::fromUtf16(t.name).toStdString());
        // Both outputs start with wrong values, so a call that left one of them untouched would
        // fail.
        QByteArray kei = "x";
        bool found = !t.found;
        EXPECT_EQ(name(t.key, kei, found), QString::fromUtf16(t.name));
        EXPECT_EQ(kei, QByteArray(t.kei)) << "the last row's unit";
        EXPECT_EQ(found, t.found);
    }
    TForm1Lookups::NaimParts parts;
    QByteArray kei;
    bool found = false;
    name(c, kei, found, &parts);
    EXPECT_EQ(parts.Common, "Работы грунта");
    EXPECT_EQ(parts.Own, "группа 1");
    EXPECT_EQ(parts.KodNaim, commondll::upacksU("     7"));
    // Raw keeps the blank that follows the last short text, while Common, Own and the returned
    // name come without it.
    EXPECT_EQ(parts.Raw, "Работы грунта группа 1 ");
}

TEST_F(Lookups, AccrualsAreNamedFromTheAccrualsList)
{
    // Both name tables are empty, so the name can only come from the accruals list.
    names({}, {});
    part<MainWindowState>().Nachisl.Nachisl.append(
        {QStringLiteral("Н11"), QStringLiteral("Прочие затраты"), QStringLiteral("%")});
    QByteArray kei;
    bool found = false;
    // The key has a small letter and the list a capital one, so the comparison ignores case. An
    // unknown accrual gives an empty name, unlike a missing position, which gives one blank.
    EXPECT_EQ(name(key("н11"), kei, found), "Прочие затраты");
    EXPECT_TRUE(found);
    EXPECT_EQ(name(key("н12"), kei, found), "");
    EXPECT_FALSE(found);
}

TEST_F(Lookups, AbcNamesGoOnInTheContinuationTable)
{
    MainWindowState& state = part<MainWindowState>();
    adopt(state.ABC_0_Table,
          makeTable("abc_0.dbf", {"KOD_ABC:3", "NAIM:10", "KEI:2", "N_NAIM:3"},
                    {{{"KOD_ABC", commondll::upacksU("004512")},
                      {"NAIM", CodePage::toOem(u"Кирпич кер")},
                      {"KEI", "\x11\x2B"},
                      {"N_NAIM", commondll::upacksU("     2")}},
                     {{"KOD_ABC", commondll::upacksU("004513")},
                      {"NAIM", CodePage::toOem(u"Песок")},
                      {"KEI", "\x11\x11"},
                      {"N_NAIM", commondll::upacksU("     0")}}}),
          "ABC_IND", "KOD_ABC");
    // The rows have no key field and no index: N_NAIM is the number of the row to go on with. The
    // 2 of code 004512 leads to "амический", and "первая" is there to catch a lookup that takes
    // the first row. "Кирпич кер" fills its 10 bytes, so the parts join without a blank.
    adopt(state.ABC_N_Table,
          makeTable("abc_n.dbf", {"NAIM:10"},
                    {{{"NAIM", CodePage::toOem(u"первая")}}, {{"NAIM", CodePage::toOem(u"амический")}}}),
          "", "");
    QByteArray kei;
    bool found = false;
    TForm1Lookups lookups(*form);
    EXPECT_EQ(lookups.GetAbcNaim(commondll::upacksU("004512"), kei, found), "Кирпич керамический");
    EXPECT_TRUE(found);
    EXPECT_EQ(kei, "\x11\x2B");
    EXPECT_EQ(lookups.GetAbcNaim(commondll::upacksU("004513"), kei, found), "Песок") << "N_NAIM 0: no continuation";
    EXPECT_EQ(lookups.GetAbcNaim(commondll::upacksU("004599"), kei, found), "");
    EXPECT_FALSE(found);
    // kei held the unit of the previous code, so a miss has to clear it.
    EXPECT_EQ(kei, "");
}

TEST_F(Lookups, DisplayCodesOfResourceKeys)
{
    TForm1Lookups lookups(*form);
    // The small letter of a key is kept as it is. For type "4" the six digits follow the letter
    // unchanged. The О key unpacks to 36110000040000 and is shown without its last four zeros; a
    // letter in its last byte is added after a hyphen, as in О3611000004-а. A key with a blank
    // letter has no code.
    const struct {
        const char* type;
        QByteArray key;
        const char16_t* code;
    } cases[] = {
        {"G", key("С101-0001"), u"С101-0001"},
        {"G", CodePage::toOem(u"с") + key("С101-0001").mid(1), u"с101-0001"},
        {"G", key("н11"), u"н11"},
        {"4", CodePage::toOem(u"А") + commondll::upacksU("004512"), u"А004512"},
        {"G", CodePage::toOem(u"О") + commondll::upacksU("36110000040000") + "\x11\x11", u"О3611000004"},
        {"G", CodePage::toOem(u"О") + commondll::upacksU("36110000040000") + "\x11" + CodePage::toOem(u"а"),
         u"О3611000004-а"},
        {"G", QByteArray(" ") + QByteArray(9, '\x11'), u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodePage::fromOem(lookups.MakeKodResursa(c.key, QString::fromLatin1(c.type))),
                  QString::fromUtf16(c.code));
}

} // namespace
