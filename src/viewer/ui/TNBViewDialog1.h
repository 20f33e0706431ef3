#pragma once
// TNBViewDialog1: the non-modal tool window (on top of the others) that
// views a further base beside the open one: name strip, tool strip with the
// code box, contents tree, the card's strips and the pages of name, resources
// and work composition. Its state and reads are TNBView's; the window fills
// the controls from them.

#include "viewer/TNBView.h"
#include "viewer/ui/ViewerPorts.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QToolButton;
class QTreeView;
class TFindWordsDialog1;
class TForm1;
class WKnigaIDView;
class WordSearchServices;

class TNBViewDialog1 : public QWidget {
public:
    // services: the word search's, for a list that is not this window's own
    // search; ports: the region chooser, the technical part and the navigator.
    TNBViewDialog1(TForm1& form, int numberNB, WordSearchServices& services, const ViewerPorts& ports, QWidget* parent);
    ~TNBViewDialog1() override;

    // Caption, settings file and the colour of the name strip; each time the window is shown.
    void SetParams(const QString& iniFile, int numberNB);
    bool SelectNormBase();
    bool IsNBOpen() const { return View.IsNBOpen(); }
    // The viewer's search of a code; the place left becomes the bookmark.
    void GotoPoz(const QString& kod);
    void MakeBookmarkItem1Click();
    void GotoBookmarkItem1Click();
    void FindInOglavlenieItem1Click();
    void RefreshItem1Click();
    void OpenSbornikButton1Click();
    void StatisticItem1Click();
    void GotoInSootSbornikItem1Click();
    void SortResursSettings1Click();
    // The pages filled for the selected node.
    void ShowDopParams();
    void ShowZamenaResurs();
    void ShowZamenaResursName(int row, int column);
    void ShowOglavlPath();
    void FindKod(const QString& kod);
    void CopyItem1Click();
    void GotoInTekNBItem1Click();
    void CloseAllNodesItem1Click();
    void SelectRayonButton1Click();
    // The information dialog for the viewed base.
    void NBInfoButton1Click();
    // The editions of the viewed base, read only, with the position's version.
    void VersionPanel1Click();
    // The technical part of the selected position in the viewed base.
    void TechTButton1Click();
    // The printable code of the selected position to the clipboard.
    void CopyKodItem1Click();
    // The other copy commands: the resource grid's code, the protocol's
    // code, the current cell of an extra-parameters grid, the caption of a
    // card panel PopupMenu5 was opened on.
    void CopyKodResursItem1Click();
    void CopyKodItem2Click();
    void CopyValueItem1Click();
    void CopyValueItem2Click();
    void CopyValueItem3Click(const QWidget* source);
    // The search protocol: the viewed positions of a name (the count of
    // hits), going to a row, clearing, saving and counting it.
    int FindSameName(const QString& name);
    // "F3 - Поиск": the word search over the viewed base, its rows into the
    // protocol; a row gone to there is gone to here.
    void FindButton1Click();
    TFindWordsDialog1* WordSearch() const { return m_words; }
    void GotoPositionItem1Click();
    void ClearProtocolItem1Click();
    void SaveProtocolInFileItem1Click();
    void InfoFindItem1Click();
    void ProtocolPopupMenu1Popup();
    // Closing: tree, reader and card emptied, the speed button released.
    void FormClose();
    // The tree's selection: the page in front and the strips.
    void KnigaIDTreeView1Change();
    // The code box's Enter (and Shift+Insert) and its drop-down choice.
    void FindKodEnter();

    // Told when the window closes or hides (the main window's button follows).
    std::function<void(bool shown)> ShownChanged;
    // The paste into the open base (the window's paste command with its question).
    std::function<bool(const CopyPasteState::stCopyNorma&)> Paste;
    // The main window's resource-part settings.
    std::function<void()> ResursSettings;

    TNBView View;

    QPushButton* NBNamePanel1 = nullptr;
    QToolButton* SelectNBButton1 = nullptr;
    QToolButton* SelectRayonButton1 = nullptr;
    QLabel* FindLabel1 = nullptr;
    QComboBox* FindKodComboBox1 = nullptr;
    QTreeView* KnigaIDTreeView1 = nullptr;
    QLabel* EdIzmPanel1 = nullptr;
    QLabel* OpredPanel1 = nullptr;
    QLabel* NumberInGroupPanel1 = nullptr;
    QLabel* NNPanel1 = nullptr;
    QLabel* C1_Panel = nullptr;
    QLabel* C2_Panel = nullptr;
    QLabel* C3_Panel = nullptr;
    QLabel* C4_Panel = nullptr;
    QLabel* C5_Panel = nullptr;
    QLabel* VersionPanel1 = nullptr;
    QLabel* AlterKodPanel1 = nullptr;
    QLabel* UserNamePanel1 = nullptr;
    QLabel* DateTimePanel1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTextEdit* NameMemo1 = nullptr;
    QTableWidget* StringGridResurs1 = nullptr;
    QTextEdit* ResursNameMemo1 = nullptr;
    QTextEdit* SostavRabotMemo1 = nullptr;
    QWidget* ZamenaTabSheet1 = nullptr;
    QTableWidget* ZamenaResursStringGrid1 = nullptr;
    QTextEdit* ZamenaResursNameMemo1 = nullptr;
    QWidget* DopParamTabSheet1 = nullptr;
    QTableWidget* DopParamStringGrid1 = nullptr;
    QTableWidget* DopParamStringGrid2 = nullptr;
    QTextEdit* OglavlRichEdit1 = nullptr;
    QToolButton* OpenSbornikButton1 = nullptr;
    QToolButton* NBInfoButton1 = nullptr;
    QPushButton* FindButton1 = nullptr;
    QPushButton* TechTButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CopyItem1 = nullptr;
    QAction* GotoInTekNBItem1 = nullptr;
    QAction* CloseAllNodesItem1 = nullptr;
    QAction* MakeBookmarkItem1 = nullptr;
    QAction* GotoBookmarkItem1 = nullptr;
    QAction* FindInOglavlenieItem1 = nullptr;
    QAction* RefreshItem1 = nullptr;
    QAction* OpenSbornikItem1 = nullptr;
    QAction* StatisticItem1 = nullptr;
    QAction* CopyKodItem1 = nullptr;
    QAction* FindContextItem1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* GotoInSootSbornikItem1 = nullptr;
    QAction* SortResursSettings1 = nullptr;
    QAction* CopyKodResursItem1 = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* CopyValueItem1 = nullptr;
    QMenu* PopupMenu4 = nullptr;
    QAction* CopyValueItem2 = nullptr;
    QMenu* PopupMenu5 = nullptr;
    QAction* CopyValueItem3 = nullptr;
    QWidget* ProtocolTabSheet1 = nullptr;
    QTableWidget* ProtocolStringGrid1 = nullptr;
    QTextEdit* ProtocolNameRichEdit1 = nullptr;
    QMenu* ProtocolPopupMenu1 = nullptr;
    QAction* GotoPositionItem1 = nullptr;
    QAction* CopyKodItem2 = nullptr;
    QAction* ClearProtocolItem1 = nullptr;
    QAction* SaveProtocolInFileItem1 = nullptr;
    QAction* InfoFindItem1 = nullptr;
    QAction* FindItem1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // F3 is the window's own: the main window's F3 would otherwise reach a tool window too.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ClearCard();
    void ShowCard();
    void ShowResursy();
    void ShowResursName(int row);
    void EnableBaseControls(bool on);
    void ShowCenaPanelHints();
    void clearProtocol();
    void showProtocolText();
    void PopupMenu1Popup();
    void PopupMenu2Popup();
    void loadHistory();
    QString currentResursKod() const;
    QStringList resursKods() const;
    void selectResursRow(int row);

    TForm1& m_form;
    WordSearchServices& m_services;
    ViewerPorts m_ports;
    QPointer<WKnigaIDView> m_binding;
    bool m_activated = false;
    bool m_closing = false;
    const QWidget* m_popup5Source = nullptr;
    TFindWordsDialog1* m_words = nullptr;
    bool m_protocolFound = false; // the protocol holds the rows of a word search
};
