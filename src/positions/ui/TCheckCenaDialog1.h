#pragma once
// The choice of price files: the eleven price files of a base with a tick
// each ("<label> Z_POZ_C.dbf"), in the places c, e, g, l, m, o, p, x, z, t, u.
// The caller sets the ticks before the run and reads them after OK.

#include <QDialog>

#include <array>

class QListWidget;
class QPushButton;

class TCheckCenaDialog1 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPlaces = 11;

    explicit TCheckCenaDialog1(QWidget* owner = nullptr);

    void SetChecked(const std::array<bool, kPlaces>& checked);
    std::array<bool, kPlaces> GetChecked() const;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
};
