#pragma once
// "Просмотр файлов dBASE": any .dbf in a read-only grid that shows the stored
// bytes as OEM (866) or Windows (1251) text ("OEM/DOS" / "Win", F8 switches;
// the bytes never change), the forward search of a column or of a typed code
// ("В полях TIP, SBOR, TABL, POZ"; Enter in the search box, F3 goes there),
// the display code of the row, the copy of a cell or of the code, the field
// list, the code converter, and the fill of the position key fields from a
// column of typed codes (TViewDbfFile::FillFieldTSTP). Esc closes; F1 and
// "Справка" do nothing.

#include "core/WDbfFile.h"

#include <QDialog>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableView;
class TForm1;

namespace grid {
class TableModel;
}

class TViewDbfFileDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TViewDbfFileDialog1(TForm1& form, QWidget* owner = nullptr);
    ~TViewDbfFileDialog1() override;

    void SetInitialDir(const QString& folder) { m_initialDir = folder; }
    void ShowTableControls(bool show);

    // The file the open asks for (existing .dbf files only); empty when the
    // user cancels. Tests replace it.
    std::function<QString(QWidget* owner, const QString& folder)> ChooseFile;

    void OpenButton1Click();
    // Opens the file (the boxes of a failed open included) and shows it.
    bool OpenFile(const QString& path);
    // The panels of the current row.
    void TableAfterScroll();
    void ScrollBar1Scroll(int position);
    // Enter in the search box.
    void FindEdit1Enter();
    bool FindInColumn(const QString& text);
    // TViewDbfFile::kBadKod after its box, else whether a row was found.
    int FindByKod(const QString& text);
    void SwitchCodePage();
    void PopupMenu2Popup();
    void FillFieldTSTPItem1Click();
    void CopyCellItem1Click();
    void CopyItem1Click();
    void TableInfoButton1Click();
    void CodeConverterButton1Click();

    bool HasPositionKey() const { return m_hasKey; }
    const QString& Path() const { return m_path; }
    grid::TableModel& Model() const { return *m_model; }
    int CurrentRow() const;
    void SetCurrentRow(int row);
    // The rows chosen in the grid in the order they were chosen; the current
    // row alone when none is.
    std::vector<int> ChosenRows() const;

    QPushButton* OpenButton1 = nullptr;
    QPushButton* TableInfoButton1 = nullptr;
    QLabel* FindLabel1 = nullptr;
    QLineEdit* FindEdit1 = nullptr;
    QCheckBox* FindInTSTPCheckBox1 = nullptr;
    QPushButton* CodeConverterButton1 = nullptr;
    QRadioButton* OEM_DOSRadioButton1 = nullptr;
    QRadioButton* WinRadioButton1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QLabel* NNPanel1 = nullptr;
    QLabel* TSTPLabel1 = nullptr;
    QLabel* KodPanel1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CopyItem1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* CopyCellItem1 = nullptr;
    QAction* FillFieldTSTPItem1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool Oem() const;
    void SetColumns();
    // The field the current column shows; empty without a file.
    QString CurrentField() const;
    void CloseFile();

    TForm1& m_form;
    WDbfFile m_files;
    WDbfFile::TablePtr m_table;
    grid::TableModel* m_model = nullptr;
    QString m_path;
    QString m_initialDir;
    bool m_dirSet = false;
    bool m_activated = false;
    bool m_hasKey = false;
    int m_recordCount = 0;
};
