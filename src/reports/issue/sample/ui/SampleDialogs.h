/*
 * Gives the sample commands real windows behind the port. It holds the form and the owner widget
 * without owning them, so both must outlive it.
 */
#pragma once
// The dialogs of the resource samples over the program's windows.

#include "reports/issue/sample/SampleDialogPort.h"

class QWidget;
class TForm1;

class SampleDialogs final : public SampleDialogPort {
public:
    SampleDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    std::vector<RegionState::sRayon> runSelectRayons(const QString& rayon, bool& confirmed) override;
    bool runVyborkaResurs(bool fullForm, bool deviationAllowed, std::vector<stSborniki>& chosen) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
