#pragma once
// The question asked for each adjustment pasted: its code ("&Введите код
// поправки") and, for the first one only, whether it goes after or before the
// current row. Once the place is asked (HideTypePaste), the paste cannot be
// cancelled: closing without "Да" says "Операция вставки  не завершена!".

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;

class TFQuest final : public QDialog {
public:
    explicit TFQuest(QWidget* parent = nullptr);

    // The place is not asked again, and the paste cannot be cancelled.
    void HideTypePaste();
    // 0 after the current row, 1 before it.
    int GetTypePaste() const;

    QLineEdit* LEdit;
    QGroupBox* RGTypePaste;
    QRadioButton* After;
    QRadioButton* Before;
    QPushButton* BitBtn1; // "Да"
    QPushButton* BitBtn2; // "Отмена"

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_canCancel = true;
};
