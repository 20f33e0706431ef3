#pragma once
// "Параметры записи в файл текущих цен": the three switches of the
// current-price file. "Принять" (the default button) accepts, "Отменить" and
// Esc cancel, "Справка" and F1 do nothing.

#include <QDialog>

class QCheckBox;
class QPushButton;

class TFileTekCenaParamDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TFileTekCenaParamDialog1(QWidget* owner = nullptr);

    void SetParams(bool saveOnlyNoZeroCena, bool cxxx9xxxCheck, bool addTCheck);
    void GetParams(bool& saveOnlyNoZeroCena, bool& cxxx9xxxCheck, bool& addTCheck) const;

    QCheckBox* SaveOnlyNoZeroCenaCheckBox1 = nullptr;
    QCheckBox* Cxxx9xxxCheckBox1 = nullptr;
    QCheckBox* AddTCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Runs the dialog over the three switches; true on "Принять" with them read back.
bool RunFileTekCenaParamDialog(QWidget* owner, bool& saveOnlyNoZeroCena, bool& cxxx9xxxCheck, bool& addTCheck);
// The save dialog of a current-price file (extension "dbf", filter "Файлы с
// текущими ценами (*.dbf)", no overwrite prompt); empty when cancelled.
QString SaveTekCenaFile(QWidget* owner);
