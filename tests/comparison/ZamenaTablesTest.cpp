// The test of one resource row against a norm's replacement history, over
// records written by hand.

#include "comparison/ZamenaTables.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

using Rec = WZamenaResurs::stZamenaResurs;

PositionKey Res(const char* tip, const char* sbor, const char* tabl, const char* poz)
{
    return PositionKey(CodePage::toOem(QString::fromUtf8(tip)), sbor, tabl, poz);
}

Rec Record(const QString& status, const QString& id, const QString& poryadok, PositionKey old, const QString& rashOld,
           PositionKey added, const QString& rashNew)
{
    Rec r;
    r.old = {std::move(old), rashOld};
    r.added = {std::move(added), rashNew};
    r.STATUS = status;
    r.ID = id;
    r.PORYADOK = poryadok;
    return r;
}

// A plain display code for the tests: the letter, the collection, "-", the
// position, blanks dropped ("С101-002").
QString Kod(const QByteArray& stored)
{
    const auto k = PositionKey::FromStored(stored);
    if (!k)
        return {};
    return CodePage::fromOem(k->tip) + QString::fromLatin1(k->sbor).trimmed() + u'-' +
           QString::fromLatin1(k->poz).trimmed();
}

TEST(ZamenaTables, FlipTypeCaseTurnsALowerCyrillicLetterUpAndEveryOtherLetterDown)
{
    const std::pair<const char*, const char*> cases[] = {
        {"с", "С"}, {"С", "с"}, {"я", "Я"}, {"А", "а"}, {"A", "a"}, {"a", "a"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(zamena::FlipTypeCase(CodePage::toOem(QString::fromUtf8(in))), CodePage::toOem(QString::fromUtf8(out)))
            << in;
}

TEST(ZamenaTables, ARowDiffersByItsCodeFromTheSecondLetterOnOrByMoreThan1e10OfConsumption)
{
    struct Case {
        const char *kod, *rash, *other, *otherRash;
        bool differs;
    } const cases[] = {
        {"С101-001", "1", "С101-001", "1", false},
        {"С101-001", "1", "С101-002", "1", true},
        {"С101-001", "1", "с101-001  ", "1.0", false},         // first letter's case, trailing blanks
        {"С101-001", "1", "С101-00a", "1", true},              // only the first letter is upper-cased
        {"С101-001", "1.00000000001", "С101-001", "1", false}, // 1e-11
        {"С101-001", "1.000000001", "С101-001", "1", true},    // 1e-9
        {"С101-001", " 2 ", "С101-001", "2", false},
        {"С101-001", "П", "С101-001", "0", false}, // unreadable reads as 0
        {"С101-001", "П", "С101-001", "0.5", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zamena::DiffersFrom(QString::fromUtf8(c.kod), QString::fromUtf8(c.rash), QString::fromUtf8(c.other),
                                      QString::fromUtf8(c.otherRash)),
                  c.differs)
            << c.kod << " " << c.rash << " / " << c.other << " " << c.otherRash;
}

// Four chains of a norm and an added resource.
std::vector<Rec> Chains()
{
    const QString Z = WZamenaResurs::Replaced, I = WZamenaResurs::Changed, D = WZamenaResurs::Added;
    return {
        // chain 1: С101-001 replaced by С101-002, then its consumption 1.5 made 2
        Record(Z, "01", "01", Res("С", "101", "   ", "001"), "1.5", Res("С", "101", "   ", "002"), "1.5"),
        Record(I, "01", "02", Res("С", "101", "   ", "002"), "1.5", Res("С", "101", "   ", "002"), "2"),
        // chain 2: the open resource с102-005 replaced by the closed С102-005, same consumption
        Record(Z, "02", "01", Res("с", "102", "   ", "005"), "3", Res("С", "102", "   ", "005"), "3"),
        // chain 3: a consumption changed by less than 1e-10
        Record(I, "03", "01", Res("Х", "201", "   ", "010"), "0.1", Res("Х", "201", "   ", "010"), "0.10000000000001"),
        // a resource added: no old side, never a replacement
        Record(D, "04", "01", PositionKey(), "", Res("З", "001", "   ", "001"), "7"),
    };
}

TEST(ZamenaTables, ARowIsListedWhenItsChainStartedFromAnotherResourceOrConsumption)
{
    const std::vector<Rec> records = Chains();
    struct Case {
        const char* name;
        PositionKey row;
        const char* rash;
        bool found, changed;
        const char *kod, *replacedRash;
    } const cases[] = {
        {"chain of two records", Res("С", "101", "   ", "002"), "2", true, true, "С101-001", "1.5"},
        {"the chain's consumption is not the row's", Res("С", "101", "   ", "002"), "1.5", false, false, "", ""},
        {"only the case of the first letter", Res("С", "102", "   ", "005"), "3", true, false, "с102-005", "3"},
        {"the row's letter in the other case", Res("с", "102", "   ", "005"), "3", true, false, "с102-005", "3"},
        {"within 1e-10", Res("Х", "201", "   ", "010"), "0.10000000000001", true, false, "Х201-010", "0.1"},
        {"an added resource", Res("З", "001", "   ", "001"), "7", false, false, "", ""},
        {"no record", Res("С", "999", "   ", "001"), "1", false, false, "", ""},
    };
    for (const Case& c : cases) {
        zamena::Replaced out;
        bool found = false;
        const QByteArray stored = PositionKey::StoredOf(c.row.tip, c.row.sbor, c.row.tabl, c.row.poz);
        EXPECT_EQ(
            zamena::IsZamenaResursChanged(records, Kod, Kod(stored), c.row, QString::fromUtf8(c.rash), out, &found),
            c.changed)
            << c.name;
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(out.kod, QString::fromUtf8(c.kod)) << c.name;
        EXPECT_EQ(out.rash, QString::fromUtf8(c.replacedRash)) << c.name;
    }
}

// The slots read of a norm's part: a change's or a replacement's new side,
// whatever the case of its letter; of a base of type "4" its letter and
// collection.
TEST(ZamenaTables, OnlyTheSlotsAChainCanEndInAreRead)
{
    const auto ends = zamena::ChainEnds(Chains());
    const auto slot = [](const char* tip, const char* rest) { return CodePage::toOem(QString::fromUtf8(tip)) + rest; };
    const struct {
        const char* name;
        QByteArray slot;
        bool read;
    } cases[] = {
        {"a chain's last new side", slot("С", "101   002"), true},
        {"its letter lower-cased", slot("с", "101   002"), true},
        {"a replacement's new side", slot("С", "102   005"), true},
        {"a change's", slot("Х", "201   010"), true},
        {"an old side only", slot("С", "101   001"), false},
        {"an added resource's", slot("З", "001   001"), false},
        {"another position", slot("С", "101   003"), false},
        {"another collection", slot("С", "999   002"), false},
        {"of type \"4\": letter and collection", slot("С", "102"), true},
        {"of type \"4\", another collection", slot("С", "103"), false},
        {"empty", QByteArray(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ends(c.slot), c.read) << c.name;
    const auto none = zamena::ChainEnds({});
    EXPECT_FALSE(none(slot("С", "101   002"))) << "no records";
}

} // namespace
