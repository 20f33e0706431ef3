#pragma once
// The Qt dialogs behind the views' dialog port.

#include "positions/ViewDialogPort.h"

class QWidget;

class ViewDialogs : public ViewDialogPort {
public:
    explicit ViewDialogs(QWidget* owner) : m_owner(owner) {}

    bool runCheckCenaDialog(std::array<bool, kPriceFilePlaces>& checked) override;
    bool runInputBox(const QString& caption, const QString& prompt, QString& value) override;

private:
    QWidget* m_owner;
};
