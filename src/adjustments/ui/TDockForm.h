#pragma once
// The adjustment window "Поправка : <code>" beside the editor's list: four
// frames on tabs (Alt+1 … Alt+4) for the main attributes, the resources to
// replace, the accruals and the code ranges of the editor's current
// adjustment. Each frame saves and undoes its own part (TDockFormHost);
// closing saves the parts that changed and stays open when one fails.

#include "adjustments/TDockFormHost.h"

#include <QWidget>

#include <functional>

#include <memory>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class ResursChooser;
class TCommonDLL;

namespace BasAdjust {
class TMainAdjust;
}

class TDockForm final : public QWidget {
public:
    // `chooser`: the resource chooser of "Вставить ресурс"; none: the button is off.
    TDockForm(BasAdjust::TMainAdjust& editor, const TCommonDLL& dll, ResursChooser* chooser, QWidget* parent);

    // The editor's current adjustment shown in every frame.
    void Update();
    // Told after a frame saved its part.
    std::function<void()> Saved;

    QTabWidget* PC;
    // Main attributes.
    QComboBox* CBEdIzm;
    QComboBox* CBOpred;
    QLineEdit* EAdjName;
    QComboBox* CBNameMode;
    QLineEdit* EAdjNote;
    QComboBox* CBNoteMode;
    QLineEdit* LENakl;
    QComboBox* CBVRNR;
    QLineEdit* LESmet;
    QComboBox* CBVRSP;
    QLineEdit* LEZimTrud;
    QLineEdit* LEZimMat;
    QLineEdit* LEVozvrat;
    QTableWidget* SGPrc;
    // The other frames' grids.
    QTableWidget* SGResurs;
    QTableWidget* SGNach;
    QTableWidget* SGRange;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using Part = BasAdjust::TDockFormHost::Part;
    QWidget* frame(Part part, QWidget* body);
    void load(Part part);
    BasAdjust::TDockFormHost::Filler filler(Part part);
    void fillRows(QTableWidget* grid, const std::vector<QStringList>& rows);
    std::vector<QStringList> rowsOf(QTableWidget* grid) const;

    BasAdjust::TMainAdjust& m_editor;
    const TCommonDLL& m_dll;
    ResursChooser* m_chooser;
    std::unique_ptr<BasAdjust::TDockFormHost> m_host;
    bool m_loading = false;
};
