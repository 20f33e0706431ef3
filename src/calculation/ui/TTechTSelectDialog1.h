#pragma once
// "Выбор технической части": the names of the parts found for a position;
// "Просмотр" (or a double click, or Enter in the list) takes the selected one.

#include <QDialog>

class QListWidget;
class QPushButton;

class TTechTSelectDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TTechTSelectDialog1(QWidget* owner = nullptr);

    // The list takes the focus and its first item; "Просмотр" is enabled
    // exactly when there are items.
    void FormActivate();

    QListWidget* ListBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
