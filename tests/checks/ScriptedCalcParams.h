#pragma once
// The calculation-parameters dialog of check 17 scripted: each run shows the
// values offered (kept in `shown`) and `answer` may change them; it accepts
// unless `accept` is false. The checks' port while it lives.
#include "StandInCheckPorts.h"
#include "support/NoCalculationDialogs.h"

#include <functional>

class ScriptedCalcParams final : public testing_support::NoCalculationDialogs {
public:
    explicit ScriptedCalcParams(StandInCheckPorts& ports) : m_ports(ports), m_was(ports.calcParams)
    {
        m_ports.calcParams = this;
    }
    ~ScriptedCalcParams() override { m_ports.calcParams = m_was; }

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
    StandInCheckPorts& m_ports;
    CalculationDialogPort* m_was;
};
