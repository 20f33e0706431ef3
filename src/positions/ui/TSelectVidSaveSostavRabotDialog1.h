#pragma once
// "Состав работ": whether a changed work composition is saved for the
// current norm only (1) or for the whole table (2).

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

class TSelectVidSaveSostavRabotDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSelectVidSaveSostavRabotDialog1(QWidget* owner = nullptr);

    void SetVid(int vid);
    int GetVid() const;
    int Execute();

    QRadioButton* TekNormaRadioButton1 = nullptr;
    QRadioButton* TableRadioButton1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
