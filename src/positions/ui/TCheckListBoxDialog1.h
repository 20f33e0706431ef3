#pragma once
// A check-list chooser: the caller sets the caption and fills CheckListBox1,
// and reads the ticks after OK. Its menu ticks or clears every enabled item.

#include <QDialog>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;

class TCheckListBoxDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCheckListBoxDialog1(QWidget* owner = nullptr);

    // Adds an item with its tick; a disabled item keeps its tick.
    void AddItem(const QString& text, bool checked, bool enabled = true);
    bool Checked(int item) const;
    // "&Выделить все" and "&Отменить выделенное".
    void SelectAll1Click();
    void UnselectAll1Click();
    void FormActivate();
    int Execute();

    QListWidget* CheckListBox1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    void setAll(bool on);
};
