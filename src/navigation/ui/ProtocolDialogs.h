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
    // library prints the pairs list of a grid made here.
    ProtocolDialogs(TForm1& form, QWidget* owner, ReportLibrary& library)
        : m_form(form), m_owner(owner), m_library(library)
    {
    }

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

private:
    TForm1& m_form;
    QWidget* m_owner;
    ReportLibrary& m_library;
};
