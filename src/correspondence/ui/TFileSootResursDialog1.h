#pragma once
// "Файл соответствия ресурсов": the editor of one correspondence table over
// SootResursTable. The grid shows each record with the codes, names and
// units of both bases; below it the two full names with their differences in
// red. F2 / double click / Enter edit a code (columns 0 and 3, through the
// resource chooser) or the coefficient (column 6); Ctrl+Del deletes, Ctrl+C
// copies the cell's text; "Сортировка" switches the order (key Sort of section
// FileSootResursDialog1, as is CheckBox1 "Мягкий поиск"); F3 or Ctrl+F puts
// the focus in the search field, Enter there searches the current column.

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"

#include <QDialog>

#include <memory>

class Protocols;
class ResursChooser;
class QAction;
class QActionGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPushButton;
class QTableView;
class QTextEdit;
class SootResursModel;
class SootResursTable;
class TForm1;

// Fills the two name edits and marks the longer text (on equal lengths the
// upper one when tieMarksUpper, else the lower one): each character that
// differs from the other's at its place red, and its tail past the other's end.
void MarkNameDifferences(QTextEdit* upper, const QString& a, QTextEdit* lower, const QString& b,
                         bool tieMarksUpper = false);

class TFileSootResursDialog1 : public QDialog {
    Q_OBJECT
public:
    // The protocols of its checks go to protocols; F2 opens chooser.
    TFileSootResursDialog1(TForm1& form, const QString& userName, Protocols& protocols, ResursChooser& chooser,
                           QWidget* owner = nullptr);
    ~TFileSootResursDialog1() override;

    void SetParams(const QString& iniFile, const QString& path, const MainWindowState::stInstall& source,
                   const RegionState::sRayon& sourceRayon, bool reverse);
    // The opening: false when the table or the source base cannot be opened
    // (their openers have said why) or the file is missing; the dialog is not shown then.
    bool Activate();

    SootResursTable& Table() { return *m_table; }

    QTableView* DBGrid1 = nullptr;
    QLabel* NBNameOldPanel1 = nullptr;
    QLabel* NBNameNewPanel1 = nullptr;
    QTextEdit* OldNameRichEdit1 = nullptr;
    QTextEdit* NewNameRichEdit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* FindEdit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* CheckKodInNBItem1 = nullptr;
    QPushButton* RefreshFileSootButton1 = nullptr;
    QPushButton* RefreshFileSootForNameButton1 = nullptr;
    QPushButton* CloseButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* EditItem1 = nullptr;
    QAction* DeleteItem1 = nullptr;
    QAction* CopyValueItem1 = nullptr;
    QAction* ClearFieldStatusItem1 = nullptr;
    QAction* MakePriorityItem1 = nullptr;
    QActionGroup* SortItems = nullptr; // "Код старый", "Код новый", "Редактор", "Статус", "Дата"

    void EditItem1Click();
    void DeleteItem1Click();
    void CopyValueItem1Click();
    void ClearFieldStatusItem1Click();
    void CheckKodInNBItem1Click();
    // "Дополнить файл соответствия по кодам": the options ("Настройка
    // параметров", its nine keys written on "Принять"), then the fill, each
    // disagreeing pair confirmed in "Замена цен у ресурсов".
    void RefreshFileSootButton1Click();
    // "Дополнить файл соответствия по наименованиям": the options set up for
    // names, the fill with progress and cancel, the count in a box and the
    // protocol of conflicts shown when it has lines.
    void RefreshFileSootForNameButton1Click();
    // "Установить приоритет ресурсу в группе...": the criteria (keys
    // ZarPlataIndex, MashineIndex, MaterialsIndex, OborudIndex, written only
    // after "Принять" and Yes), the marks, the counts in a box.
    void MakePriorityItem1Click();
    void SortClick(int sort);
    void FindEdit1Enter();
    void DBGrid1DblClick();
    void InputKoef();
    void PopupMenu1Popup();
    // The two names below the grid, the differences red.
    void SootResTable1AfterScroll();

    // The two name columns share what the others leave of the grid's width.
    void FormResize();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int currentRow() const;
    int currentColumn() const;
    void select(int row, int column);

    TForm1& m_form;
    Protocols& m_protocols;
    ResursChooser& m_chooser;
    std::unique_ptr<SootResursTable> m_table;
    SootResursModel* m_model = nullptr;
    QString m_iniFile, m_path;
    MainWindowState::stInstall m_source;
    RegionState::sRayon m_sourceRayon;
    bool m_reverse = false;
};
