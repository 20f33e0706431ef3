// The unit of a base position by its display code, on the demo base G.

#include "support/DemoBaseFixture.h"

#include "positions/TForm1PozNames.h"
#include "priceimport/TForm1PriceUnits.h"

using namespace testing_support;

namespace {

class PriceUnits : public DemoBaseFixture {};

TEST_F(PriceUnits, TheCodeIsTrimmedAndItsLetterUpperCased)
{
    open('G');
    const basegen::Position* material = nullptr;
    // The first material of the plan will do, and the ASSERT below stops the test before a null
    // pointer is read when the plan has none.
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Material) {
            material = &p;
            break;
        }
    ASSERT_NE(material, nullptr);
    // The expected unit is looked up by the position's key, cut into 1, 3, 3 and 3 characters, so
    // the lookup by code is checked against a second route.
    const QString unit = TForm1PozNames(*form).GetEdIzmPoz(
        {material->key.left(1), material->key.mid(1, 3), material->key.mid(4, 3), material->key.mid(7, 3)});
    ASSERT_FALSE(unit.isEmpty());
    const QString code = material->code;
    // Just the first character is lowered, so a match proves the upper-casing of the letter.
    const QString lower = code.left(1).toLower() + code.mid(1);
    TForm1PriceUnits units(*form);
    const struct {
        QString code;
        QString unit;
    } cases[] = {
        {code, unit},
        {QStringLiteral("  ") + lower + QStringLiteral(" "), unit},
        {QStringLiteral("   "), {}},
        {QString(), {}},
        {QStringLiteral("не код"), {}},
        {code.left(1) + QStringLiteral("999-9999"), {}}, // a code the base does not have
    };
    for (const auto& c : cases)
        EXPECT_EQ(units.GetEdIzmByKod(c.code), c.unit) << c.code.toStdString();
}

} // namespace
