#pragma once
// "Редактор поправок по МДС": the catalogue folders of the base's type as a
// tree (sections loaded on expanding), the corrections of the selected node
// and of every section below it in the grid, the current correction's full
// name below. Every change is written at once, each command through the
// guard it is given (all or nothing); a refused command leaves the tables as
// they were and the node is reloaded from them.

#include "corrections/TGlobalNachisl.h"
#include "corrections/WMDSPopravkiTreeView.h"
#include "corrections/WPopravkiMDS.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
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
    // The accruals read, the tree built, its first node loaded (once).
    void FormActivate();

    QTreeWidget* Tree() const { return m_tree; }
    QTableWidget* Grid() const { return m_grid; }
    QPlainTextEdit* FullNameMemo() const { return m_memo; }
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString nodeKey(QTreeWidgetItem* node) const;
    QString folderOf(QTreeWidgetItem* node) const;
    QList<int> selectedRows() const;
    void reload(int row);
    void addSections(QTreeWidgetItem* node, const QList<WPopravkiMDS::stOglavl>& sections);
    bool run(const QString& caption, const std::function<void()>& writes);
    void popup(const QPoint& at);

    QString m_programDir, m_root, m_dictRoot, m_tipNB, m_baseFolder, m_lastFolder;
    Guard m_guard;
    bool m_activated = false, m_loading = false, m_memoChanged = false;
    int m_memoIndex = -1;
    bool m_dragging = false;
    WMDSPopravkiTreeView m_model;
    WPopravkiMDS m_mds;
    TGlobalNachisl m_nachisl;
    QList<WPopravkiMDS::stPopravkaMDS> m_list, m_buffer;
    QTreeWidget* m_tree = nullptr;
    QTableWidget* m_grid = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QTabWidget* m_pages = nullptr;
};
