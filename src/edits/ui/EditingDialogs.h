#pragma once
// The Qt dialogs behind the position editing commands' dialog port.

#include "edits/EditingDialogPort.h"

#include <functional>

class QWidget;

class EditingDialogs : public EditingDialogPort {
public:
    // inputBox: the window's one-line input box (the hook InputBox).
    using InputBox = std::function<bool(const QString& caption, const QString& prompt, QString& value)>;
    // editResurs: the resource-line editor (the hook EditResursDialog).
    using EditResurs = std::function<bool(EditResursValues& values)>;
    EditingDialogs(QWidget* owner, InputBox inputBox, EditResurs editResurs = {})
        : m_owner(owner), m_inputBox(std::move(inputBox)), m_editResurs(std::move(editResurs))
    {
    }

    bool runDopParametersDialog(DopParameters& values) override;
    bool runInputBox(const QString& caption, const QString& prompt, QString& value) override;
    bool runEditResursDialog(EditResursValues& values) override { return m_editResurs && m_editResurs(values); }
    void setClipboardText(const QString& text) override;

private:
    QWidget* m_owner;
    InputBox m_inputBox;
    EditResurs m_editResurs;
};
