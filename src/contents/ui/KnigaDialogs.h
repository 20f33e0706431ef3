#pragma once
// The Qt dialogs behind the book's dialog port.

#include "contents/KnigaNodeColors.h"

class QWidget;

class KnigaDialogs : public KnigaDialogPort {
public:
    explicit KnigaDialogs(QWidget* owner) : m_owner(owner) {}

    bool runOglavlColorTable(KnigaNodeColors& colors) override;

private:
    QWidget* m_owner;
};
