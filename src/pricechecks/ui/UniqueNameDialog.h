#pragma once
// The options of the uniqueness check of names over TSravnitNormaNameDialog1.

#include "pricechecks/UniqueNameCheck.h"

class QWidget;

class UniqueNameDialog final : public UniqueNameOptionsPort {
public:
    explicit UniqueNameDialog(QWidget* owner) : m_owner(owner) {}
    bool runSravnitNormaName(UniqueNameOptions& options) override;

private:
    QWidget* m_owner;
};
