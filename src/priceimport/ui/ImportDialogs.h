#pragma once
// The Qt dialogs of the current-price import, the machine-hour prices and the
// machinists' wages.

#include "ground/RegionState.h"
#include "priceimport/ImportDialogPort.h"

class QWidget;
class SootFileEditor;
class TForm1;

class ImportDialogs : public ImportDialogPort {
public:
    // editor edits a table from the correspondence chooser; without it the
    // chooser does not edit.
    ImportDialogs(TForm1& form, QWidget* owner, SootFileEditor* editor) : m_form(form), m_owner(owner), m_editor(editor)
    {
    }

    QString openTekCenaFile() override;
    std::optional<int> runListBoxDialog(const ListChoice& choice) override;
    int runSelectSootEtalFileDialog(const QString& listPath, bool& add, QString& path, bool& reverse) override;
    bool runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen) override;
    bool runCalcZPMDialog(ZPMParams& params) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    SootFileEditor* m_editor;
};
