#pragma once
// The dialogs the position editor opens for the side tables of an enlarged
// norm: a fresh dialog an opening, run through the modal runner.

#include "editor/NormAttributes.h"

class QWidget;
class TForm1;

class NormAttributeDialogs : public NormAttributes {
public:
    NormAttributeDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    void LimitZatratDialog(const PositionKey& key, const QList<PositionKey>& selected, bool readOnly) override;
    void TechPokazatelDialog(const PositionKey& key, bool currentPrices) override;
    void ProchieResursDialog(const PositionKey& key) override;

private:
    QWidget* owner() const;

    TForm1& m_form;
    QWidget* m_owner;
};
