/*
 * Checks which state the norm kinds and the line list share and which calls reset it. The values
 * of a norm belong to its kind, so the tests fill them through one object and read them through
 * another. They outlive the objects too, which is why a test calls Fill before it checks values.
 */
#include "core/CcZatrKonzLines.h"
#include "core/TBaseGenericNorm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A kind made concrete the way the export completes it: every setter stores
// into the kind's value table.
template <class Kind> class Concrete : public Kind {
public:
    void SetKod(const Str::CStr& code) override { Kind::table()[0] = code; }
    void SetIzmeritel(const Str::CStr& measure) override { Kind::table()[1] = measure; }
    void SetNaim(const Str::CStr& name) override { Kind::table()[2] = name; }
    // Gives every value the same text, so a call that touches any one of them shows up in
    // allValues.
    void Fill(const Str::CStr& text)
    {
        for (auto& v : Kind::table())
            v = text;
    }
};

// Kinds whose measure and name slots do nothing keep their own.
template <class Kind> class WithCode : public Kind {
public:
    // Only the code setter is completed here; the measure and name setters that run are the kind's
    // own.
    void SetKod(const Str::CStr& code) override { Kind::table()[0] = code; }
    void Fill(const Str::CStr& text)
    {
        for (auto& v : Kind::table())
            v = text;
    }
};

// True for a kind without fields as well, so the field counts are checked on their own.
bool allValues(const TBaseGenericNorm& n, const QString& text)
{
    for (int i = 0; i < n.FieldCount(); ++i) {
        if (n.Value(i) != text)
            return false;
    }
    return true;
}

} // namespace

TEST(TBaseGenericNorm, ClearFieldsEmptiesTheValuesOfTheWholeKind)
{
    Concrete<TSingleGenericNorm> first, second;
    Concrete<TResGenericNorm> other;
    EXPECT_EQ(first.FieldCount(), 26);
    EXPECT_EQ(first.Header(), QStringLiteral("#ЕР"));
    first.Fill("x");
    other.Fill("y");
    EXPECT_TRUE(allValues(second, "x")); // one table for the kind

    TBaseGenericNorm& slot = second;
    // Called through the base class, as generic code would, and must return the same object so
    // that calls can be chained.
    EXPECT_EQ(&slot.ClearFields(), &slot);
    EXPECT_TRUE(allValues(first, ""));
    EXPECT_TRUE(allValues(second, ""));
    EXPECT_TRUE(allValues(other, "y")); // other kinds keep theirs
}

TEST(TBaseGenericNorm, FieldCountsOfTheKinds)
{
    EXPECT_EQ(Concrete<TResGenericNorm>().FieldCount(), 8);
    EXPECT_EQ(Concrete<TGesnGenericNorm>().FieldCount(), 19);
    EXPECT_EQ(WithCode<TResPriceGenericNorm>().FieldCount(), 7);
}

TEST(TBaseGenericNorm, SlotsWithoutEffect)
{
    WithCode<TResPriceGenericNorm> price;
    price.Fill("v");
    // The calls go through the base class, so the virtual setters decide what happens: neither may
    // change a value.
    TBaseGenericNorm& p = price;
    p.SetIzmeritel("100 м2");
    p.SetNaim("Бетон");
    EXPECT_TRUE(allValues(price, "v"));

    struct Machine : WithCode<TMachineGenericNorm> {
        // The name goes to value 1 here, not to value 2 as in Concrete.
        void SetNaim(const Str::CStr& name) override { table()[1] = name; }
    } machine;
    EXPECT_EQ(machine.FieldCount(), 21);
    machine.Fill("v");
    TBaseGenericNorm& m = machine;
    m.SetIzmeritel("маш.-ч");
    EXPECT_TRUE(allValues(machine, "v"));
}

TEST(CcZatrKonzLines, ClearEmptiesAndResetsTheFlag)
{
    LocalSmetaCalculation::CcZatrKonzLines lines;
    EXPECT_FALSE(lines.Built);
    // Adds one line, so that Clear has something to remove.
    lines.Get(LocalSmetaCalculation::cKonzovka::EKonzZatrTypeCharZTC('h')).SetValue(3, true);
    lines.Built = true;
    CtValues<LocalSmetaCalculation::cKonzovka::EKonzZatrTypeCharZTC, CtValues<int, bool>>& base = lines;
    // Called through the base type on purpose: emptying the values must reset Built too, or an
    // empty list would still pass for a built one.
    base.Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_FALSE(lines.Built);
}
