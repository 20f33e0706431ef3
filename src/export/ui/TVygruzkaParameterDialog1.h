#pragma once
// "Параметры выгрузки": the range, the format options and the reference base
// "Эталонная база ГЭСН" of the exports of a base. Init/Read move the
// parameters in and out; the group of format options is hidden for the
// universal and regional commands, so its boxes keep their states and are
// not written back. "Принять" with the reference base in use wants
// n_poz.dbf in its folder.

#include "export/universal/ExportParams.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace universal {

class TVygruzkaParameterDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TVygruzkaParameterDialog1(QWidget* owner);

    void InitVygruzkaDialog(const ExportParams& params);
    // The parameters the dialog shows, over those it was given (the hidden
    // boxes keep their values).
    ExportParams ReadVygruzkaDialog() const;
    void UpdateControls();
    void OkButton1Click();
    // "...": the reference base and its region from the chooser, shown on the panel.
    void SelectEtalBaseButton1Click();

    // The chooser behind "..." (the base, then its region): true with the
    // folder, name and region codes put into the parameters; none: the
    // button does nothing.
    std::function<bool(ExportParams&)> ChooseEtalBase;

    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QRadioButton* OglavlRadioButton1 = nullptr;
    QRadioButton* AllNBRadioButto1 = nullptr;
    QRadioButton* PopravkiRadioButton1 = nullptr;
    QRadioButton* TekPositionRadioButton1 = nullptr;
    QRadioButton* EdNormaRadioButton1 = nullptr;
    QRadioButton* ResursRadioButton1 = nullptr;
    QGroupBox* ParamGroupBox1 = nullptr;
    QCheckBox* AbstractResursCheckBox1 = nullptr;
    QLabel* AbstractResursLabel1 = nullptr;
    QCheckBox* OnlyAbstractResursCheckBox1 = nullptr;
    QCheckBox* KorzinaResursCheckBox1 = nullptr;
    QCheckBox* ZayavkaResursCheckBox1 = nullptr;
    QRadioButton* TerNbFlgRadioButton1 = nullptr;
    QRadioButton* FerNbFlgRadioButton1 = nullptr;
    QCheckBox* MakeFolderGESNCheckBox1 = nullptr;
    QCheckBox* RemontSborKakRazdelCheckBox1 = nullptr;
    QCheckBox* chbxNormCodePrefix = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* UseEtalBaseCheckBox1 = nullptr;
    QToolButton* SelectEtalBaseButton1 = nullptr;
    QLabel* UseEtalBasePanel1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showEtalBase();

    ExportParams m_params;
};

// Shows the dialog over the section "ExportToUniversalFormat" of the
// settings file; on "Принять" writes the range and the reference base back
// (the hidden options keep what the file holds) and returns the parameters;
// none when the dialog is not accepted (nothing written).
std::optional<ExportParams> GetVygruzkaParams(QWidget* owner, const QString& settingsFile,
                                              std::function<bool(ExportParams&)> chooseEtalBase = {});

} // namespace universal
