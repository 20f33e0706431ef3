// The context replacement of норма and расценка: each form in both
// directions, the order of the forms, whole-word ends and case.
#include "pricechecks/NameContextReplace.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using NameContextReplace::Direction;

// Both texts are UTF-8 literals that expectAll decodes. Equal texts mean that nothing may be
// replaced.
struct Case {
    const char* in;
    const char* out; // written by hand from the table of forms
};

// Runs each pair through Replace and checks the text and the changed flag. The checks are not
// fatal, so one wrong form does not hide the others, and the input is printed to tell which case
// failed.
void expectAll(Direction direction, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // Starts as true so that Replace has to write false itself for a text it leaves alone,
        // such as "нормативы".
        bool changed = true;
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(NameContextReplace::Replace(in, direction, &changed), QString::fromUtf8(c.out)) << c.in;
        // The expected flag follows from the pair and needs no column of its own. This check must
        // come after the call above, which fills the flag.
        EXPECT_EQ(changed, in != QString::fromUtf8(c.out)) << c.in;
    }
}

// A form counts only if no letter follows it; a comma, a space or the end of the text will do, as
// the three "нормы" of one case show. The start is free, so "сверхнормы" changes too. Small and
// capitalized forms are replaced, all capitals are not.
TEST(NameContextReplace, NormaToRaszenka)
{
    // In "учтено нормами" the form " нормам" is found but followed by "и", so the search goes on
    // to the longer form. A new case belongs here whenever one form is the beginning of another.
    expectAll(Direction::NormaToRaszenka, {
                                              {"Прил. к нормам", "Прил. к расценкам"},
                                              {"Примечание к норме 5", "Примечание к расценке 5"},
                                              {"учтено в нормах", "учтено в расценках"},
                                              {"Выборка из норм", "Выборка из расценок"},
                                              {"предусмотрено нормой", "предусмотрено расценкой"},
                                              {"нормы на монтаж", "расценки на монтаж"},
                                              {"Нормы 1984 г.", "Расценки 1984 г."},
                                              {"Сборник норм на монтаж", "Сборник расценок на монтаж"},
                                              // " нормам" is tried first but is followed by a letter
                                              {"учтено нормами", "учтено расценками"},
                                              // "из норм" is followed by a letter: "нормы" applies
                                              {"из нормы", "из расценки"},
                                              {"из нормативов", "из нормативов"},
                                              {"нормативы", "нормативы"},
                                              {"сверхнормы", "сверхрасценки"},
                                              {"НОРМЫ", "НОРМЫ"},
                                              {"нормы, нормы и нормы", "расценки, расценки и расценки"},
                                              {"Нормы к нормам", "Расценки к расценкам"},
                                              {"", ""},
                                          });
}

// Mirrors most cases above, but the way back is no general inverse: "нормы и расценки" becomes
// "расценки и расценки" and then "нормы и нормы".
TEST(NameContextReplace, RaszenkaToNorma)
{
    // "из расценки" must not be caught by a shorter form, and "из расценкирования" stays because a
    // letter follows the form.
    expectAll(Direction::RaszenkaToNorma, {
                                              {"Прил. к расценкам", "Прил. к нормам"},
                                              {"Примечание к расценке 5", "Примечание к норме 5"},
                                              {"учтено в расценках", "учтено в нормах"},
                                              {"Выборка из расценок", "Выборка из норм"},
                                              {"предусмотрено расценкой", "предусмотрено нормой"},
                                              {"расценки на монтаж", "нормы на монтаж"},
                                              {"Расценки 1984 г.", "Нормы 1984 г."},
                                              {"Сборник расценок на монтаж", "Сборник норм на монтаж"},
                                              {"учтено расценками", "учтено нормами"},
                                              {"из расценки", "из нормы"},
                                              {"из расценкирования", "из расценкирования"},
                                              {"РАСЦЕНКИ", "РАСЦЕНКИ"},
                                              {"Расценки к расценкам", "Нормы к нормам"},
                                              // a text of норма forms is left alone
                                              {"нормы к нормам", "нормы к нормам"},
                                          });
}

// expectAll passes a flag every time, so this is the one call that leaves the third argument out;
// Replace must then return the text without writing a flag.
TEST(NameContextReplace, ChangedMayBeOmitted)
{
    EXPECT_EQ(NameContextReplace::Replace(QStringLiteral("нормы"), Direction::NormaToRaszenka),
              QStringLiteral("расценки"));
}

} // namespace
