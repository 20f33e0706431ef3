#pragma once
// The popup menus of the position editor that act on a whole price file:
// NR_PopupMenu1 and SP_PopupMenu1 (overhead and profit percentages of all
// machines, transport positions or enlarged norms in chosen regions) on the
// labels of the overhead and profit lines, and the five fuel popups
// (BenzinPopupMenu1 ... GidravlGidkostPopupMenu1: a code into all machines
// or cleared) on the labels of the fuel lines. Installed by the dialog with
// InstallBulkMenus; a label the dialog does not have gets no menu.

#include "editor/TAddResursBulk.h"

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class TAddResursDialog1;

// The dialogs of the commands: TInputProcentNRSPDialog1 and TSelectRayonsDialog1.
class TAddResursBulkDialogs : public BulkDialogPort {
public:
    TAddResursBulkDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool runInputProcentNRSP(ProcentNRSP& values) override;
    bool runSelectRayons(SelectRayons& values) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};

class TAddResursBulkMenus : public QObject {
    Q_OBJECT
public:
    TAddResursBulkMenus(TAddResursDialog1& dialog, TForm1& form);

    // Puts the menus on the dialog's labels found by name (again after the
    // kind pages made new ones).
    void Attach();

    // Captions by the first letter of the code (Х, Т, У; others left).
    void NR_PopupMenu1Popup();
    void SP_PopupMenu1Popup();
    // The Add item enabled while the line's code box holds a code.
    void FuelPopupMenuPopup(int line);

    // Overhead (6) or profit (7), set or excluded; on a run the editor closes
    // with NavigateResult 2 and opens again on the stored values.
    void InputProcentNRSP(int kind, bool exclude);
    void AddKodToAllMashine(int line);
    void ClearKodInAllMashine(int line);

    // Run after a fuel command: the machine page shows the machine as stored.
    std::function<void()> LoadMashinePage;

    QMenu* NR_PopupMenu1 = nullptr;
    QMenu* SP_PopupMenu1 = nullptr;
    QAction* InputProcentNRItem1 = nullptr;
    QAction* DeleteProcentNRItem1 = nullptr;
    QAction* CalcNRSP_For_Trud1 = nullptr;
    QAction* InputProcentSPItem1 = nullptr;
    QAction* DeleteProcentSPItem1 = nullptr;
    std::array<QMenu*, TAddResursBulk::kFuelLines> FuelPopupMenu{};
    std::array<QAction*, TAddResursBulk::kFuelLines> AddKodItem{};
    std::array<QAction*, TAddResursBulk::kFuelLines> ClearKodItem{};

    // The editor's control names of the fuel lines (label, code box).
    static const char* FuelLabel(int line);
    static const char* FuelKodEdit(int line);

private:
    // The captions of a popup's items for the kind of the code.
    void setCaptions(QAction* set, QAction* exclude, const QString& what);
    void reloadMashine();
    QString text(const char* control) const;

    TAddResursDialog1& m_dialog;
    TForm1& m_form;
};

// One line in the dialog's constructor.
TAddResursBulkMenus& InstallBulkMenus(TAddResursDialog1& dialog, TForm1& form);
