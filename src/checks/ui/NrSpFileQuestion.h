#pragma once
// Check 19's file question: the index calculation's own, with its dialogs.

#include "checks/NrSpFileChoice.h"

class QWidget;

class NrSpFileQuestion final : public NrSpFileChoice {
public:
    explicit NrSpFileQuestion(QWidget* owner) : m_owner(owner) {}
    QString SelectFileNR_SP(TForm1& form) override;

private:
    QWidget* m_owner;
};
