#pragma once
// "Проверка соответствия цен ресурсов": the price kind and the two
// percentages of the neighbour price check. Each edit is enabled only while
// its box is ticked, and then takes a number (core/ui/NumberBox.h).

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TSelectVidCenaDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSelectVidCenaDialog1(QWidget* owner = nullptr);

    // vidCena 1 selects "Сметных цен", any other value "Отпускных цен".
    void SetParams(int vidCena, bool vertical, const QString& verticalText, bool gorizont, const QString& gorizontText);
    // vidCena 1 or 2; the texts trimmed.
    void GetParams(int& vidCena, bool& vertical, QString& verticalText, bool& gorizont, QString& gorizontText) const;
    void UpdateControls();
    // "Принять": each percentage in use a number, then OK.
    void OkButton1Click();

    QRadioButton* C1_RadioButton1 = nullptr;
    QRadioButton* C2_RadioButton1 = nullptr;
    QCheckBox* ProcentVerticalCheckBox1 = nullptr;
    QLineEdit* ProcentVerticalEdit1 = nullptr;
    QCheckBox* ProcentGorizontCheckBox1 = nullptr;
    QLineEdit* ProcentGorizontEdit1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
