#pragma once
// Check 19's file question: the index calculation's own, with its dialogs.

#include "checks/NrSpFileChoice.h"

class NrSpVariantChooser;
class QWidget;

class NrSpFileQuestion final : public NrSpFileChoice {
public:
    NrSpFileQuestion(QWidget* owner, NrSpVariantChooser& variants) : m_owner(owner), m_variants(variants) {}
    QString SelectFileNR_SP(TForm1& form) override;

private:
    QWidget* m_owner;
    NrSpVariantChooser& m_variants;
};
