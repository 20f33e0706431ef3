#pragma once
// TfEditRes, "Редактирование ресурсов для кодов ОКП": the norms of
// RESURSY0.DBF on the left, the resources of the current norm on the right
// ("Код ОКП", "Наименование", "Ед. изм.", "Расход"; a name from the
// classifier, still marked "#", on yellow), the full name below. Enter or a
// double click edits a cell in place; "Сохранить" puts the edits over the
// base's table, "Отменить" takes them back. The search field goes to the
// norm typed, and offers to add one that is not there.

#include "references/OkpResursTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TForm1;
class TForm1Controls;
class TForm1View;

class TfEditRes : public QDialog {
    Q_OBJECT
public:
    TfEditRes(TForm1& form, const QString& normCode, QWidget* owner = nullptr);

    // The table of the base folder, the units of dopFolder (both native),
    // the OKP resources of the position.
    void Prepare(const QString& baseFolder, const QString& dopFolder, const QList<OkpResursTable::Item>& list);

    void LE1KeyUp(int key);
    void PlusSBClick();
    void MinusSBClick();
    void SaveBBClick(bool ask = true);
    void CancelBBClick(bool ask = true);
    // Opens the editor of the current cell of the right grid.
    void EditCell();
    int CurrentNorm() const;
    OkpResursTable& Table() { return m_table; }
    // A Save of this window went through: the base's table was written.
    bool Saved() const { return m_saved; }

    QLineEdit* LE1 = nullptr;
    QPushButton *PlusSB = nullptr, *MinusSB = nullptr, *SaveBB = nullptr, *CancelBB = nullptr, *ExitSB = nullptr,
                *HelpSB = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* EditPole = nullptr;
    QComboBox* EDCB = nullptr;
    QLabel* StatusPanels[4] = {};

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillNorms(int current);
    void fillRows(int row = 0);
    void showName();
    void changed();
    void hideEditors();
    void storePole();
    void storeUnit();
    quint32 currentRec() const;
    void placeEditor(QWidget* editor);

    TForm1& m_form;
    OkpResursTable m_table;
    QString m_norm;
    QList<quint32> m_rows;
    OkpResursTable::Column m_column = OkpResursTable::Column::Kod;
    quint32 m_rec = 0;
    bool m_saved = false;
};

// "Справочники" > "Редактирование ресурсов для кодов ОКП" on the current
// position: the OKP resources of its grid (the rows after the title whose code
// begins with "О", the code without it, the unit of column 3, the consumption
// of column 2) handed in; the window's dataset of the table closed meanwhile
// and opened again after; the re-sort at closing armed in closing.
void ResursOKP1Click(TForm1& form, TForm1View& view, TForm1Controls& controls, const QList<OkpResursTable::Item>& list,
                     OkpResursClosing& closing, QWidget* owner);
// The OKP resources of the position's resource grid.
QList<OkpResursTable::Item> OkpResursOfGrid(const QTableWidget& grid);
