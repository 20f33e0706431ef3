#pragma once
// The Qt dialogs behind PriceFieldsDialogPort: the resource components, the
// regions to empty and the options of the copy from another base.

#include "ground/RegionState.h"
#include "regions/PriceFieldsDialogPort.h"

class QWidget;
class TForm1;

class PriceFieldsDialogs : public PriceFieldsDialogPort {
public:
    PriceFieldsDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    bool runCheckResursDialog(Components& checked) override;
    std::vector<RegionState::sRayon> runSelectRayonsDialog(bool onlyCurrentPrice) override;
    bool runCopyFieldsDialog(const CopyFieldsTexts& texts, bool& useFilter, QString& filterFile) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
