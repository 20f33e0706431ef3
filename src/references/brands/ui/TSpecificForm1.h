#pragma once
// "Справочники для спецификаций": the groups on the left, the brands of the
// current group (or of all) in the 19-column grid, the brand's full name
// below. The work is FragmentBooks'; this window shows it and runs its
// commands and choosers.

#include "references/brands/FragmentBooks.h"

#include <QDialog>

#include <memory>

class EditableTableModel;
class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;
class BrandBookDialogs;
namespace grid {
class TableModel;
}

class TSpecificForm1 : public QDialog {
public:
    static const QStringList kColumns; // the 19 titles
    // `clipboard` outlives the window: brands copied in one fragment are
    // pasted in another opened later.
    TSpecificForm1(TForm1& form, const FragmentParams& params, BrandBookDialogs& dialogs, FragmentClipboard& clipboard,
                   QWidget* owner);
    ~TSpecificForm1() override;

    // Opens the set; false when it cannot (the window is then not shown).
    bool FormActivate();
    FragmentBooks& Books() { return *m_books; }

    void InsertButton1Click();
    void DeleteButton1Click();
    void ClearCellItem1Click();
    void CopyItem1Click();
    void CutItem1Click();
    void PasteItem1Click();
    void EdIzmButton1Click();
    void OKPButton1Click();
    void GOSTButton1Click();
    void GroupButton1Click();
    void ChangeGroupButton1Click();
    void CenaZavodButton1Click();
    // F4 / F2 (work); otherBase: Ctrl held, the base chooser first.
    void KnigaButton1Click(bool work, bool otherBase);
    void SaveMarkaName();
    void UpdateControls();

    QTableView* GroupGrid1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPlainTextEdit* GroupMemo1 = nullptr;
    QPlainTextEdit* MarkaMemo1 = nullptr;
    QToolButton* ShowGroupButton1 = nullptr;
    QPushButton* ExitButton1 = nullptr;
    QPushButton* InsertButton1 = nullptr;
    QPushButton* DeleteButton1 = nullptr;
    QPushButton* KnigaButton1 = nullptr;
    QPushButton* RabotaKnigaButton1 = nullptr;
    QPushButton* CenaZavodButton1 = nullptr;
    QPushButton* EdIzmButton1 = nullptr;
    QPushButton* OKPButton1 = nullptr;
    QPushButton* GOSTButton1 = nullptr;
    QPushButton* GroupButton1 = nullptr;
    QPushButton* ChangeGroupButton1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;
    QAction *InsertItem1 = nullptr, *DeleteItem1 = nullptr, *ClearCellItem1 = nullptr, *KnigaItem1 = nullptr,
            *RabotaKnigaItem1 = nullptr, *CenaZavodItem1 = nullptr, *EdIzmItem1 = nullptr, *OKPItem1 = nullptr,
            *GOSTItem1 = nullptr, *GroupItem1 = nullptr, *CutItem1 = nullptr, *CopyItem1 = nullptr,
            *PasteItem1 = nullptr, *SortMarkaItem1 = nullptr, *SortKodPosItem1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void groupChanged();
    void markaChanged();
    // The brand grid shows the books' view again and stands on its current brand.
    void showView();
    QList<QByteArray> selectedMetki() const;
    QString cellText(dbf::Table& record, int column) const;
    bool store(int row, int column, const QString& text);

    TForm1& m_form;
    FragmentParams m_params;
    BrandBookDialogs& m_dialogs;
    FragmentClipboard& m_clipboard;
    QString m_lastMarka; // the brand text typed last, the next prompt's default
    std::unique_ptr<FragmentBooks> m_books;
    grid::TableModel* m_groupModel = nullptr;
    EditableTableModel* m_markaModel = nullptr;
    bool m_opened = false, m_following = false;
    int m_ctrlKey = 0; // F4 or F2 gone down with Ctrl
};
