#pragma once
// "Установка приоритета ресурсу в группе": the criterion of the priority for
// each resource kind (labour, machines, materials, equipment), kept by
// "Принять"; Esc and "Отменить" cancel.

#include <QDialog>

#include <array>

class QComboBox;
class QPushButton;

class TMakePriorityDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TMakePriorityDialog1(QWidget* owner = nullptr);
    // Labour, machines, materials, equipment.
    void SetParams(int labour, int machines, int materials, int equipment);
    std::array<int, 4> GetParams() const { return m_values; }

    QComboBox* ZarPlataComboBox1 = nullptr;
    QComboBox* MashineComboBox1 = nullptr;
    QComboBox* MaterialsComboBox1 = nullptr;
    QComboBox* OborudComboBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

    void OkButton1Click();

private:
    std::array<int, 4> m_values{};
};
