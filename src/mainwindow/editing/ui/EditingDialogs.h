#pragma once
// The Qt dialogs behind the position editing commands' dialog port.

#include "mainwindow/editing/EditingDialogPort.h"

#include <functional>

class QWidget;

class EditingDialogs : public EditingDialogPort {
public:
    // inputBox: the window's one-line input box (the hook InputBox).
    using InputBox = std::function<bool(const QString& caption, const QString& prompt, QString& value)>;
    EditingDialogs(QWidget* owner, InputBox inputBox) : m_owner(owner), m_inputBox(std::move(inputBox)) {}

    bool runDopParametersDialog(DopParameters& values) override;
    bool runInputBox(const QString& caption, const QString& prompt, QString& value) override;

private:
    QWidget* m_owner;
    InputBox m_inputBox;
};
