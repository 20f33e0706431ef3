/*
 * Checks the family of exceptions derived from CcExc, the texts they carry and the message box
 * that presents them. An exception holds three texts: a specific one fixed by its class, a general
 * one with a default, and a place that tells where it was raised. The tests follow these texts
 * from construction through throw and catch by base reference up to showCcExc, which shows the
 * specific text and says whether it handled the exception. A scripted user interface stands in for
 * the real message box and cursor.
 */
#include "core/CcExc.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The general text an exception reports when its constructor was given none.
const char* const kGeneral = "Ошибка в расчетном модуле локальной сметы!";

// The classes in the table are unrelated types to the compiler, so each one is hidden behind a
// function that throws it. This lets a single loop go through them.
struct Kind {
    std::function<void()> raise;
    const char* text;
};

// Builds one table row: a lambda without captures that throws a default constructed Name, next to
// the text this class must carry. It has to be a macro because the class name is a type and
// differs from row to row.
#define KIND(Name, Text)                                                                                               \
    Kind                                                                                                               \
    {                                                                                                                  \
        [] { throw Name(); }, Text                                                                                     \
    }

// The texts are compared letter for letter, so a change in the wording of a class has to be
// repeated in its row. A new class is covered only once it has a row here.
TEST(CcExc, EveryClassCarriesItsText)
{
    using namespace LocalSmetaCalculation;
    const Kind kinds[] = {
        KIND(CcExc_CalcWrongPriceLevel, "Некорректный уровень цен."),
        KIND(CcExc_SmetaElementCalcWrongPriceLevel, "Некорректный уровень цен элемента сметы."),
        KIND(CcExc_CalcResVariant_NotSet, "Не установлен вариант расчёта ресурсной части."),
        KIND(CcExc_CalcResVariant_Wrong, "Некорректный вариант расчёта ресурсной части."),
        KIND(CcExc_CalcCloseAlgorithm_NotSet, "Не установлен алгоритам расчёта ресурсной части."),
        KIND(CcExc_CalcCloseAlgorithm_Wrong, "Некорректный алгоритам расчёта ресурсной части."),
        KIND(CcExc_PricesForEditNB_NotSet, "Не установлен индекс варианта цен для вывода в редакторе НБ."),
        KIND(CcExc_PricesForEditNB_Wrong, "Некорректный индекс варианта цен для вывода в редакторе НБ."),
        KIND(CcExc_ZTM_FromZ1000_0001_IsZiro, "Нулевой расход(ЗТМ) у ресурса З1000-0001."),
        KIND(CcExc_CalcParamTypeMismatch, "Некорректный тип параметра расчета."),
        KIND(CcExc_RoundSetWrongPriceLevel, "Некорректный уровень цен в параметрах округления."),
        KIND(CcExc_RoundSetOutOfRange, "Не задан параметр округления."),
        KIND(CcExc_NormaNotAddedTrudFor84, "В норму не добавлен з/п ресурс."),
        KIND(CcExc_UnitInLimitNCS_NotPercent, "Единица измерения у лимитированной затраты не является процентом."),
        KIND(CcExc_NotSetOtherExpensesNCS_Unit,
             "Значение единиц измерения для прочих затрат НЦС(лимитированные) не установлено."),
        KIND(CcExc_UnknownOtherExpensesNCS_Unit,
             "Неизвестное значение единиц измерения для прочих затрат НЦС(лимитированные)."),
        KIND(CcExc_WrongOtherExpensesNCS_Unit,
             "Неверное значение единиц измерения для прочих затрат НЦС(лимитированные)."),
        KIND(CcExc_KonzFormulaCircularReference, "Циклическая ссылка в формуле строки концовки."),
        KIND(CcExc_KonzovkaTypeNotDefined, "Тип концовки не определен."),
        KIND(CcExc_KonzovkaOutOfRange, "Выход за границы массива строк концовки."),
        KIND(CcExc_KonzovkaOutOfRangeByRZ, "Выход за границы массива строк концовки по виду работы и затрате."),
        KIND(CcExc_KonzovkaRazdelOutOfRange, "Выход за границы массива разделов концовки."),
        KIND(CcExc_KonzovkaWrongPriceLevel, "Некорректный уровень цен концовки."),
        KIND(CcExc_KonzLineWrongPriceLevel, "Некорректный уровень цен строки концовки."),
        KIND(CcExc_KonzLineTypeHHOutOfRange, "Выход за границы массива норм строки концовки."),
        KIND(CcExc_KonzLineTypeHHDiapsOutOfRange, "Выход за границы массива диапазона норм строки концовки."),
        KIND(CcExc_ShapkaOutOfRange, "Выход за границы массива строк шапки."),
        KIND(CcExc_ShapLineWrongPriceLevel, "Некорректный уровень цен строки шапки."),
        KIND(CcExc_SmetasOutOfRange, "Выход за границы массива смет."),
        KIND(CcExc_SmetaElementsOutOfRange, "Выход за границы массива элементов сметы."),
        KIND(CcExc_SmetaElementsBadElement, "Некорректный элемент сметы."),
        KIND(CcExc_ResCalcOutOfRange, "Ресурс отсутствует в ресурсном расчете."),
        KIND(CcExc_ResourcesOutOfRange, "Выход за границы массива ресурсов."),
        KIND(CcExc_ResourceIndexesOutOfRange, "Выход за границы массива индексов ресурсов."),
        KIND(CcExc_ResourcePriceTypesOutOfRange, "Выход за границы массива интервалов ресурсов."),
        KIND(CcExc_DefPriceTypes, "Не задан тип цены."),
        KIND(CcExc_OpredsOutOfRange, "Нет определителя."),
        KIND(LocalSmetaCalculation::CcExc_RayonsOutOfRange, "Выход за границы массива районов."),
        KIND(LocalSmetaCalculation::CcExc_CcSbornikElementsOutOfRange, "Выход за границы массива элементов сборника."),
        KIND(CcExc_OutFormAbortedByCancel, "Выпуск формы прерван пользователем"),
    };
    for (const Kind& k : kinds) {
        try {
            k.raise();
            // Reached only if raise returned normally; without it a row that threw nothing would
            // pass unnoticed.
            ADD_FAILURE() << "nothing raised for " << k.text;
        } catch (const CcExc& e) {
            // Catching by reference to the base keeps the derived object whole, so the text of the
            // class that was thrown comes back and not one of the base.
            EXPECT_EQ(e.GetText(), QString::fromUtf8(k.text));
            // what() has to give the same text as UTF-8 bytes, for handlers that know just
            // std::exception.
            EXPECT_STREQ(e.what(), k.text);
            EXPECT_EQ(e.GeneralText(), QString::fromUtf8(kGeneral)) << k.text;
            // Default construction records no place; that needs the constructor with two
            // arguments.
            EXPECT_TRUE(e.PlaceText().isEmpty()) << k.text;
        }
    }
}

TEST(CcExc, GeneralAndPlaceTextsTravelWithTheException)
{
    const CcExc_RoundSetOutOfRange standard("", "");
    EXPECT_EQ(standard.GeneralText(), QString::fromUtf8(kGeneral));

    // The place comes first and the general text second. Both are strings, so swapping them would
    // still compile. The specific text is not an argument: it stays with the class, as the check
    // on GetText shows.
    const CcExc_RoundSetOutOfRange detailed("место", "ID = 0008");
    EXPECT_EQ(detailed.GeneralText(), "ID = 0008");
    EXPECT_EQ(detailed.PlaceText(), QString::fromUtf8("место"));
    EXPECT_EQ(detailed.GetText(), QString::fromUtf8("Не задан параметр округления."));

    try {
        // throw copies the object, so the texts passed to the constructor have to survive copying.
        // The handler takes std::exception to show that they are also reachable from a general
        // catch.
        throw detailed;
    } catch (const std::exception& e) {
        // std::exception offers what() alone; the cast gets back to the class that has the three
        // texts.
        const auto* copy = dynamic_cast<const CcExc*>(&e);
        // An ASSERT and not an EXPECT, because the next lines dereference the pointer.
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GeneralText(), "ID = 0008");
        EXPECT_EQ(copy->PlaceText(), QString::fromUtf8("место"));
        // SpecificText gives the class's own message, the same one GetText returned for the
        // original above.
        EXPECT_EQ(copy->SpecificText(), QString::fromUtf8("Не задан параметр округления."));
    }
}

TEST(CcExc, PlaceTextNamesBuildDateOperationAndSourceLine)
{
    // The place is three lines: build date, operation, and file name with line number. The
    // directories are cut off at the last separator, and both kinds are tried, so
    // "/src/calc/Norma.cpp" with 812 ends as "Norma.cpp:812" and "C:\\src\\X.cpp" with 1 as
    // "X.cpp:1".
    EXPECT_EQ(CcExc::makePlaceText("Mar  5 2024", "CcOtherExpensesNCS::SetUnit", "/src/calc/Norma.cpp", 812),
              QString::fromUtf8("Дата сборки: Mar  5 2024\nCcOtherExpensesNCS::SetUnit\nNorma.cpp:812"));
    EXPECT_EQ(CcExc::makePlaceText("Jan 12 2025", "f", "C:\\src\\X.cpp", 1),
              QString::fromUtf8("Дата сборки: Jan 12 2025\nf\nX.cpp:1"));

    // The macro takes just the operation name and picks up date, file and line where it is
    // expanded, so it has to stand at the point of the throw. A function in its place would report
    // its own position.
    const CcExc_CalcWrongPriceLevel thrown(CCEXC_PLACE("CcNorma::GetVtomChislePIR"), "");
    const QStringList lines = thrown.PlaceText().split(u'\n');
    // Stops the test if the count is wrong, since the lines are indexed below.
    ASSERT_EQ(lines.size(), 3);
    // Both sides expand __DATE__ in the same translation unit, so they agree on whatever day it is
    // built.
    EXPECT_EQ(lines[0], QString::fromUtf8("Дата сборки: ") + QString::fromLatin1(__DATE__));
    EXPECT_EQ(lines[1], "CcNorma::GetVtomChislePIR");
    // The line number is left out of the comparison, so that edits higher up do not break the
    // test.
    EXPECT_TRUE(lines[2].startsWith("CcExcTest.cpp:")) << lines[2].toStdString();
}

TEST(CcExc, HookShowsTheSpecificMessageOnly)
{
    // Replaces the message box and the cursor for the length of this test, so it has to exist
    // before showCcExc is called.
    testing_support::ScopedScriptedUi ui;
    // Starts with a busy cursor, as in the middle of a calculation, so that the level of 0 checked
    // later proves that showCcExc ended the busy state.
    ui.cursor.setBusy();
    // The expected message is announced before the call that shows it. It is just the specific
    // part; the full text with its heading is compared below.
    ui.messages.expect(QString::fromUtf8("Не задан параметр округления."));
    // Place and general text are filled in on purpose: neither "место" nor "общий" may appear in
    // the box.
    EXPECT_TRUE(showCcExc(CcExc_RoundSetOutOfRange("место", "общий"), "Kalmora"));
    // Has to hold before front() is called, which is undefined on an empty list.
    ASSERT_EQ(ui.messages.shown().size(), 1);
    const ui::MessageRequest& box = ui.messages.shown().front();
    EXPECT_EQ(box.text, QString::fromUtf8("Ошибка в расчетном модуле!\nНе задан параметр округления."));
    EXPECT_EQ(box.caption, "Kalmora");
    EXPECT_EQ(box.icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(box.taskModal);
    EXPECT_EQ(ui.cursor.level(), 0);

    // An exception from outside the family is refused with false and shows nothing, so the caller
    // knows it still has to deal with it. The count stays at 1 from the first call.
    EXPECT_FALSE(showCcExc(std::runtime_error("other"), "Kalmora"));
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

} // namespace
