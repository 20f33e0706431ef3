#pragma once
// The Qt dialogs behind the index commands' port.

#include "indices/IndexesDialogPort.h"

class QWidget;

class IndexesDialogs : public IndexesDialogPort {
public:
    explicit IndexesDialogs(QWidget* owner) : m_owner(owner) {}

    QString openIndexFile() override;
    bool runCompareFileIndexsesDialog(CompareFileIndexsesParams& params) override;

private:
    QWidget* m_owner;
};
