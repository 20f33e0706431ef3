#pragma once
// The calculation exception family: CcExc and one subclass per kind of error,
// each with its fixed message.
//
// Every exception carries three texts: the specific message of its class
// (GetText(), also what()), a general text ("Ошибка в расчетном модуле
// локальной сметы!" unless the thrower gives another) and a place text that
// says where it was thrown (CCEXC_PLACE). Subclasses take (place, general).

#include "core/CStr.h"

#include <QByteArray>

#include <exception>

class CcExc : public std::exception {
public:
    CcExc();
    // A non-empty general text replaces the standard one; the place text is taken as given.
    void InitTexts(const Str::CStr& placeText, const Str::CStr& generalText);

    const Str::CStr& GetText() const noexcept { return m_specificText; }
    const Str::CStr& SpecificText() const noexcept { return m_specificText; }
    const Str::CStr& GeneralText() const noexcept { return m_generalText; }
    const Str::CStr& PlaceText() const noexcept { return m_placeText; }
    const char* what() const noexcept override { return m_what.constData(); }

    // "Дата сборки: <date>\n<operation>\n<file without folders>:<line>".
    static Str::CStr makePlaceText(const char* buildDate, const char* operation, const char* file, int line);

protected:
    CcExc(const char* specificText, const Str::CStr& placeText, const Str::CStr& generalText);

private:
    Str::CStr m_specificText;
    Str::CStr m_generalText;
    Str::CStr m_placeText;
    QByteArray m_what;
};

// The place text of a throw site: CCEXC_PLACE("CcNorma::GetVtomChislePIR").
#define CCEXC_PLACE(operation) CcExc::makePlaceText(__DATE__, operation, __FILE__, __LINE__)

// The part of the application's exception hook that belongs to the family: for a
// CcExc resets the cursor and shows "Ошибка в расчетном модуле!\n" and the
// specific message (warning, task-modal); false for any other exception.
bool showCcExc(const std::exception& e, const QString& caption);

#define KALMORA_CCEXC(Name, Text)                                                                                      \
    class Name : public CcExc {                                                                                        \
    public:                                                                                                            \
        explicit Name(const Str::CStr& placeText = {}, const Str::CStr& generalText = {})                              \
            : CcExc(Text, placeText, generalText)                                                                      \
        {                                                                                                              \
        }                                                                                                              \
    }

KALMORA_CCEXC(CcExc_CalcWrongPriceLevel, "Некорректный уровень цен.");
KALMORA_CCEXC(CcExc_SmetaElementCalcWrongPriceLevel, "Некорректный уровень цен элемента сметы.");
KALMORA_CCEXC(CcExc_CalcResVariant_NotSet, "Не установлен вариант расчёта ресурсной части.");
KALMORA_CCEXC(CcExc_CalcResVariant_Wrong, "Некорректный вариант расчёта ресурсной части.");
KALMORA_CCEXC(CcExc_CalcCloseAlgorithm_NotSet, "Не установлен алгоритам расчёта ресурсной части.");
KALMORA_CCEXC(CcExc_CalcCloseAlgorithm_Wrong, "Некорректный алгоритам расчёта ресурсной части.");
KALMORA_CCEXC(CcExc_PricesForEditNB_NotSet, "Не установлен индекс варианта цен для вывода в редакторе НБ.");
KALMORA_CCEXC(CcExc_PricesForEditNB_Wrong, "Некорректный индекс варианта цен для вывода в редакторе НБ.");
KALMORA_CCEXC(CcExc_ZTM_FromZ1000_0001_IsZiro, "Нулевой расход(ЗТМ) у ресурса З1000-0001.");
KALMORA_CCEXC(CcExc_CalcParamTypeMismatch, "Некорректный тип параметра расчета.");
KALMORA_CCEXC(CcExc_RoundSetWrongPriceLevel, "Некорректный уровень цен в параметрах округления.");
KALMORA_CCEXC(CcExc_RoundSetOutOfRange, "Не задан параметр округления.");
KALMORA_CCEXC(CcExc_NormaNotAddedTrudFor84, "В норму не добавлен з/п ресурс.");
KALMORA_CCEXC(CcExc_UnitInLimitNCS_NotPercent, "Единица измерения у лимитированной затраты не является процентом.");
KALMORA_CCEXC(CcExc_NotSetOtherExpensesNCS_Unit,
              "Значение единиц измерения для прочих затрат НЦС(лимитированные) не установлено.");
KALMORA_CCEXC(CcExc_UnknownOtherExpensesNCS_Unit,
              "Неизвестное значение единиц измерения для прочих затрат НЦС(лимитированные).");
KALMORA_CCEXC(CcExc_WrongOtherExpensesNCS_Unit,
              "Неверное значение единиц измерения для прочих затрат НЦС(лимитированные).");
KALMORA_CCEXC(CcExc_KonzFormulaCircularReference, "Циклическая ссылка в формуле строки концовки.");
KALMORA_CCEXC(CcExc_KonzovkaTypeNotDefined, "Тип концовки не определен.");
KALMORA_CCEXC(CcExc_KonzovkaOutOfRange, "Выход за границы массива строк концовки.");
KALMORA_CCEXC(CcExc_KonzovkaOutOfRangeByRZ, "Выход за границы массива строк концовки по виду работы и затрате.");
KALMORA_CCEXC(CcExc_KonzovkaRazdelOutOfRange, "Выход за границы массива разделов концовки.");
KALMORA_CCEXC(CcExc_KonzovkaWrongPriceLevel, "Некорректный уровень цен концовки.");
KALMORA_CCEXC(CcExc_KonzLineWrongPriceLevel, "Некорректный уровень цен строки концовки.");
KALMORA_CCEXC(CcExc_KonzLineTypeHHOutOfRange, "Выход за границы массива норм строки концовки.");
KALMORA_CCEXC(CcExc_KonzLineTypeHHDiapsOutOfRange, "Выход за границы массива диапазона норм строки концовки.");
KALMORA_CCEXC(CcExc_ShapkaOutOfRange, "Выход за границы массива строк шапки.");
KALMORA_CCEXC(CcExc_ShapLineWrongPriceLevel, "Некорректный уровень цен строки шапки.");
KALMORA_CCEXC(CcExc_SmetasOutOfRange, "Выход за границы массива смет.");
KALMORA_CCEXC(CcExc_SmetaElementsOutOfRange, "Выход за границы массива элементов сметы.");
KALMORA_CCEXC(CcExc_SmetaElementsBadElement, "Некорректный элемент сметы.");
KALMORA_CCEXC(CcExc_ResCalcOutOfRange, "Ресурс отсутствует в ресурсном расчете.");
KALMORA_CCEXC(CcExc_ResourcesOutOfRange, "Выход за границы массива ресурсов.");
KALMORA_CCEXC(CcExc_ResourceIndexesOutOfRange, "Выход за границы массива индексов ресурсов.");
KALMORA_CCEXC(CcExc_ResourcePriceTypesOutOfRange, "Выход за границы массива интервалов ресурсов.");
KALMORA_CCEXC(CcExc_DefPriceTypes, "Не задан тип цены.");
KALMORA_CCEXC(CcExc_OpredsOutOfRange, "Нет определителя.");

namespace LocalSmetaCalculation {
KALMORA_CCEXC(CcExc_RayonsOutOfRange, "Выход за границы массива районов.");
KALMORA_CCEXC(CcExc_CcSbornikElementsOutOfRange, "Выход за границы массива элементов сборника.");
} // namespace LocalSmetaCalculation

#undef KALMORA_CCEXC

// An output broken off by the user in the progress window; the form's run
// shows no message for it.
class CcExc_OutFormAbortedByCancel : public CcExc {
public:
    CcExc_OutFormAbortedByCancel() : CcExc("Выпуск формы прерван пользователем", {}, {}) {}
};
