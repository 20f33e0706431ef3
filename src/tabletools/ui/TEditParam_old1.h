#pragma once
// The older "Редактор единиц измерения" over TEditParamOldTable: the names in
// name order, edited in the file at once with its ".~db" backup; the search
// box ("П&оиск:") goes to the nearest name as it is typed, in the box or in
// the grid ("&" and "(" empty it); "Добавить"
// (Insert, Ctrl+Ins) and "Удалить" (Ctrl+Del, no question); "Принять" and
// "Отменить" after their questions; "Выход" and Esc close after the question
// when something changed. A table that does not open gets its box and the
// dialog shows nothing.
//
// With the main window's state (given, or that of the main window the dialog
// belongs to) every write goes through RunCommand, an undo step only for a
// file of the open base, and the editing session is one undo step named by
// its menu item ("Измеритель..." for ei_1.dbf, else "Единицы измерения..."),
// none when nothing was written.

#include "tabletools/ui/UnitsGrid.h"

#include <memory>

class CommandSpan;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TEditParamOldTable;
class TForm1;

class TEditParam_old1 : public unitsgrid::UnitsDialog {
    Q_OBJECT
public:
    explicit TEditParam_old1(QWidget* owner = nullptr);
    TEditParam_old1(TForm1& form, QWidget* owner);
    ~TEditParam_old1() override;

    bool OpenTable(const QString& path);
    void SpeedButton1_Click();
    void SpeedButton2_Click();
    void ShowNameEditor(const QString& text);
    void CommitNameEditor();
    void OKBBClick();
    void CancelBBClick();

    void SetCurrentRow(int row);
    TEditParamOldTable& Table() const { return *m_table; }

    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QLabel* FindLabel = nullptr;
    QLineEdit* FindEdit = nullptr;
    QPushButton* OKBB = nullptr;
    QPushButton* CancelBB = nullptr;
    QPushButton* HelpBB = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill(int row);
    void UpdateStatus();
    void Changed();
    bool Guarded(const std::function<void()>& action);

    std::unique_ptr<TEditParamOldTable> m_table;
    TForm1* m_form = nullptr;
    std::unique_ptr<CommandSpan> m_span; // the session's undo step
    bool m_adding = false;
    bool m_closed = false;
};
