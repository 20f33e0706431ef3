#pragma once
// "Выборка ресурсов": the scope of a resource selection (the current
// collection, chosen collections, categories of unit-rate collections, all),
// which resources (open, closed, all), C1, accruals, the specific-weight and
// price-deviation thresholds and the materials Cxxx-9xxx, kept in
// [VyborkaResurs] of the settings file.
//
// 1. FormActivate reads the section; a current position that is not a unit
//    rate leaves only "Все сборники" and "По категориям". The compact form
//    hides the specific-weight and deviation rows; the deviation box is on
//    only when deviation is allowed, unchecked otherwise.
// 2. "Выборка" refuses "Выбранные сборники" without a collection ("Не
//    выбраны сборники!") and a checked threshold that is not a number
//    (core/ui/NumberBox.h); else the section is written, a threshold as
//    typed (trimmed), and the dialog accepted.
// 3. The collections are chosen through the chooser given (the base's
//    collection chooser in the program); the categories in a check list.

#include "collections/SbornikiList.h"
#include "reports/pricelists/VyborkaResursSettings.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TVyborkaResursDialog1 : public QDialog {
    Q_OBJECT
public:
    // Chooses collections of the base folder, the earlier choice ticked; false on Cancel.
    using SbornikiChooser =
        std::function<bool(QWidget* owner, const QString& baseFolder, std::vector<stSborniki>& chosen)>;

    explicit TVyborkaResursDialog1(QWidget* owner = nullptr, SbornikiChooser chooser = {});

    void SetParams(const QString& iniFile, const QString& kod, const QString& pathNB, bool fullForm,
                   bool deviationAllowed);
    std::vector<stSborniki> GetSborniki() const { return vSborniki; }
    // FormActivate, then the dialog run modally.
    int Execute();

    void FormActivate();
    void RefreshControls();
    void OkButton1Click();
    void SelectSbornikButton1Click();
    void SelectCategoryButton1Click();
    void HelpButton1Click() {}
    // The controls as the settings hold them.
    VyborkaResursSettings Settings() const;

    // The ten categories of unit-rate collections, in mask order.
    static const QStringList& Categories();

    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* SelectSbornikiRadioButton1 = nullptr;
    QPushButton* SelectSbornikButton1 = nullptr;
    QRadioButton* SelectCategoryRadioButton1 = nullptr;
    QPushButton* SelectCategoryButton1 = nullptr;
    QRadioButton* AllSbornikiRadioButton1 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* CheckC1CheckBox1 = nullptr;
    QCheckBox* NoPrintCxxx_9xxxCheckBox1 = nullptr;
    QRadioButton* OtkrResursRadioButton1 = nullptr;
    QRadioButton* ZakrResursRadioButton1 = nullptr;
    QRadioButton* AllResursRadioButton1 = nullptr;
    QCheckBox* NotOutputHCheckBox1 = nullptr;
    QCheckBox* UseUdelVesCheckBox1 = nullptr;
    QLineEdit* UdelVesEdit1 = nullptr;
    QLabel* UdelVesLabel1 = nullptr;
    QCheckBox* OtklonCenaCheckBox1 = nullptr;
    QLineEdit* OtklonCenaEdit1 = nullptr;
    QLabel* OtklonCenaLabel1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

    QString sIniFile;
    QString sKod;
    QString sPathNB;
    QString sCategoryMask = QString(VyborkaResursSettings::MaskLength, u'0');
    std::vector<stSborniki> vSborniki;
    bool FullForm = true;

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    SbornikiChooser m_chooser;
};
