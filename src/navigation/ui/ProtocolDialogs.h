#pragma once
// The Qt dialogs of the protocol windows and the version number commands.

#include "positions/VersionDialogPort.h"
#include "protocols/ProtocolDialogPort.h"

#include <functional>

class QWidget;
class ReportLibrary;
class TForm1;

class ProtocolDialogs : public ProtocolDialogPort, public VersionDialogPort {
public:
    ProtocolDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    bool runProtokolDialog(const QString& file, int& caret, bool load, QString& kod) override;
    bool runViewProtocolInGrid(int kind, QString& kod, QString& resurs) override;
    int runFindNormaDialog(FindNorma& search) override;
    bool runRedaktSettingsDialog(const QString& iniFile) override;
    bool runRedaktDeleteSettings(int& range) override;
    void showCheckProtocol(const QString& file) override
    {
        if (ShowCheck)
            ShowCheck(file);
    }

    // Loads the check protocol into the window's "Проверка" page.
    std::function<void(const QString& file)> ShowCheck;
    // Prints the pairs list of a grid made here; null: its print fails.
    ReportLibrary* Library = nullptr;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
