#pragma once
// "Расширенный выбор сборника" / "Оглавление": the contents tree by
// identifiers of the open base (WKnigaID) beside the list of its top nodes,
// the full name of the selected node and the code box. In wizard mode (0) it
// chooses a collection or a table into CurSbornik; in contents mode (1) it
// chooses any node. Made per use: SetMode, FormActivate, run, read.
// WizardResult: 1 accepted, 0 "Назад", Esc or closed, -1 the close button.
// Its popup edits the contents through TSelectSbornikIDOps.

#include "collections/TSelectSbornikIDOps.h"
#include "collections/ui/ContentsChooserPorts.h"
#include "contents/WKnigaID.h"
#include "platform/grid/ui/Chooser.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QLineEdit;
class QPushButton;
class QTreeView;
class QWidget;
class ContentsNodePositions;
class TForm1;
class WKnigaIDView;

class TSelectSbornikDialogID : public QDialog {
    Q_OBJECT
public:
    TSelectSbornikDialogID(TForm1& form, const ContentsChooserPorts& ports, QWidget* owner = nullptr);
    ~TSelectSbornikDialogID() override;

    // mode 0 wizard, 1 contents; collectOnAccept: "Принять" and the selected
    // nodes collected; alwaysAccept: the accept button on for any node.
    void SetMode(int mode, bool collectOnAccept, bool unused, bool alwaysAccept);
    void SetAcceptEnabled(bool on) { AcceptEnabled = on; }
    bool IsContentsChanged() const { return ContentsChanged; }
    const QByteArray& GetAcceptedID() const { return AcceptedID; }

    // Fills the tree for the open base (once per base folder) and opens it at
    // CurSbornik.ID when set.
    void FormActivate();
    void PrepareView();

    // "Далее" / "Принять": in wizard mode only for a collection or a table.
    void NextButton1Click();
    void ListBox1Click();
    void KnigaTreeView1Click();
    void ShowSelected();
    void UpdateNextButton();
    void FindByKod(const QString& text);
    void CloseAllItem1Click();
    void OpenAllGroupItem1Click();
    void PopupMenu1Popup();

    // Contents editing of the popup.
    void LevelMenuItemClick(char kind);
    // Asks, then deletes the selected node.
    void DeleteItem1Click();
    // The name typed into Memo1 stored for the selected node.
    void Memo1KeyUp();
    void CutItem1Click();
    void PasteItem1Click();
    void MoveItemClick(int direction);
    void PrivTableItem1Click();
    void PrivNormaItem1Click();
    void SortTableItem1Click();
    void RefreshPoryadokItem1Click();
    void NoVisibleZeroPositionItem1Click();
    // Collections and tables: a new collection bound into the contents, the
    // selected collection deleted with everything that belongs to it (two
    // questions, ZEN\o_poz.dbf packed after), the table chooser of the
    // selected collection; the tree is filled again after each.
    void AddSbornikButton1Click();
    void DeleteSbornikButton1Click();
    void TableButton1Click();

    // "Параметры позиции оглавления...": TOglavlenieDialog1 over the selected
    // node of any contents tree; true when the parameters were written.
    void OglavlParametersItem1Click();
    // F3: the window of the selected node's positions (ContentsNodePositions).
    void ViewItem1Click();
    static bool EditOglavlParameters(WKnigaID& kniga, TForm1& form, QWidget* owner);
    // The book tree shown to choose contents nodes (mode 1, any node); `take`
    // reads the closed chooser; the current collection record is put back.
    static void ChooseOglavl(TForm1& form, const ContentsChooserPorts& ports, QWidget* owner,
                             const std::function<void(TSelectSbornikDialogID&)>& take);
    // Inspection and export.
    void StatisticItem1Click();
    // "Содержит позиций в оглавлении: …" and "… в номенклатуре: …" of a
    // contents node of the base in baseFolder, in a box.
    static void ShowStatistic(TForm1& form, const QString& baseFolder, const QByteArray& id);
    void CheckNameOglavlItem1Click();
    void SaveOglavlToFileItem1Click();
    void SaveNTablItem1Click();
    // Kalmora/protocol.txt of the program.
    QString ProtocolFile() const;

    WKnigaID KnigaID;
    int Mode = 0;
    bool CollectOnAccept = false;
    bool ContentsChanged = false;
    bool AcceptEnabled = true;
    bool KnigaChanged = false;
    bool AlwaysAccept = false;
    QByteArray AcceptedID;
    TSelectSbornikIDOps::stCopyItem Clipboard;
    QString LastBaseFolder;
    int WizardResult = 0;
    std::vector<WKnigaID::RV> SelectedNodes;
    WKnigaID::MyRec SelectedRec;

    QTreeView* KnigaTreeView1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* GroupSborPanel1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* PrevButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QWidget* ToolsPanel1 = nullptr;
    QPushButton* DeleteSbornikButton1 = nullptr;
    QPushButton* AddSbornikButton1 = nullptr;
    QPushButton* TableButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CloseAllItem1 = nullptr;
    QAction* OpenAllGroupItem1 = nullptr;
    QMenu* AddItem1 = nullptr;
    QAction* DeleteItem1 = nullptr;
    QAction* OglavlParametersItem1 = nullptr;
    QAction* ViewItem1 = nullptr;
    QAction* StatisticItem1 = nullptr;
    QAction* MoveUpItem1 = nullptr;
    QAction* MoveDownItem1 = nullptr;
    QAction* CutItem1 = nullptr;
    QAction* PasteItem1 = nullptr;
    QAction* PrivTableItem1 = nullptr;
    QAction* PrivNormaItem1 = nullptr;
    QAction* SortTableItem1 = nullptr;
    QAction* RefreshPoryadokItem1 = nullptr;
    QAction* CheckNameOglavlItem1 = nullptr;
    QAction* SaveOglavlToFileItem1 = nullptr;
    QAction* SaveNTablItem1 = nullptr;
    QAction* NoVisibleZeroPositionItem1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadSettings();
    void SaveSettings();
    bool acceptChoice();
    void FillGroupList();
    void OpenKnigaTable();
    bool applyCaption() const;
    char selectedKind() const;
    // Asks a Yes/No/Cancel question captioned with the dialog's caption.
    bool ask(const QString& text) const;
    // The items this dialog does not run stay off whatever the popup enables.
    void keepUnbuiltOff();
    // The tree filled again, the node of `kod` selected when given.
    void refill(const QString& kod);
    // The save dialog SaveDialog1; empty when cancelled.
    QString askFileName(const QString& suffix, const QString& filter, const QString& folder);

    TForm1& m_form;
    ContentsChooserPorts m_ports;
    // The window of a node's positions (contentsjobs/ui), when provided: a
    // subsystem above the chooser, absent from smaller worlds; without it
    // "Просмотр" stays off.
    ContentsNodePositions* m_nodePositions;
    std::unique_ptr<grid::ChooserSteps> m_steps;
    WKnigaIDView* m_binding = nullptr;
    bool m_showingName = false;
};
