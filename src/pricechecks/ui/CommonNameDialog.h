#pragma once
// The dialog of the common name part over TCommonPartyNameDialog1, its
// "Словарь" button opening the name dictionary TDictonaryDialog1 on the
// common part shown.

#include "pricechecks/CommonNameCommand.h"

class QWidget;

class CommonNameDialog final : public CommonNameDialogPort {
public:
    CommonNameDialog(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool runCommonPartyName(std::vector<CommonPartyName::stNorma>& records, const QStringList& words,
                            QString& common) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
