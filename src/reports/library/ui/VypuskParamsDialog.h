#pragma once
// The part the two release-parameter dialogs share: the contents choice in
// memory, the base folder, type code and settings file, the choosers of
// versions, contents and filter file, and the controls both have with their
// rules. Each dialog lays the controls out itself and adds its own. The print
// of resource collections takes the version, filter-file and marking
// controls, their rules and choosers, with a contents choice of its own.
//
// 1. The shared controls are made by the make* calls, in the order the
//    dialog calls them; connectShared wires their toggles to UpdateControls
//    once every control exists.
// 2. A contents choice that is cancelled, not accepted or refused by
//    acceptContents leaves the choice (identifier, nodes, panel, flag) as the
//    dialog's own rule left it; an accepted one shows " " + the node caption
//    with the caption as hint, and runs UpdateControls.
// 3. showShared loads the full-name switch before its colon switch, so a
//    toggle on the way cannot untick the colon that the section holds.

#include "reports/library/TForm1VypuskEdNorma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <utility>
#include <vector>

class QGroupBox;
class QPushButton;
class QVBoxLayout;

class VypuskParamsDialog : public QDialog {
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

    // A chooser left empty keeps the one before (the file chooser starts as
    // the open-file box with "(*.dbf)").
    void SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files);
    void ResetOglavlenie();
    int Execute();

    virtual void FormActivate() = 0;
    virtual void UpdateControls() = 0;
    virtual void OkButton1Click() = 0;
    void OglavlSpeedButton1Click();
    void VersionButtonClick(QLineEdit* edit);
    void FileFlterSpeedButton1Click();

    QPushButton* OglavlSpeedButton1 = nullptr;
    QLabel* OglavlenieNamePanel1 = nullptr;
    QCheckBox* PrintOglavlCheckBox1 = nullptr;
    QCheckBox* NoPrintFirstPositionOglavlCheckBox1 = nullptr;
    QCheckBox* CheckVersionCheckBox1 = nullptr;
    QLineEdit* VersionEdit1 = nullptr;
    QPushButton* VersionButton1 = nullptr;
    QCheckBox* FileFilterCheckBox1 = nullptr;
    QLabel* FileFilterPanel1 = nullptr;
    QPushButton* FileFlterSpeedButton1 = nullptr;
    QCheckBox* FullNameCheckBox1 = nullptr;
    QCheckBox* AddDvoetochieCheckBox1 = nullptr;
    QCheckBox* MarkerCheckBox1 = nullptr;
    QRadioButton* ColorMarkerRadioButton1 = nullptr;
    QRadioButton* KodMarkerRadioButton1 = nullptr;
    QLineEdit* KodMarkerEdit1 = nullptr;
    QCheckBox* VersionMarkerCheckBox1 = nullptr;
    QLineEdit* VersionEdit2 = nullptr;
    QPushButton* VersionButton2 = nullptr;
    QCheckBox* StatusMarkerCheckBox1 = nullptr;
    QComboBox* StatusComboBox1 = nullptr;
    QRadioButton* KodKLMRadioButton1 = nullptr;
    QRadioButton* KodGESNRadioButton1 = nullptr;
    QRadioButton* KodSourceRadioButton1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    VypuskParamsDialog(QWidget* owner, const QString& name, const QString& caption);

    void setChoice(const VypuskOglavlChoice& choice);
    // An empty type code is kept as one blank, so its first letter can be read.
    void setBase(const QString& baseFolder, const QString& baseType, const QString& iniFile);
    // Whether an accepted node may become the choice; a refusal says why itself.
    virtual bool acceptContents(const ContentsResult&) { return true; }

    // OglavlSpeedButton1 and OglavlenieNamePanel1.
    void makeContentsButton(QWidget* parent);
    void makePrintOglavl(QWidget* parent);
    void makeFullName(QWidget* parent);
    // The version and filter-file controls.
    void makeFilterControls(QWidget* filters);
    void addFilterRows(QVBoxLayout* into);
    // MarkerCheckBox1 and the groups "Чем помечать позиции" and "Помечать позиции".
    std::pair<QGroupBox*, QGroupBox*> makeMarkerGroups(QWidget* look);
    // The version and status marking controls; representatives names the
    // third status.
    void makeMarkBy(QWidget* mark, const QString& representatives);
    QGroupBox* makeKodGroup(QWidget* look);
    // "Принять", "Отменить", "Справка" right-aligned.
    void addButtons(QVBoxLayout* into);
    // The three buttons, the first captioned accept (the default one).
    void makeButtons(const QString& accept);
    void connectShared();
    // Of those, the version and file choosers, "Принять" and "Отменить".
    void connectButtons();

    // The shared enabling rules; each dialog runs them from its UpdateControls.
    void updateShared();
    // Their parts for the version and filter-file controls and for the marking.
    void updateFilterRules();
    void updateMarkerRules();
    template <class Params> void showShared(const Params& p);
    template <class Params> void takeShared(Params& p) const;

    VypuskOglavlChoice m_choice;
    QString m_baseFolder;
    QString m_baseType = QStringLiteral(" ");
    QString m_iniFile;

private:
    void showChoice();

    VersionChooser m_versions;
    ContentsChooser m_contents;
    FileChooser m_files;
};

template <class Params> void VypuskParamsDialog::showShared(const Params& p)
{
    CheckVersionCheckBox1->setChecked(p.checkVersion);
    VersionEdit1->setText(p.strVersion);
    FileFilterCheckBox1->setChecked(p.useFileFilter);
    FileFilterPanel1->setText(p.fileFilterName);
    FullNameCheckBox1->setChecked(p.fullName);
    AddDvoetochieCheckBox1->setChecked(p.addDvoetochie);
    MarkerCheckBox1->setChecked(p.marker);
    (p.colorMarker ? ColorMarkerRadioButton1 : KodMarkerRadioButton1)->setChecked(true);
    KodMarkerEdit1->setText(p.kodMarker);
    VersionMarkerCheckBox1->setChecked(p.versionMarker);
    StatusMarkerCheckBox1->setChecked(p.statusMarker);
    VersionEdit2->setText(p.strVersionMarker);
    StatusComboBox1->setCurrentIndex(p.statusIndex >= 0 && p.statusIndex <= 2 ? p.statusIndex : -1);
    (p.kodGesn == 1   ? KodGESNRadioButton1
     : p.kodGesn == 2 ? KodSourceRadioButton1
                      : KodKLMRadioButton1)
        ->setChecked(true);
    PrintOglavlCheckBox1->setChecked(p.printOglavl);
    NoPrintFirstPositionOglavlCheckBox1->setChecked(p.noPrintFirstPositionOglavl);
}

template <class Params> void VypuskParamsDialog::takeShared(Params& p) const
{
    p.checkVersion = CheckVersionCheckBox1->isChecked();
    p.strVersion = VersionEdit1->text();
    p.useFileFilter = FileFilterCheckBox1->isChecked();
    p.fileFilterName = FileFilterPanel1->text().trimmed();
    p.fullName = FullNameCheckBox1->isChecked();
    p.addDvoetochie = AddDvoetochieCheckBox1->isChecked();
    p.marker = MarkerCheckBox1->isChecked();
    p.colorMarker = ColorMarkerRadioButton1->isChecked();
    p.kodMarker = KodMarkerEdit1->text();
    p.versionMarker = VersionMarkerCheckBox1->isChecked();
    p.statusMarker = StatusMarkerCheckBox1->isChecked();
    p.strVersionMarker = VersionEdit2->text();
    p.statusIndex = StatusComboBox1->currentIndex();
    p.kodGesn = KodGESNRadioButton1->isChecked() ? 1 : KodSourceRadioButton1->isChecked() ? 2 : 0;
    p.printOglavl = PrintOglavlCheckBox1->isChecked();
    p.noPrintFirstPositionOglavl = NoPrintFirstPositionOglavlCheckBox1->isChecked();
}
