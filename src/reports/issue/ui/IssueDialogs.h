#pragma once
// The dialogs of the issue of unit-rate collections: the parameters dialog
// of the collection-issue program, the print options of the resource price
// lists and the region chooser, run through the modal runner.

#include "reports/issue/IssueDialogPort.h"

#include <optional>
#include <utility>

class Protocols;
class QWidget;
class TForm1;

// The book tree of the open base as the contents chooser ("Оглавление", any
// node), the current collection record put back; none when not accepted.
std::optional<IssueDialogPort::OglavlChoice> ChooseOglavlInBook(TForm1& form, Protocols& protocols, QWidget* owner);

class IssueDialogs final : public IssueDialogPort {
public:
    // protocols serve the contents choosers of the parameters dialogs.
    IssueDialogs(TForm1& form, QWidget* owner, Protocols& protocols)
        : m_form(form), m_owner(owner), m_protocols(protocols)
    {
    }
    bool runParametersForModuleB8(const ModuleB8Setup& setup, nsPrintSbor::TModuleB8Params& params) override;
    std::vector<RegionState::sRayon> runSelectRayons(bool& confirmed) override;
    OglavlChoice takeOglavlChoice() override { return std::exchange(m_choice, {}); }
    // The wait window "Выпуск сборника..." with "Отменить", modal to the
    // main window while the program runs.
    ui::RunOutcome runB8(const QString& program, const QString& workingFolder) override;
    bool runPrintSbornikDialog(const QString& title, PriceListChoice& choice) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    Protocols& m_protocols;
    OglavlChoice m_choice;
};
