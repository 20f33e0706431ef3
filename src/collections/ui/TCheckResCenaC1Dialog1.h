#pragma once
// "Проверка наличия цены С1 у ресурсов": the eight options of the check for
// resources without a C1 price. The check fills the boxes and reads them back
// after OK; "Не учитывать материалы с обобщенными наименованиями" is enabled
// exactly while "Материалы и оборудование" is ticked.

#include <QDialog>

class QCheckBox;
class QPushButton;

class TCheckResCenaC1Dialog1 : public QDialog {
    Q_OBJECT
public:
    struct Options {
        bool Materials = true;
        bool Mech = true;
        bool ZatTruda = false;
        bool NoUseOtkrRes = true;
        bool MaterialsCxxx_9xxx = false;
        bool TekSbornik = true;
        bool NoUsedKorzina = false;
        bool NoUsedZayavka = false;
    };

    explicit TCheckResCenaC1Dialog1(QWidget* owner = nullptr);

    // The boxes from the options; "Проверять только текущий сборник" enabled
    // as given (off when not).
    void SetOptions(const Options& options, bool tekSbornikEnabled);
    Options GetOptions() const;
    void UpdateControls();

    QCheckBox* MaterialsCheckBox1 = nullptr;
    QCheckBox* MechCheckBox1 = nullptr;
    QCheckBox* ZatTrudaCheckBox1 = nullptr;
    QCheckBox* NoUseOtkrResCheckBox1 = nullptr;
    QCheckBox* MaterialsCxxx_9xxxCheckBox1 = nullptr;
    QCheckBox* TekSbornikCheckBox1 = nullptr;
    QCheckBox* NoUsedKorzinaCheckBox1 = nullptr;
    QCheckBox* NoUsedZayavkaCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
