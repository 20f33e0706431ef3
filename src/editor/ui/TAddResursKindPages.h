#pragma once
// The controls of the position editor's kind pages and cost lines, under
// their system names, and the labels of its code lines named. Their loaders
// and handlers come with the pages; here they are laid out and shown or
// hidden by the kind of the position.

#include "editor/TAddResursKind.h"

#include <vector>

class QAction;
class QBoxLayout;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

struct TAddResursKindPages {
    // Builds the pages into stack, a label before each cost edit of costs
    // (C1_Edit1 .. C6_Edit1, Trud_Edit1 already there) and the mass unit
    // lists into masses; names the dialog's unnamed labels by their text.
    void Build(QDialog& dialog, QStackedWidget& stack, QBoxLayout& costs, QBoxLayout& masses);
    // Shows the page and the lines of a layout.
    void Apply(const TAddResursKind::Layout& layout, QStackedWidget& stack, QLineEdit* const (&costEdits)[6],
               QLineEdit* trudEdit);

    // Cost lines.
    QPushButton* C1_Button1 = nullptr;
    QLabel* C_Label[6] = {}; // [1] .. [5]: C2_Label1 .. C6_Label1
    QLabel* Trud_Label1 = nullptr;
    QToolButton* Trud4SpeedButton1 = nullptr;
    QToolButton* EmkostiSpeedButton1 = nullptr;

    // Labels of the code lines and their buttons.
    QLabel* KodLabel1 = nullptr;
    QLabel* VersionLabel1 = nullptr;
    QLabel* NumberLabel1 = nullptr;
    QLabel* AlterKodLabel1 = nullptr;
    QLabel* SourceKodLabel1 = nullptr;
    QLabel* PoryadokLabel1 = nullptr;
    QLabel* RepKodLabel1 = nullptr;
    QToolButton* RepKodButton1 = nullptr;
    QLabel* KodOKPLabel1 = nullptr;
    QLabel* MassaNettoLabel1 = nullptr;
    QLabel* MassaBruttoLabel1 = nullptr;
    QToolButton* KodSROButton1 = nullptr;
    QAction* MakeSrcAlterKodItem1 = nullptr;
    QAction* MakeAlterKodItem1 = nullptr;
    QMenu* PopupMenu1 = nullptr; // of UserNamePanel1
    QAction* SendEMailItem1 = nullptr;

    // Materials.
    QLabel* TransportRashLabel1 = nullptr;
    QLineEdit* TransportRashEdit1 = nullptr;
    QLineEdit* TransportRashProcentEdit1 = nullptr;
    QToolButton* TransportRashProcentButton1 = nullptr;
    QLabel* SkladRashLabel1 = nullptr;
    QLineEdit* SkladRashEdit1 = nullptr;
    QComboBox* SkladRashProcentComboBox1 = nullptr;
    QToolButton* SkladRashProcentButton1 = nullptr;
    QLabel* KlassGruzaLabel1 = nullptr;
    QComboBox* KlassGruzaComboBox1 = nullptr;
    QLabel* NumberTransportCalcPanel1 = nullptr;
    QLineEdit* VolumeEdit1 = nullptr;
    QLineEdit* AreaEdit1 = nullptr;
    QLineEdit* LengthEdit1 = nullptr;
    QComboBox* VolumeComboBox1 = nullptr;
    QComboBox* AreaComboBox1 = nullptr;
    QComboBox* LengthComboBox1 = nullptr;

    // Machines: petrol, diesel fuel, electricity, compressed air, hydraulic fluid.
    QLineEdit* FuelKodEdit[5] = {};  // BenzinKodEdit1 ...
    QComboBox* FuelComboBox[5] = {}; // BenzinComboBox1 ...
    QWidget* NR_Panel1 = nullptr;
    QWidget* SP_Panel1 = nullptr;

    // Unit rates.
    QWidget* EP_DopPanel1 = nullptr;
    QLabel* X_Label1 = nullptr;
    QLabel* Y_Label1 = nullptr;
    QWidget* MassaPanel1 = nullptr;
    QLabel* PR_Label[4] = {};   // PR_C3_Label1, PR_C4_Label1, PR_C5_Label1, VSM_C5_Label1
    QLineEdit* PR_Edit[4] = {}; // PR_C3_Edit1, PR_C4_Edit1, PR_C5_Edit1, VSM_C5_Edit1

    // Enlarged norms.
    QPushButton* ProchieResursButton1 = nullptr;
    QPushButton* LimitZatratButton1 = nullptr;
    QPushButton* TechPokazatelButton1 = nullptr;

    // Mass units ("", "кг", "т").
    QComboBox* MassaNettoEdIzmComboBox1 = nullptr;
    QComboBox* MassaBruttoEdIzmComboBox1 = nullptr;

    // The eight unit lists besides EdIzmComboBox1 that the units table fills.
    std::vector<QComboBox*> UnitLists() const;
};
