#pragma once
// "Параметры сравнения наименований": the six switches saying which
// differences between two names do not count (case, blanks, punctuation,
// Latin H and K, dashes, quote marks). The caller sets all six before showing
// it and reads them after "Принять".

#include "comparison/CompareSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QPushButton;

class TCompareNameResursDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TCompareNameResursDialog1(QWidget* owner = nullptr);

    void SetParams(const CleaningSet& set);
    CleaningSet GetParams() const;

    QCheckBox* RegisterCheckBox1 = nullptr;
    QCheckBox* ProbelCheckBox1 = nullptr;
    QCheckBox* CommaCheckBox1 = nullptr;
    QCheckBox* EngToRusCheckBox1 = nullptr;
    QCheckBox* DefisTireCheckBox1 = nullptr;
    QCheckBox* KavjichkiCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

private:
    std::array<QCheckBox*, 6> boxes() const;
};

// "Настройка параметров сравнения наименований материалов и машин": four of
// the same switches and whether norms of one name and different units count,
// for the check of the uniqueness of names. Its caller sets and reads the
// boxes directly.
class TSravnitNormaNameDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSravnitNormaNameDialog1(QWidget* owner = nullptr);

    QCheckBox* RegisterCheckBox1 = nullptr;
    QCheckBox* ProbelCheckBox1 = nullptr;
    QCheckBox* CommaCheckBox1 = nullptr;
    QCheckBox* EngToRusCheckBox1 = nullptr;
    QCheckBox* CompareEdIzmCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
};
