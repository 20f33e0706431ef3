#pragma once
// "Выпуск сборников ресурсов": the print options of a release of resource
// price collections (the current collection with a code range, the
// collections under a contents node, all collections, the collections С, Х,
// З), the filters, the marking and the look, kept in [PrintSbornik] of the
// settings file (PrintSbornikSettings).
//
// 1. FormActivate reads the section; of "Выводить позиции при наличии цен"
//    and "... при отсутствии С1" at most one is checked (the second wins when
//    both are stored). "Выпуск ресурсов по оглавлению" is open to bases of a
//    type "G" only.
// 2. "Выпуск" with the release by contents and no contents chosen is refused with
//    "Не выбрано оглавление!", the collections С, Х, З with none of them ticked
//    with "Не выбран ни один вид ресурсов: …"; the section is written only when the dialog
//    closes with OK, and the contents choice is then the caller's to keep.
// 3. A contents chooser run that is not accepted clears the choice.
// 4. The range edits take codes typed on either layout (RangeEditKey).
// The version, contents and file choices go through the choosers given; the
// version, filter-file and marking controls and their rules are those of
// VypuskParamsDialog.

#include "contents/WKnigaIDSelection.h"
#include "contents/WKnigaIDTree.h"
#include "reports/library/ui/VypuskParamsDialog.h"
#include "reports/pricelists/PrintSbornikSettings.h"

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The contents choice of a release, which the main window keeps for the next.
struct PrintOglavlChoice {
    bool Chosen = false;
    QByteArray ID;
    std::vector<WKnigaIDSelection::RV> Nodes;
    WKnigaIDTree::MyRec Record;
    QString Caption;
    QString Hint;
};

class TPrintSbornikDialog1 : public VypuskParamsDialog {
    Q_OBJECT
public:
    // A contents node: accepted, or not (the choice then cleared); the caption of the node.
    struct ContentsResult {
        bool Accepted = false;
        QByteArray ID;
        std::vector<WKnigaIDSelection::RV> Nodes;
        WKnigaIDTree::MyRec Record;
        QString Caption;
    };
    using ContentsChooser = std::function<ContentsResult(QWidget* owner)>;

    explicit TPrintSbornikDialog1(QWidget* owner = nullptr);

    void SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files);
    // The caption "Выпуск сборника: " and the name, the settings file, the
    // base folder and the base type code.
    void SetParams(const QString& name, const QString& iniFile, const QString& pathNB, const QString& baseType);
    void SetOglavlenie(const PrintOglavlChoice& choice);
    const PrintOglavlChoice& Oglavlenie() const { return m_oglavlenie; }

    void FormActivate() override;
    void UpdateControls() override { RefreshControls(); }
    void RefreshControls();
    void OkButton1Click() override;
    void HelpButton1Click() {}
    void OglavlSpeedButton1Click();
    // The controls as the settings hold them.
    PrintSbornikSettings Settings() const;

    QRadioButton* TekSbornikRadioButton1 = nullptr;
    QCheckBox* DiapasonCheckBox1 = nullptr;
    QLabel* OtLabel1 = nullptr;
    QLineEdit* OtEdit1 = nullptr;
    QLabel* DoLabel1 = nullptr;
    QLineEdit* DoEdit1 = nullptr;
    QRadioButton* OglavlRadioButton1 = nullptr;
    QRadioButton* AllSbornikRadioButton1 = nullptr;
    QRadioButton* ResursSbornikRadioButton1 = nullptr;
    QCheckBox* C_CheckBox1 = nullptr;
    QCheckBox* X_CheckBox1 = nullptr;
    QCheckBox* Z_CheckBox1 = nullptr;
    QCheckBox* CheckExtCheckBox1 = nullptr;
    QCheckBox* CheckNppCheckBox1 = nullptr;
    QCheckBox* CheckZayavkaCheckBox1 = nullptr;
    QCheckBox* CheckResursPredstavitelCheckBox1 = nullptr;
    QCheckBox* CheckC1CheckBox1 = nullptr;
    QCheckBox* CheckNoC1CheckBox1 = nullptr;
    QCheckBox* NoPrintCxxx_9xxxCheckBox1 = nullptr;
    QCheckBox* KodGESNCheckBox1 = nullptr;
    QCheckBox* PrintVerticalCheckBox1 = nullptr;
    QCheckBox* ExcelCheckBox1 = nullptr;

    QString sIniFile;
    QString sPathNB;
    QString sBaseType;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void showOglavlenie();

    PrintOglavlChoice m_oglavlenie;
    ContentsChooser m_printContents;
};
