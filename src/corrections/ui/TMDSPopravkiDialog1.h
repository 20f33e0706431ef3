#pragma once
// "Редактор поправок по МДС": the catalogue folders of the base's type as a
// tree (sections loaded on expanding), the corrections of the selected node
// and of every section below it in the grid, the current correction's full
// name, code ranges and accruals below. Every change is written at once, each
// command through the guard it is given (all or nothing); a refused command
// leaves the tables as they were and the node is reloaded from them.

#include "corrections/HtmlSource.h"
#include "corrections/TGlobalNachisl.h"
#include "corrections/WMDSPopravkiTreeView.h"
#include "corrections/WPopravkiMDS.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class CatalogueDocuments;
class ClGetKod;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QAbstractButton;
class QTextBrowser;
class QUrl;
class TCommonDLL;
class QTableWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TMDSPopravkiDialog1 : public QDialog {
public:
    // Runs one command's writes all or nothing; false when they were put back.
    using Guard = std::function<bool(const QString& caption, const std::function<void()>& writes)>;

    TMDSPopravkiDialog1(const QString& programDir, Guard guard, QWidget* parent = nullptr);
    ~TMDSPopravkiDialog1() override;

    void SetParams(const QString& dictRoot, const QString& tipNB, const QString& baseFolder);
    // The support library that checks range codes (none: no code is marked).
    void SetCodeLibrary(const TCommonDLL* dll);
    // The accruals read, the tree built, its first node loaded (once). A
    // catalogue the user may not write opens read-only, said in one box.
    void FormActivate();
    bool ReadOnly() const { return m_readOnly; }

    QTreeWidget* Tree() const { return m_tree; }
    QTableWidget* Grid() const { return m_grid; }
    QPlainTextEdit* FullNameMemo() const { return m_memo; }
    QTableWidget* DiapasonGrid() const { return m_diapGrid; }
    QTableWidget* NachislGrid() const { return m_koeffGrid; }
    QTabWidget* LowerPages() const { return m_pages; }
    QTextBrowser* DocumentView() const { return m_doc; }
    QLineEdit* FindTextEdit() const { return m_findEdit; }
    QAbstractButton* FindButton(int i) const { return m_findButtons[i]; } // 0 previous, 1 next, 2 clear
    const QString& LastDocument() const { return m_lastDocument; }
    const QList<WPopravkiMDS::stPopravkaMDS>& Shown() const { return m_list; }

    void LoadNode(QTreeWidgetItem* node);
    // The sections directly under node in place of its children.
    void ExpandNode(QTreeWidgetItem* node);
    void ShowFullName(int index);
    void SaveFullName();
    // The grid's cell edit (columns 1 to 6) of row (1 = the first correction).
    void SetEditText(int col, int row, const QString& text);
    void SetKoeffValue(int index, const QString& number, const QString& text);
    void SetDemontag(QChar mark);
    void MakePopItem1Click();
    void CopyPopItem1Click();
    void PastePopItem1Click();
    void DeletePopItem1Click();
    // The drop of the current row on grid row targetRow.
    void DropOnRow(int targetRow);
    int BufferSize() const { return int(m_buffer.size()); }

    // The pages "Диапазоны применения" and "Начисления" of list element index.
    void ShowDiapasons(int index);
    void ShowKoeffs(int index);
    // A cell edit of the ranges or accruals grid (row 1 = the first entry).
    void DiapasonSetEditText(int col, int row, const QString& text);
    void NachislSetEditText(int col, int row, const QString& text);
    // A character typed into a range: the letter on the same key of the
    // Russian layout, in the case it was typed.
    static QChar RangeKey(QChar typed);
    // An accrual's number as typed: a leading H, Н or Р (either case) dropped.
    static QString KoeffNumber(const QString& typed);
    void MakeDiapItem1Click();
    void CopyDiapItem1Click();
    void PasteDiapItem1Click();
    void DeleteDiapItem1Click();
    void MakeKoeffItem1Click();
    void CopyKoeffItem1Click();
    void PasteKoeffItem1Click();
    void AddKoeffFromItem1Click();
    void DeleteKoeffItem1Click();
    // The tree's commands: a section under the selected node, the selected
    // section or folder deleted with all it holds (after two questions), the
    // cost methods of the order-421 folders checked.
    // A folder made from what "Свойства папки" gives; the properties of the
    // selected folder edited there.
    void MakeFolderItem1Click();
    void FolderPropertiesItem1Click();
    void MakeRazdelItem1Click();
    void DeleteRazdelItem1Click();
    void CheckPopItem1Click();
    // The page "Документ": the selected folder's document shown at an
    // anchor (the view loads only that local file, runs no script); the
    // current correction or node bound to the passage selected in it, or
    // unbound; a section or correction made from the selected text; the
    // selected text taken into the current correction; the search.
    void ShowDocument(const QString& anchor);
    void LinkDocItem1Click();
    void DeleteLinkDocItem1Click();
    void LinkDocItem2Click();
    void DeleteLinkDocItem2Click();
    void MakeRazdelButton1Click();
    void MakePopravkaButton1Click();
    // 0 "Код", 1 "Обсн.", 2 "Н3", 3 "Н4", 4 "Н5", 5 "Н48".
    void AddSelectInClick(int target);
    void FindTextEnter();
    void PrevFindButton1Click();
    void NextFindButton1Click();
    void ClearFindButton1Click();
    int HighlightCount() const { return int(m_highlights.size()); }
    int CurrentHighlight() const { return m_currentHighlight; }
    // A link followed in the document: its item selected in the tree.
    void FollowLink(const QUrl& url);
    // path: an id first, the folder's top "000000" last.
    void GotoPath(const QStringList& path);
    QString SelectedText() const;
    // The context menus as they open now (their items enabled by the state).
    std::unique_ptr<QMenu> MDSPopravkiTreeViewPopupMenu1();
    std::unique_ptr<QMenu> DiapPopupMenu1();
    std::unique_ptr<QMenu> KoeffPopMenu1();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString nodeKey(QTreeWidgetItem* node) const;
    QString folderOf(QTreeWidgetItem* node) const;
    QList<int> selectedRows() const;
    void reload(int row);
    void addSections(QTreeWidgetItem* node, const QList<WPopravkiMDS::stOglavl>& sections);
    bool run(const QString& caption, const std::function<void()>& writes);
    // As run, the failure's one box opening with `failure`, its reason below.
    bool runOr(const QString& failure, const std::function<void()>& writes);
    void popup(const QPoint& at);
    // A read-only catalogue: every item of menu that writes switched off.
    void lockWriters(QMenu& menu) const;
    // Appends a row to the current correction's list, stores it and selects the row.
    void addDiapason(const WPopravkiMDS::stDiapason& range, const QString& failure);
    void addKoeff(const WPopravkiMDS::stKoeff& koeff, const QString& failure, bool showMain);
    using Command = void (TMDSPopravkiDialog1::*)();
    // The context menu of a grid of rows named by `noun`; `addFrom` may be null.
    std::unique_ptr<QMenu> rowsMenu(const QString& name, const QString& noun, const QTableWidget* grid, int rows,
                                    bool buffered, Command make, Command addFrom, Command copy, Command paste,
                                    Command remove);
    QList<WMDSPopravkiTreeView::stContent> allFolders();
    // The folders' documents for one command's deletes.
    CatalogueDocuments folderDocuments();
    QTreeWidgetItem* addFolderNode(const WMDSPopravkiTreeView::stContent& f);
    int currentIndex() const;
    QString documentPath(QTreeWidgetItem* node);
    void loadDocument(QString path);
    bool documentShown() const;
    bool selectionRange(int& from, int& to) const;
    struct Selection {
        QTreeWidgetItem* node = nullptr;
        QString text;
        int from = 0;
        int to = 0;
    };
    // The node and the document's selected text a new record is anchored to;
    // none, with the user told why, when there is nothing to anchor.
    std::optional<Selection> anchorSelection() const;
    // Adds `p` under the selection's node with its anchor, in one guard.
    bool addAnchored(WPopravkiMDS::stPopravkaMDS p, const Selection& at, const QString& failure, QString& id,
                     const std::function<void()>& also);
    bool bind(const QString& name, bool asked);
    bool saveDocument();
    bool unbind(const QString& name);
    void paintHighlights();
    // Loads a correction's rows into a grid; `load` gets null for no correction.
    void showPage(int index, QTableWidget* grid, const std::function<int(const QString* id)>& load,
                  const std::function<void(int row)>& showRow);
    // Writes the current correction's rows; a refusal shows them again.
    // `failure`: the text the box of a failed store opens with.
    bool storeRows(const QString& failure, const std::function<void(const QString& id)>& write,
                   const std::function<void(int index)>& reshow);
    bool storeDiapasons(const QString& failure = QString());
    bool storeKoeffs(const QString& failure = QString());
    void showKoeffRow(int row);
    void markRange(int row, int col);
    void showMainKoeffs();

    QString m_programDir, m_root, m_dictRoot, m_tipNB, m_baseFolder, m_lastFolder;
    Guard m_guard;
    bool m_activated = false, m_loading = false, m_memoChanged = false;
    bool m_readOnly = false; // the catalogue cannot be written: nothing is
    int m_memoIndex = -1;
    bool m_dragging = false;
    WMDSPopravkiTreeView m_model;
    WPopravkiMDS m_mds;
    TGlobalNachisl m_nachisl;
    QList<WPopravkiMDS::stPopravkaMDS> m_list, m_buffer;
    // The ranges and accruals of the current correction as the grids show them.
    QList<WPopravkiMDS::stDiapason> m_diapasons;
    QList<WPopravkiMDS::stKoeff> m_koeffs;
    int m_pagesIndex = -1;
    std::optional<WPopravkiMDS::stDiapason> m_diapBuffer;
    std::optional<WPopravkiMDS::stKoeff> m_koeffBuffer;
    const TCommonDLL* m_dll = nullptr;
    std::unique_ptr<ClGetKod> m_kod;
    QTreeWidget* m_tree = nullptr;
    QTableWidget* m_grid = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QTabWidget* m_pages = nullptr;
    QTableWidget* m_diapGrid = nullptr;
    QTableWidget* m_koeffGrid = nullptr;
    QWidget* m_docPage = nullptr;
    QTextBrowser* m_doc = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QAbstractButton* m_findButtons[3] = {};
    QList<QAbstractButton*> m_takeButtons;
    QString m_lastDocument;
    HtmlSource m_source;
    QList<std::pair<int, int>> m_visible; // the source's characters the view shows
    QList<int> m_viewChars;               // their places in the view
    QList<std::pair<int, int>> m_highlights;
    int m_currentHighlight = 0;
};
