#pragma once
// The calculation-parameters dialog of check 17 scripted: each run shows the
// values offered (kept in `shown`) and `answer` may change them; it accepts
// unless `accept` is false. Provided on the form while it lives.
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "support/NoCalculationDialogs.h"

#include <functional>

class ScriptedCalcParams final : public testing_support::NoCalculationDialogs {
public:
    explicit ScriptedCalcParams(TForm1& form) : m_form(form)
    {
        PartOf<PortTable>(m_form).Provide<CalculationDialogPort>(*this);
    }
    ~ScriptedCalcParams() override { PartOf<PortTable>(m_form).Withdraw<CalculationDialogPort>(*this); }

    bool runCalcParamDialog(CalcParamValues& values) override
    {
        shown.push_back(values);
        if (answer)
            answer(values);
        return accept;
    }

    bool accept = true;
    std::function<void(CalcParamValues&)> answer;
    std::vector<CalcParamValues> shown;

private:
    TForm1& m_form;
};
