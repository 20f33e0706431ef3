#pragma once
// "Параметры сравнения нормативов двух НБ": which kinds take part, what is
// compared, the tolerance of prices as a percent or a coefficient, the version
// filter and the three cleaning sets. It neither reads nor writes settings:
// the command hands them in and takes them back after "Принять".

#include "comparison/CompareSettings.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TCommonDLL;

class TCompareParametersResursTwoNBDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCompareParametersResursTwoNBDialog1(QWidget* owner = nullptr);

    // hasAltSrc: the positions table has both ALT_NORM and SRC_NORM (else the
    // caption of their box is red); the folder is the version chooser's.
    void SetParams(const CompareSettings& s, bool hasAltSrc, const QString& baseFolder,
                   const TCommonDLL* dll = nullptr);
    // The values taken by the last acceptance.
    CompareSettings GetParams() const { return m_taken; }

    // The enabling rules for the current check states.
    void SetEnabledControls();
    // The tolerance checked, a number (core/ui/NumberBox.h) in its range; the
    // dialog closes with OK only when it holds.
    void OkButton1Click();
    // The cleaning set of a button edited in the options dialog.
    void ChistkaClick(int set);
    void VersionButton1Click();

    QCheckBox* Box(bool CompareSettings::*member) const;
    // The six shapes of a set (0 names, 1 work compositions, 2 tables).
    const std::array<QFrame*, 6>& Shapes(int set) const { return m_shapes[size_t(set)]; }
    // The kind pictures: visible for a checked kind, the shadow otherwise.
    QLabel* KindPicture(int kind, bool shadow) const { return m_pictures[size_t(kind)][shadow ? 1 : 0]; }

    QLineEdit* ProcentCenaEdit1 = nullptr;
    QLabel* ProcentCenaLabel1 = nullptr;
    QComboBox* VidKoeffPrcComboBox1 = nullptr;
    QLineEdit* VersionEdit1 = nullptr;
    QPushButton* VersionButton1 = nullptr;
    std::array<QPushButton*, 3> ChistkaButtons{};
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    void paintShapes();
    CompareSettings read() const;

    struct Check {
        bool CompareSettings::*member;
        QCheckBox* box;
    };
    std::vector<Check> m_checks;
    std::array<CleaningSet, 3> m_sets{};
    std::array<std::array<QFrame*, 6>, 3> m_shapes{};
    std::array<std::array<QLabel*, 2>, 5> m_pictures{};
    CompareSettings m_taken;
    QString m_folder;
    const TCommonDLL* m_dll = nullptr;
};
