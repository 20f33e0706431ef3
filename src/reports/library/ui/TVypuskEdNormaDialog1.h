#pragma once
// "Параметры выпуска единичных расценок": the parameters of a collection
// release through the report library, kept in [VypuskEdNormaDialog1] of the
// settings file (VypuskEdNormaParams), and the contents choice in memory.
//
// 1. FormActivate reads the section; kinds 1 and 2 tick prefix, code and
//    name, untick the point and disable the four table-name boxes, whose
//    keys OK then leaves as they are.
// 2. A contents choice that is cancelled or not accepted leaves the dialog's
//    choice (identifier, nodes, panel, flag) as it was; kind 0 refuses a
//    top-level transport node ("Сборники перевозок нельзя выпускать с
//    выбранного уровня!").
// 3. OK writes every key, then closes; Cancel writes nothing.
// The version, contents and file choices go through the choosers given.

#include "reports/library/TForm1VypuskEdNorma.h"
#include "reports/library/tree/VypuskTree.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TVypuskEdNormaDialog1 : public QDialog {
    Q_OBJECT
public:
    // The editions of the base folder with the selection ticked; false on Cancel.
    using VersionChooser = std::function<bool(QWidget* owner, const QString& baseFolder, QString& selection)>;
    // The book dialog in its contents-selection mode.
    struct ContentsResult {
        int outcome = 0;       // 1 accepted, -1 cancelled, 0 closed otherwise
        bool selected = false; // its tree has a selected node
        QByteArray id;         // the contents identifier (OEM)
        std::vector<WKnigaIDSelection::RV> nodes;
        QString caption;
        int level = 0;
    };
    using ContentsChooser = std::function<ContentsResult(QWidget* owner)>;
    using FileChooser = std::function<QString(QWidget* owner)>;

    explicit TVypuskEdNormaDialog1(QWidget* owner = nullptr);

    void SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files);
    void SetOglavlSelection(const VypuskOglavlChoice& choice);
    void SetBaseParams(const QString& baseFolder, const QString& baseType, const QString& iniFile, int kind);
    const VypuskOglavlChoice& GetOglavlSelection() const { return m_choice; }
    void ResetOglavlenie();
    int Execute();

    void FormActivate();
    void UpdateControls();
    void OkButton1Click();
    void OglavlSpeedButton1Click();
    void VersionButtonClick(QLineEdit* edit);
    void FileFlterSpeedButton1Click();
    // The controls as the section holds them.
    reporttree::VypuskEdNormaParams Params() const;

    QPushButton* OglavlSpeedButton1 = nullptr;
    QLabel* OglavlenieNamePanel1 = nullptr;
    QCheckBox* PrintOglavlCheckBox1 = nullptr;
    QCheckBox* NoPrintFirstPositionOglavlCheckBox1 = nullptr;
    QCheckBox* MoreReportsCheckBox1 = nullptr;
    QLabel* MoreReportsLabel1 = nullptr;
    QCheckBox* CheckVersionCheckBox1 = nullptr;
    QLineEdit* VersionEdit1 = nullptr;
    QPushButton* VersionButton1 = nullptr;
    QCheckBox* FileFilterCheckBox1 = nullptr;
    QLabel* FileFilterPanel1 = nullptr;
    QPushButton* FileFlterSpeedButton1 = nullptr;
    QCheckBox* OutZeroC1CheckBox1 = nullptr;
    QCheckBox* OutNoZeroC1CheckBox1 = nullptr;
    QCheckBox* MarkerCheckBox1 = nullptr;
    QRadioButton* ColorMarkerRadioButton1 = nullptr;
    QRadioButton* KodMarkerRadioButton1 = nullptr;
    QLineEdit* KodMarkerEdit1 = nullptr;
    QCheckBox* VersionMarkerCheckBox1 = nullptr;
    QLineEdit* VersionEdit2 = nullptr;
    QPushButton* VersionButton2 = nullptr;
    QCheckBox* StatusMarkerCheckBox1 = nullptr;
    QComboBox* StatusComboBox1 = nullptr;
    QCheckBox* FullNameCheckBox1 = nullptr;
    QCheckBox* AddDvoetochieCheckBox1 = nullptr;
    QRadioButton* KodKLMRadioButton1 = nullptr;
    QRadioButton* KodGESNRadioButton1 = nullptr;
    QRadioButton* KodSourceRadioButton1 = nullptr;
    QCheckBox* TablePrefixCheckBox1 = nullptr;
    QCheckBox* TableKodCheckBox1 = nullptr;
    QCheckBox* TableCommaCheckBox1 = nullptr;
    QCheckBox* TableNameCheckBox1 = nullptr;
    QCheckBox* TableNameUpperCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showChoice();

    VypuskOglavlChoice m_choice;
    QString m_baseFolder;
    QString m_baseType = QStringLiteral(" ");
    QString m_iniFile;
    int m_kind = 0;
    VersionChooser m_versions;
    ContentsChooser m_contents;
    FileChooser m_files;
};
