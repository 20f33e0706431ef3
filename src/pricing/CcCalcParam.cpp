#include "pricing/CcCalcParam.h"

#include "core/CFormula.h"
#include "core/CcExc.h"

namespace LocalSmetaCalculation {

void CcCalcParam::ThrowTypeMismatch()
{
    throw CcExc_CalcParamTypeMismatch();
}

const CcCalcParam& CcCalcParam::Empty()
{
    static const CcCalcParam empty;
    return empty;
}

namespace {

struct SmetaDefault {
    int number;
    CcCalcParam::Type type;
    long double value; // flag, integer or number
    const char* text;
};

// Numbers 21 to 23, 27, 45 and 46 have none.
constexpr SmetaDefault kSmetaDefaults[] = {
    {0, CcCalcParam::Int, 0, nullptr},     {1, CcCalcParam::Flag, 0, nullptr},    {2, CcCalcParam::Flag, 0, nullptr},
    {3, CcCalcParam::Flag, 0, nullptr},    {4, CcCalcParam::Flag, 0, nullptr},    {5, CcCalcParam::Number, 1, nullptr},
    {6, CcCalcParam::Number, 1, nullptr},  {7, CcCalcParam::Flag, 0, nullptr},    {8, CcCalcParam::Flag, 0, nullptr},
    {9, CcCalcParam::Flag, 0, nullptr},    {10, CcCalcParam::Flag, 0, nullptr},   {11, CcCalcParam::Flag, 0, nullptr},
    {12, CcCalcParam::Flag, 0, nullptr},   {13, CcCalcParam::Flag, 0, nullptr},   {14, CcCalcParam::Int, 1, nullptr},
    {15, CcCalcParam::Int, 1, nullptr},    {16, CcCalcParam::Flag, 0, nullptr},   {17, CcCalcParam::Int, 0, nullptr},
    {18, CcCalcParam::Flag, 0, nullptr},   {19, CcCalcParam::Number, 0, nullptr}, {20, CcCalcParam::Text, 0, ""},
    {24, CcCalcParam::Flag, 0, nullptr},   {25, CcCalcParam::Flag, 1, nullptr},   {26, CcCalcParam::Flag, 1, nullptr},
    {28, CcCalcParam::Flag, 0, nullptr},   {29, CcCalcParam::Int, 0, nullptr},    {30, CcCalcParam::Flag, 0, nullptr},
    {31, CcCalcParam::Flag, 0, nullptr},   {32, CcCalcParam::Flag, 0, nullptr},   {33, CcCalcParam::Flag, 0, nullptr},
    {34, CcCalcParam::Flag, 0, nullptr},   {35, CcCalcParam::Number, 1, nullptr}, {36, CcCalcParam::Number, 1, nullptr},
    {37, CcCalcParam::Number, 1, nullptr}, {38, CcCalcParam::Number, 1, nullptr}, {39, CcCalcParam::Text, 0, "1.0"},
    {40, CcCalcParam::Text, 0, "1.0"},     {41, CcCalcParam::Text, 0, "1.0"},     {42, CcCalcParam::Text, 0, "1.0"},
    {43, CcCalcParam::Flag, 1, nullptr},   {44, CcCalcParam::Flag, 0, nullptr},   {47, CcCalcParam::Flag, 0, nullptr},
    {48, CcCalcParam::Flag, 0, nullptr},
};

} // namespace

void CcSmetaParams::Reset()
{
    Clear();
    for (const SmetaDefault& d : kSmetaDefaults) {
        const auto number = static_cast<cSmeta::ESmetaParamsSP>(d.number);
        switch (d.type) {
        case CcCalcParam::Flag:
            SetFlag(number, static_cast<unsigned char>(d.value));
            break;
        case CcCalcParam::Int:
            SetInt(number, static_cast<int>(d.value));
            break;
        case CcCalcParam::Number:
            SetNumber(number, d.value);
            break;
        case CcCalcParam::Text:
            SetText(number, d.text);
            break;
        case CcCalcParam::None:
            break;
        }
    }
}

bool CcSmetaParams::SetKoefText(cSmeta::ESmetaParamsSP textNumber, const Str::CStr& text)
{
    if (textNumber < cSmeta::spNRBaseKoefText || textNumber > cSmeta::spSPCurrentKoefText)
        return false;
    SetText(textNumber, text);
    CFormula formula;
    if (!formula.Calc(text))
        return false;
    SetNumber(static_cast<cSmeta::ESmetaParamsSP>(textNumber - 4), formula.GetValue());
    return true;
}

} // namespace LocalSmetaCalculation
