// The price pair writer on demo base G: one price alone into the row the
// position has, or the pair with a missing row appended; every other byte of
// the price file kept.

#include "regions/TForm1ResursCena.h"

#include "edits/EditingFixture.h"
#include "edits/TForm1CenaWriter.h"
#include "platform/dbf/TagScope.h"
#include "regions/model/RayonFields.h"
#include "support/FailEachWrite.h"
#include "undo/RunCommand.h"

using namespace testing_support;

namespace {

using Rows = std::map<quint32, std::vector<QByteArray>>;

class ResursCena : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        openCollection(0);
        ui.messages.onUnexpected = [](const QString&) {};
    }

    PositionKey resource(char kind) const
    {
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == kind)
                return {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
        ADD_FAILURE() << "no resource of kind " << kind;
        return {};
    }

    dbf::Table& priceTable(char kind)
    {
        return *form->PriceTables[size_t(std::strchr(schema::priceKinds, kind) - schema::priceKinds)];
    }

    Rows rows(char kind)
    {
        dbf::Table& t = priceTable(kind);
        Rows out;
        for (t.First(); !t.Eof(); t.Next())
            for (int i = 0; i < t.FieldCount(); ++i)
                out[t.RecNo()].push_back(t.Fields(i)->AsString());
        return out;
    }

    // The fields of a record that differ, by name, with their new bytes.
    std::map<QString, QByteArray> changed(char kind, const Rows& before, const Rows& after, quint32 recno)
    {
        std::map<QString, QByteArray> out;
        const auto& now = after.at(recno);
        for (size_t f = 0; f < now.size(); ++f)
            if (!before.count(recno) || before.at(recno)[f] != now[f])
                out[priceTable(kind).Fields(int(f))->FieldName()] = now[f];
        return out;
    }

    quint32 recnoOf(char kind, const PositionKey& key)
    {
        dbf::Table& t = priceTable(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return t.RecNo();
    }

    QString field(QByteArrayView component) const
    {
        return QString::fromLatin1(prices::RegionFieldName(form->CurRayon, component));
    }

    // The packed bytes of a price text in a field of the kind's file.
    QByteArray packed(char kind, const QString& name, const QString& text)
    {
        const int size = priceTable(kind).FieldByName(name).Size();
        return TForm1CenaWriter(*form).PackFieldText(text, 2 * size);
    }
};

TEST_F(ResursCena, ThePriceTextHasTwoDecimals)
{
    const std::pair<long double, const char*> cases[] = {
        {0, "0.00"},      {-1, "-1.00"},   {12.5L, "12.50"}, {123456.789L, "123456.79"},
        {0.004L, "0.00"}, {7.125L, "7.12"} // an exact half goes to the even digit, as in C
    };
    for (auto [value, text] : cases)
        EXPECT_EQ(TForm1ResursCena::CenaText(value), QLatin1String(text)) << double(value);
}

TEST_F(ResursCena, OnePriceGoesIntoItsOwnFieldOfTheRowThePositionHas)
{
    using C = TForm1ResursCena::Cena;
    const struct {
        const char* name;
        char kind;
        C which;
        long double value;
        const char* component; // null: nothing written
    } cases[] = {
        {"a material's C1", 'c', C::C1, 101.756L, "C5_R"}, {"a material's C2", 'c', C::C2, 99, "TN5_R"},
        {"a machine's C1", 'x', C::C1, 12.5L, "C3_X"},     {"a machine's C2", 'x', C::C2, 0, "C4_X"},
        {"a labour C1", 'l', C::C1, 33.1L, "C2_R"},        {"a labour C2 has no field", 'l', C::C2, 5, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionKey key = resource(c.kind);
        const Rows before = rows(c.kind);
        bool wrote = false;
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"),
                               [&] { wrote = TForm1ResursCena(*form).WriteResursCena(key, c.which, c.value); }));
        EXPECT_EQ(wrote, c.component != nullptr);
        const Rows after = rows(c.kind);
        if (!c.component) {
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_EQ(after.size(), before.size());
        const quint32 recno = recnoOf(c.kind, key);
        for (const auto& [r, fields] : after)
            if (r != recno) {
                ASSERT_EQ(fields, before.at(r)) << r;
            }
        const QString name = field(c.component);
        const std::map<QString, QByteArray> expected{{name, packed(c.kind, name, TForm1ResursCena::CenaText(c.value))}};
        EXPECT_EQ(changed(c.kind, before, after, recno), expected);
    }
}

TEST_F(ResursCena, AMissingRowIsAppendedForThePairOnly)
{
    PositionKey key = resource('c');
    key.poz = QByteArray("\x7f\x7f\x7f");
    const Rows before = rows('c');
    bool wrote = true;
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"), [&] {
        wrote = TForm1ResursCena(*form).WriteResursCena(key, TForm1ResursCena::Cena::C1, 5);
    }));
    EXPECT_FALSE(wrote);
    EXPECT_EQ(rows('c'), before);

    form->Normativ.MasBrutto = form->Normativ.MasNetto = QStringLiteral("9.99");
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"),
                           [&] { wrote = TForm1ResursCena(*form).WriteResursCena(key, 7.125L, -1); }));
    EXPECT_TRUE(wrote);
    const Rows after = rows('c');
    ASSERT_EQ(after.size(), before.size() + 1);
    const quint32 recno = recnoOf('c', key);
    const std::map<QString, QByteArray> written = changed('c', before, after, recno);
    EXPECT_EQ(written.at(QStringLiteral("POZ")), key.poz);
    EXPECT_EQ(written.at(field("C5_R")), packed('c', field("C5_R"), QStringLiteral("7.12")));
    EXPECT_EQ(written.at(field("TN5_R")), packed('c', field("TN5_R"), QStringLiteral("-1.00")));
    // The window's record belongs to another position: its masses stay out.
    for (const auto& [name, bytes] : written)
        EXPECT_FALSE(bytes.contains("9.99")) << name.toStdString();
}

TEST_F(ResursCena, EveryFailedWriteOfThePairLeavesThePriceFileAsItWas)
{
    PositionKey key = resource('c');
    key.poz = QByteArray("\x7f\x7f\x7e");
    const QByteArray at = resource('c').Stored();
    const QString path = priceTable('c').FilePath();
    testing_support::failEachWrite(
        [&] {
            return FileBytes{{path, bytesOf(path)}};
        },
        [&] {
            return reopenOn(at) && RunCommand(*form, QStringLiteral("test"),
                                              [&] { TForm1ResursCena(*form).WriteResursCena(key, 1, 2); });
        });
}

} // namespace
