#pragma once
// The dialogs of the C1 check of rates' resources: the options
// TCheckResCenaC1Dialog1 and the region chooser TSelectRayonsDialog1 over
// every region of the base (a base of one region gets it without the list).

#include "pricechecks/ResCenaC1Check.h"

class QWidget;
class TForm1;

class ResCenaC1Dialogs final : public ResCenaC1DialogPort {
public:
    ResCenaC1Dialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool runResCenaC1Options(CheckResursOptions& options, bool tekSbornikEnabled) override;
    std::vector<RegionState::sRayon> runSelectRayons() override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
